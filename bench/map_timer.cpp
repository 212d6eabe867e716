// Starts a program on the X display and reports how long it took to show its window: from just
// before the fork until the first top-level window is mapped, and until that window first
// has something drawn into it (its first frame, seen through the DAMAGE extension). Then:
//   --end=term  (the default) sends the program SIGTERM, and SIGKILL if it has not ended
//               --grace=SECONDS later;
//   --end=wait  waits for the program to quit by itself;
//   --end=none  leaves it running and reports its process id.
// It reports the program's peak resident size as wait4 gives it (the figure that
// /usr/bin/time -v prints as "Maximum resident set size"), except with --end=none.
//
//   map_timer [--end=term|wait|none] [--grace=SECONDS] [--timeout=SECONDS] -- PROGRAM...
//
// Prints one line: map_ms=... frame_ms=... exit_ms=... maxrss_kib=... pid=... status=...
// Exits 0 when the window was drawn and the program ended as asked, else 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Windows come and go while we look at them; their errors are no concern of ours.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The process that owns a window, as the toolkit declares it; 0 when unknown.
pid_t WindowPid(Display* display, Window window) {
  const Atom property = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                         &items, &after, &data) == Success &&
      data != nullptr && format == 32 && items == 1) {
    pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return pid;
}

enum class End { Term, Wait, Leave };

struct Options {
  End end = End::Term;
  double graceMs = 3000;
  double timeoutMs = 30000;
  std::vector<char*> command;
};

bool Parse(int argc, char** argv, Options& options) {
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string argument = argv[i];
    if (argument == "--end=term") {
      options.end = End::Term;
    } else if (argument == "--end=wait") {
      options.end = End::Wait;
    } else if (argument == "--end=none") {
      options.end = End::Leave;
    } else if (argument.rfind("--grace=", 0) == 0) {
      options.graceMs = std::atof(argument.c_str() + 8) * 1000;
    } else if (argument.rfind("--timeout=", 0) == 0) {
      options.timeoutMs = std::atof(argument.c_str() + 10) * 1000;
    } else {
      return false;
    }
  }
  for (++i; i < argc; ++i) options.command.push_back(argv[i]);
  options.command.push_back(nullptr);
  return options.command.size() > 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: map_timer [--end=term|wait] [--timeout=SECONDS] -- PROGRAM...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "map_timer: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreXError);
  int damageEvent = 0;
  int damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "map_timer: the X server has no DAMAGE extension\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    // Our one line of results stays alone on stdout, which may be a pipe that waits for every
    // writer to close it: the program writes to stderr instead.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    execvp(options.command[0], options.command.data());
    std::perror("map_timer: exec");
    _exit(127);
  }
  if (child < 0) {
    std::perror("map_timer: fork");
    return 2;
  }

  double mapMs = -1;
  double frameMs = -1;
  double exitMs = -1;
  double termMs = -1;
  Window shown = None;
  pid_t target = child;
  int status = 0;
  rusage usage{};
  bool ended = false;
  bool killed = false;
  const double deadline = start + options.timeoutMs;

  for (;;) {
    // Damage objects are made as windows are created, before anything can be drawn.
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (event.type == MapNotify && shown == None && !event.xmap.override_redirect &&
                 event.xmap.event == root) {
        mapMs = NowMs() - start;
        shown = event.xmap.window;
      }
      // The first damage is the first frame: a Qt window gets none from being mapped (one
      // whose first paint sleeps 200 ms reports its first damage 200 ms after the map).
      if (event.type == damageEvent + XDamageNotify && frameMs < 0) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (damage.drawable == shown) {
          frameMs = NowMs() - start;
          const pid_t owner = WindowPid(display, shown);
          if (owner > 0) target = owner;  // the program itself, also when a wrapper started it
        }
      }
    }
    if (frameMs >= 0 && options.end == End::Leave) break;
    if (frameMs >= 0 && options.end == End::Term && termMs < 0) {
      kill(target, SIGTERM);
      termMs = NowMs();
    }
    if (wait4(child, &status, WNOHANG, &usage) == child) {
      exitMs = NowMs() - start;
      ended = true;
      break;
    }
    const double now = NowMs();
    if (now > deadline) {
      std::fprintf(stderr, "map_timer: timed out: %s\n", options.command[0]);
      kill(target, SIGKILL);
      if (target != child) kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      killed = true;
      break;
    }
    if (termMs >= 0 && !killed && now > termMs + options.graceMs) {
      // Only the program: a wrapper such as /usr/bin/time still reports on it.
      kill(target, SIGKILL);
      killed = true;
    }
    pollfd x{ConnectionNumber(display), POLLIN, 0};
    poll(&x, 1, 1);  // the child's end is polled too, so wake up often
  }

  std::string how = "running";
  if (ended || killed) {
    how = WIFSIGNALED(status) ? "signal" + std::to_string(WTERMSIG(status))
                              : "exit" + std::to_string(WEXITSTATUS(status));
  }
  std::printf("map_ms=%.2f frame_ms=%.2f exit_ms=%.2f maxrss_kib=%ld pid=%d status=%s%s\n", mapMs,
              frameMs, exitMs, options.end == End::Leave ? 0L : usage.ru_maxrss,
              static_cast<int>(target), how.c_str(), killed ? "(killed)" : "");
  std::fflush(stdout);
  bool asked = frameMs >= 0;
  if (options.end == End::Wait)
    asked = asked && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (options.end == End::Term) asked = asked && (ended || killed);
  XCloseDisplay(display);
  return asked ? 0 : 1;
}
