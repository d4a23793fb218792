// xwatch: what a person at an X display sees of a program, measured from outside it, so that
// the game and a peer are timed the same way (bench/desktop_figures.sh builds and drives it).
//
//   xwatch launch PIDFILE CMD [ARGS...]   start CMD, print the milliseconds until a window
//                                          first shows content (damage whose pixels are not
//                                          one flat colour), write CMD's pid, leave it running
//   xwatch click PID X Y SECONDS           click at screen (X, Y), print the CPU milliseconds
//                                          PID spends in the next SECONDS and the milliseconds
//                                          until the last change on screen in that time
//   xwatch idle PID SECONDS                print the CPU milliseconds PID spends in SECONDS and
//                                          how many times the screen changed meanwhile
//
// CPU time is the sum over the process's threads of /proc/PID/task/*/schedstat (nanoseconds).
// A thread that ends meanwhile (the sound device's, which closes after a silence) leaves that
// list with its time, so the threads are read every few milliseconds while measuring and each
// counts with the last time it was seen at.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kThreadPollMs = 2 };  // how often the program's threads are read while measuring

static double nowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Every thread of the program seen since the last cpuStart(), with the CPU time it had then.
enum { kMaxThreads = 4096 };
static struct {
  int tid;
  double ms;
} seen[kMaxThreads];
static int seenCount;

// Reads the program's threads now; false when it is gone.
static int cpuRead(int pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task", pid);
  DIR* d = opendir(path);
  if (!d) return 0;
  struct dirent* e;
  while ((e = readdir(d))) {
    if (e->d_name[0] == '.') continue;
    char file[320];
    snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", pid, e->d_name);
    FILE* f = fopen(file, "r");
    unsigned long long ns = 0;
    if (!f) continue;
    const int ok = fscanf(f, "%llu", &ns) == 1;
    fclose(f);
    if (!ok) continue;
    const int tid = atoi(e->d_name);
    int i = 0;
    while (i < seenCount && seen[i].tid != tid) ++i;
    if (i == seenCount) {
      if (seenCount == kMaxThreads) continue;
      seen[seenCount++].tid = tid;
    }
    seen[i].ms = ns / 1e6;
  }
  closedir(d);
  return 1;
}

static double cpuTotal(void) {
  double total = 0;
  for (int i = 0; i < seenCount; ++i) total += seen[i].ms;
  return total;
}

// The CPU milliseconds the program has spent so far, its threads from now on followed.
static double cpuStart(int pid) {
  seenCount = 0;
  return cpuRead(pid) ? cpuTotal() : -1;
}

static double cpuMs(int pid) {
  cpuRead(pid);
  return cpuTotal();
}

typedef struct {
  Display* dpy;
  Window root;
  int damageEvent;
  Damage damage;
} Watch;

static int openWatch(Watch* w) {
  w->dpy = XOpenDisplay(NULL);
  if (!w->dpy) {
    fprintf(stderr, "xwatch: cannot open the display\n");
    return 0;
  }
  int error;
  if (!XDamageQueryExtension(w->dpy, &w->damageEvent, &error)) {
    fprintf(stderr, "xwatch: the display has no DAMAGE extension\n");
    return 0;
  }
  w->root = DefaultRootWindow(w->dpy);
  // Damage on the root covers its children: every window's drawing is reported.
  w->damage = XDamageCreate(w->dpy, w->root, XDamageReportRawRectangles);
  XSync(w->dpy, False);
  return 1;
}

// Waits up to `timeoutMs` for the next damage rectangle; 0 on timeout.
static int nextDamage(Watch* w, double timeoutMs, XRectangle* area) {
  const double end = nowMs() + timeoutMs;
  for (;;) {
    while (XPending(w->dpy)) {
      XEvent ev;
      XNextEvent(w->dpy, &ev);
      if (ev.type == w->damageEvent + XDamageNotify) {
        *area = ((XDamageNotifyEvent*)&ev)->area;
        return 1;
      }
    }
    const double left = end - nowMs();
    if (left <= 0) return 0;
    struct pollfd p = {ConnectionNumber(w->dpy), POLLIN, 0};
    poll(&p, 1, left < 1 ? 1 : (int)left);
  }
}

