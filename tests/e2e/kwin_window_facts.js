// Prints what KWin itself holds of each window: the buttons it offers (minimise, maximise,
// close), the frame it put around it, whether it is minimised, the window it is a transient of,
// whether it fills the area a maximised window gets or is full screen, and whether KWin draws
// its title bar. The lines go to KWin's standard error, each behind MARK|, which the test makes
// a mark of its own. The lines go in KWin's stacking order, the bottom window first.
var windows = workspace.clientList().sort(function (a, b) {
  return a.stackingOrder - b.stackingOrder;
});
for (var i = 0; i < windows.length; ++i) {
  var w = windows[i];
  var f = w.frameGeometry;
  var area = workspace.clientArea(KWin.MaximizeArea, w);
  var maximized = f.x == area.x && f.y == area.y && f.width == area.width &&
                  f.height == area.height;
  print("MARK|" + w.caption + "|minimizable=" + w.minimizable + "|maximizable=" +
        w.maximizable + "|closeable=" + w.closeable + "|frame=" + f.x + "," + f.y + "," +
        f.width + "," + f.height + "|minimized=" + w.minimized + "|transient=" +
        (w.transientFor ? w.transientFor.caption : "") + "|maximized=" + maximized +
        "|fullscreen=" + w.fullScreen + "|decoration=" + (w.noBorder ? "client" : "server") +
        "|");
}
print("MARK|done");
