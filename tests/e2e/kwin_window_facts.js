// Prints what KWin itself holds of each window: the buttons it offers (minimise, maximise,
// close), the frame it put around it, and whether it is minimised. The lines go to KWin's
// standard error, each behind MARK|, which the test makes a mark of its own.
var windows = workspace.clientList();
for (var i = 0; i < windows.length; ++i) {
  var w = windows[i];
  var f = w.frameGeometry;
  print("MARK|" + w.caption + "|minimizable=" + w.minimizable + "|maximizable=" +
        w.maximizable + "|closeable=" + w.closeable + "|frame=" + f.x + "," + f.y + "," +
        f.width + "," + f.height + "|minimized=" + w.minimized + "|");
}
print("MARK|done");