// True when the area holds more than one colour: content, not a window's background clear.
static int hasContent(Watch* w, XRectangle a) {
  if (a.width == 0 || a.height == 0) return 0;
  XImage* img = XGetImage(w->dpy, w->root, a.x, a.y, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) return 0;
  const unsigned long first = XGetPixel(img, 0, 0);
  int content = 0;
  for (int y = 0; y < a.height && !content; y += 2)
    for (int x = 0; x < a.width; x += 2)
      if (XGetPixel(img, x, y) != first) {
        content = 1;
        break;
      }
  XDestroyImage(img);
  return content;
}

static int launch(const char* pidFile, char** cmd) {
  Watch w;
  if (!openWatch(&w)) return 1;
  XRectangle a;
  while (nextDamage(&w, 100, &a)) {
  }  // what was still on its way from earlier programs
  const double t0 = nowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    // The program's own chatter (renderer, sound) would drown the table.
    if (!freopen("/dev/null", "w", stderr)) _exit(127);
    execvp(cmd[0], cmd);
    _exit(127);
  }
  FILE* f = fopen(pidFile, "w");
  if (f) {
    fprintf(f, "%d\n", (int)pid);
    fclose(f);
  }
  while (nextDamage(&w, 10000, &a))
    if (hasContent(&w, a)) {
      printf("%.1f\n", nowMs() - t0);
      return 0;
    }
  fprintf(stderr, "xwatch: nothing was painted within 10 s\n");
  return 1;
}

static int click(int pid, int x, int y, double seconds) {
  Watch w;
  if (!openWatch(&w)) return 1;
  XRectangle a;
  while (nextDamage(&w, 50, &a)) {
  }  // what was already on its way
  XTestFakeMotionEvent(w.dpy, -1, x, y, 0);
  XSync(w.dpy, False);
  usleep(20000);
  while (nextDamage(&w, 0, &a)) {
  }
  const double c0 = cpuStart(pid), t0 = nowMs();
  XTestFakeButtonEvent(w.dpy, 1, True, 0);
  XFlush(w.dpy);
  usleep(30000);  // a finger's tap, not an instant
  cpuRead(pid);
  XTestFakeButtonEvent(w.dpy, 1, False, 0);
  XFlush(w.dpy);
  double last = t0;
  const double end = t0 + seconds * 1000;
  for (double left; (left = end - nowMs()) > 0;) {
    if (nextDamage(&w, left < kThreadPollMs ? left : kThreadPollMs, &a)) last = nowMs();
    cpuRead(pid);
  }
  printf("%.1f %.1f\n", cpuMs(pid) - c0, last - t0);
  return 0;
}

static int idle(int pid, double seconds) {
  Watch w;
  if (!openWatch(&w)) return 1;
  XRectangle a;
  int changes = 0;
  const double c0 = cpuStart(pid), end = nowMs() + seconds * 1000;
  for (double left; (left = end - nowMs()) > 0;) {
    if (nextDamage(&w, left < kThreadPollMs ? left : kThreadPollMs, &a)) ++changes;
    cpuRead(pid);
  }
  printf("%.1f %d\n", cpuMs(pid) - c0, changes);
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 4 && strcmp(argv[1], "launch") == 0) return launch(argv[2], argv + 3);
  if (argc == 6 && strcmp(argv[1], "click") == 0) return click(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atof(argv[5]));
  if (argc == 4 && strcmp(argv[1], "idle") == 0) return idle(atoi(argv[2]), atof(argv[3]));
  fprintf(stderr, "usage: xwatch launch PIDFILE CMD... | click PID X Y SECONDS | idle PID SECONDS\n");
  return 2;
}
