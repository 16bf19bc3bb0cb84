/* Preloaded into the desktop game by bench/desktop.sh. Notes the time of the
 * first frame handed to the window and counts every one after it, without
 * any help from the game: it stands in front of the SDL calls that show a
 * frame (a renderer's present, a window surface update, a GL swap).
 *
 * PLINDOR_PROBE=FILE: the file gets "first_ns presents last_ns"
 * (CLOCK_REALTIME), rewritten in place at each present so a reader can poll
 * it: last_ns is when the latest frame was handed on.
 * PLINDOR_PROBE_LOG=FILE: the time of every present, one a line (ns). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long long g_first;
static long long g_last;
static long long g_presents;
static int g_fd = -2;
static int g_log = -2;

static void noted(void) {
  if (g_fd == -2) {
    const char* path = getenv("PLINDOR_PROBE");
    g_fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
  }
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  g_last = (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
  if (g_first == 0) g_first = g_last;
  ++g_presents;
  if (g_log == -2) {
    const char* path = getenv("PLINDOR_PROBE_LOG");
    g_log = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644) : -1;
  }
  if (g_log >= 0) {
    char line[32];
    int n = snprintf(line, sizeof line, "%lld\n", g_last);
    if (write(g_log, line, (size_t)n) < 0) g_log = -1;
  }
  if (g_fd >= 0) {
    char line[80];
    int n = snprintf(line, sizeof line, "%lld %12lld %lld\n", g_first, g_presents, g_last);
    if (pwrite(g_fd, line, (size_t)n, 0) < 0) g_fd = -1;
  }
}

#define FORWARD(ret, name, params, args)                   \
  ret name params {                                        \
    static ret(*real) params;                              \
    if (!real) *(void**)(&real) = dlsym(RTLD_NEXT, #name); \
    noted();                                               \
    return real args;                                      \
  }

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Rect;

void SDL_RenderPresent(struct SDL_Renderer* r) {
  static void (*real)(struct SDL_Renderer*);
  if (!real) *(void**)(&real) = dlsym(RTLD_NEXT, "SDL_RenderPresent");
  noted();
  real(r);
}
void SDL_GL_SwapWindow(struct SDL_Window* w) {
  static void (*real)(struct SDL_Window*);
  if (!real) *(void**)(&real) = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  noted();
  real(w);
}
FORWARD(int, SDL_UpdateWindowSurface, (struct SDL_Window * w), (w))
FORWARD(int, SDL_UpdateWindowSurfaceRects, (struct SDL_Window * w, const struct SDL_Rect* rects, int n), (w, rects, n))
