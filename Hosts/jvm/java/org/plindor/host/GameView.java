package org.plindor.host;

import org.plindor.game.GameSurface;

/**
 * How the host's frames reach the game, and what the application going to the
 * background does to them: headless, frames run undrawn; drawing, a render
 * thread's surface takes each frame whole, and like a phone's view it loses
 * its context in the background and makes a new one when it comes back.
 */
interface GameView {
  /** After nativeStart; false when the view cannot show the game. */
  boolean open();

  void frame(float seconds);

  void background();

  void foreground();

  /** After nativeEnd. */
  void close();

  /** The headless form: nativeFrame, pause and resume. */
  static GameView headless() {
    return new GameView() {
      @Override
      public boolean open() {
        return true;
      }

      @Override
      public void frame(float seconds) {
        GameSurface.nativeFrame(seconds);
      }

      @Override
      public void background() {
        GameSurface.nativePause();
      }

      @Override
      public void foreground() {
        GameSurface.nativeResume();
      }

      @Override
      public void close() {}
    };
  }

  /** A phone's view: an EGL surface of width x height pixels on the calling thread. */
  static GameView drawn(int width, int height) {
    return new GameView() {
      private boolean makeSurface() {
        if (!OffscreenSurface.create(width, height) || !GameSurface.nativeSurfaceCreated()) return false;
        GameSurface.nativeSurfaceChanged(width, height);
        return true;
      }

      @Override
      public boolean open() {
        return makeSurface();
      }

      @Override
      public void frame(float seconds) {
        GameSurface.nativeDrawFrame(seconds);
        OffscreenSurface.swap();
      }

      @Override
      public void background() {
        GameSurface.nativePause();
        OffscreenSurface.destroy();
      }

      @Override
      public void foreground() {
        if (!makeSurface()) throw new ScriptError("no OpenGL ES surface to come back to");
        GameSurface.nativeResume();
      }

      @Override
      public void close() {
        OffscreenSurface.destroy();
      }
    };
  }
}
