/* Run by bench/desktop.sh: how long from a mouse press reaching the X
 * server to the game's next frame handed to the window (present_probe.c
 * notes it). Moves the pointer over the point first and lets the game see
 * the motion, then presses through XTest, polls the probe's file until a
 * frame follows (at most a second), releases, and prints the milliseconds,
 * or "-" when no frame came.
 *
 *   press_latency PROBE_FILE WINDOW_ID X Y */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

/* libXtst's documented calls; its headers need not be installed. */
extern int XTestFakeButtonEvent(Display*, unsigned int button, Bool is_press, unsigned long delay);

static long long now_ns(void) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/* The probe's present count and the time of its latest present. */
static int read_probe(const char* path, long long* presents, long long* last) {
  char buf[128] = {0};
  int fd = open(path, O_RDONLY);
  if (fd < 0) return 0;
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  close(fd);
  long long first;
  return n > 0 && sscanf(buf, "%lld %lld %lld", &first, presents, last) == 3;
}

static void pause_ms(int ms) {
  struct timespec ts = {ms / 1000, (long)(ms % 1000) * 1000000L};
  nanosleep(&ts, NULL);
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: press_latency PROBE_FILE WINDOW_ID X Y\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "press_latency: no display\n");
    return 1;
  }
  Window w = (Window)strtoul(argv[2], NULL, 0);
  XWarpPointer(d, None, w, 0, 0, 0, 0, atoi(argv[3]), atoi(argv[4]));
  XSync(d, False);
  pause_ms(100); /* the motion is the game's before the press */
  long long before = 0, last = 0, presents = 0;
  if (!read_probe(argv[1], &before, &last)) {
    fprintf(stderr, "press_latency: cannot read %s\n", argv[1]);
    return 1;
  }
  long long pressed = now_ns();
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XSync(d, False);
  long long answered = 0;
  for (long long deadline = pressed + 1000000000LL; now_ns() < deadline;) {
    if (read_probe(argv[1], &presents, &last) && presents > before) {
      answered = last;
      break;
    }
    struct timespec ts = {0, 50000};
    nanosleep(&ts, NULL);
  }
  pause_ms(30);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XSync(d, False);
  XCloseDisplay(d);
  if (answered) printf("%.2f\n", (double)(answered - pressed) / 1e6);
  else printf("-\n");
  return 0;
}
