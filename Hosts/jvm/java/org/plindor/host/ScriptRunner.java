package org.plindor.host;

import java.io.BufferedReader;
import java.io.IOException;
import java.util.function.BooleanSupplier;
import org.plindor.game.GameSurface;

/**
 * Carries out a sim script against the game through its native methods, the
 * way a phone's render thread and input would: one frame of 1/60 second at a
 * time, touches in view pixels, the back key, pause and resume (and, as the
 * sim does, a desktop's pointer and keys, which a phone has not). Lines are
 * parsed, and state lines written, by the sim's own code on the native side.
 */
final class ScriptRunner {
  static final float FRAME_TIME = 1.0f / 60.0f;
  private static final int[] FINGER = {0};

  private final int viewHeight;
  private final BooleanSupplier stopRequested;

  ScriptRunner(int viewHeight, BooleanSupplier stopRequested) {
    this.viewHeight = viewHeight;
    this.stopRequested = stopRequested;
  }

  /** 0, or 2 after a line that cannot be carried out (reported with its number). */
  int run(BufferedReader script) throws IOException {
    int number = 0;
    for (String line; !stopRequested.getAsBoolean() && (line = script.readLine()) != null; ) {
      ++number;
      try {
        ScriptCommand command = Automation.parseLine(line, number);
        if (command != null) execute(command);
      } catch (ScriptError e) {
        System.err.println("plindor-jvm: line " + number + ": " + e.getMessage());
        return 2;
      }
    }
    return 0;
  }

  private void execute(ScriptCommand c) {
    switch (c.name) {
      case "wait", "frames" -> frames(c.frames);
      case "tap" -> tap(c.x, c.y);
      case "down" -> GameSurface.nativeTouchesBegan(FINGER, xs(c.x), ys(c.y));
      case "move" -> GameSurface.nativeTouchesMoved(FINGER, xs(c.x), ys(c.y));
      case "up" -> GameSurface.nativeTouchesEnded(FINGER, xs(c.x), ys(c.y));
      case "tap-node" -> tap(Automation.nodeCentre(c.text));
      case "tap-cell" -> tap(Automation.cellCentre(c.column, c.row));
      case "key" -> key(c.text);
      case "hover" -> Automation.hover(c.x, c.y);
      case "background" -> GameSurface.nativePause();
      case "foreground" -> GameSurface.nativeResume();
      case "state" -> Automation.printState();
      case "screenshot" -> Automation.screenshot(c.text);
      default -> throw new ScriptError("'" + c.name + "' is not carried out by this host");
    }
  }

  /** The back key as a phone sends it; a desktop's other keys as the sim sends them. */
  private void key(String name) {
    if (name.equals("back")) {
      GameSurface.nativeKeyDown(GameSurface.KEYCODE_BACK);
      GameSurface.nativeKeyUp(GameSurface.KEYCODE_BACK);
    } else {
      Automation.key(name);
    }
  }

  /** Frames until n have run or the game asked the host to close. */
  private void frames(long n) {
    for (long i = 0; i < n && !stopRequested.getAsBoolean(); ++i) GameSurface.nativeFrame(FRAME_TIME);
  }

  private void tap(float[] at) {
    tap(at[0], at[1]);
  }

  private void tap(float x, float y) {
    GameSurface.nativeTouchesBegan(FINGER, xs(x), ys(y));
    frames(1);
    GameSurface.nativeTouchesEnded(FINGER, xs(x), ys(y));
  }

  private static float[] xs(float x) {
    return new float[] {x};
  }

  /** Script points have the origin at the bottom-left; a view's at the top-left. */
  private float[] ys(float y) {
    return new float[] {viewHeight - y};
  }
}
