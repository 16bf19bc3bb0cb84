package org.plindor.host;

/**
 * The render thread's OpenGL ES context, drawing into an offscreen pbuffer: what
 * a phone's GLSurfaceView makes on its render thread, made here without a
 * display. Every method on the render thread.
 */
final class OffscreenSurface {
  private OffscreenSurface() {}

  /** A context current on this thread; false (logged) when none can be made. */
  static native boolean create(int width, int height);

  /** A surface of another size for the same context; false when none can be made. */
  static native boolean resize(int width, int height);

  /** What a view does after each frame. */
  static native void swap();

  /** The context goes, and every GL object in it. */
  static native void destroy();
}
