package org.plindor.game;

/**
 * The game's native methods as a phone's render thread calls them: every one
 * on the thread that called nativeStart (a call from another is refused).
 * Points are view pixels with the origin at the top-left, y down, as the
 * platform reports touches.
 */
public final class GameSurface {
  /** The platform's key code of the back key. */
  public static final int KEYCODE_BACK = 4;

  private GameSurface() {}

  /**
   * Loads libplindor.so: from the path in the system property plindor.library,
   * else from java.library.path. The class that calls this decides which
   * class loader the library sees when it is loaded.
   */
  public static void loadLibrary() {
    String path = System.getProperty("plindor.library");
    if (path != null && !path.isEmpty()) {
      System.load(path);
    } else {
      System.loadLibrary("plindor");
    }
  }

  /**
   * Makes the engine and launches the game once the view exists: resources
   * below resourceRoot (the folder, or the zip archive such as the
   * application's own package, that holds res_game/ at its top or under
   * assets/), the save file in writableFolder, a view of width x height
   * pixels. False when it did not start (or runs already).
   */
  public static native boolean nativeStart(
      String resourceRoot, String writableFolder, int width, int height);

  /** One frame, seconds after the previous one, drawn nowhere (the headless form). */
  public static native void nativeFrame(float seconds);

  /**
   * The render thread's surface and its OpenGL ES 2 context are new and current
   * (GLSurfaceView.Renderer.onSurfaceCreated): the game draws there from now on,
   * every GL object it had made again. False when it cannot draw there.
   */
  public static native boolean nativeSurfaceCreated();

  /** The surface's size in pixels (onSurfaceChanged); the picture is letterboxed into it. */
  public static native void nativeSurfaceChanged(int width, int height);

  /**
   * One frame, seconds after the previous one, drawn whole into the current
   * surface (onDrawFrame). Returns the seconds until a frame could change
   * anything (0: draw the next one at once), or -1 when only input can.
   */
  public static native float nativeDrawFrame(float seconds);

  public static native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);

  public static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);

  public static native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);

  public static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);

  /** True when the game takes the key (the back key); the host handles the others. */
  public static native boolean nativeKeyDown(int keyCode);

  public static native boolean nativeKeyUp(int keyCode);

  /** The application goes to the background: no frames run until nativeResume. */
  public static native void nativePause();

  public static native void nativeResume();

  /**
   * The status the game asked to end the process with (the back key on the
   * main menu of some editions), or -1 while it goes on. The host then ends
   * after the frame, as it does after jniExitApp, and exits with it.
   */
  public static native int nativeEndStatus();

  /** Ends the scene and destroys the engine. */
  public static native void nativeEnd();
}
