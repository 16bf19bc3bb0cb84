/* Preloaded into the desktop game by bench/desktop.sh. Notes the time of the
 * first frame handed to the window and counts every one after it, without
 * any help from the game: it stands in front of the SDL calls that show a
 * frame (a renderer's present, a window surface update, a GL swap).
 *
 * PLINDOR_PROBE=FILE: the file gets "first_ns presents" (CLOCK_REALTIME),
 * rewritten in place at each present so a reader can poll it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long long g_first;
static long long g_presents;
static int g_fd = -2;

static void noted(void) {
  if (g_fd == -2) {
    const char* path = getenv("PLINDOR_PROBE");
    g_fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
  }
  if (g_first == 0) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    g_first = (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
  }
  ++g_presents;
  if (g_fd >= 0) {
    char line[64];
    int n = snprintf(line, sizeof line, "%lld %12lld\n", g_first, g_presents);
    if (pwrite(g_fd, line, (size_t)n, 0) < 0) g_fd = -1;
  }
}

#define FORWARD(ret, name, params, args)                                   \
  ret name params {                                                        \
    static ret(*real) params;                                              \
    if (!real) *(void**)(&real) = dlsym(RTLD_NEXT, #name);                 \
    noted();                                                               \
    return real args;                                                      \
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
FORWARD(int, SDL_UpdateWindowSurfaceRects, (struct SDL_Window * w, const struct SDL_Rect* rects, int n),
        (w, rects, n))
