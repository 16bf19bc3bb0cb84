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

  private final GameView view;
  private final int viewWidth;
  private final int viewHeight;
  private final BooleanSupplier stopRequested;
  private float[] window;

  ScriptRunner(GameView view, int viewWidth, int viewHeight, BooleanSupplier stopRequested) {
    this.view = view;
    this.viewWidth = viewWidth;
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
      case "down" -> GameSurface.nativeTouchesBegan(FINGER, xs(c.x, c.y), ys(c.x, c.y));
      case "move" -> GameSurface.nativeTouchesMoved(FINGER, xs(c.x, c.y), ys(c.x, c.y));
      case "up" -> GameSurface.nativeTouchesEnded(FINGER, xs(c.x, c.y), ys(c.x, c.y));
      case "tap-node" -> tap(Automation.nodeCentre(c.text));
      case "tap-cell" -> tap(Automation.cellCentre(c.column, c.row));
      case "key" -> key(c.text);
      case "hover" -> Automation.hover(c.x, c.y);
      case "background" -> view.background();
      case "foreground" -> view.foreground();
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
    for (long i = 0; i < n && !stopRequested.getAsBoolean(); ++i) view.frame(FRAME_TIME);
  }

  private void tap(float[] at) {
    tap(at[0], at[1]);
  }

  private void tap(float x, float y) {
    GameSurface.nativeTouchesBegan(FINGER, xs(x, y), ys(x, y));
    frames(1);
    GameSurface.nativeTouchesEnded(FINGER, xs(x, y), ys(x, y));
  }

  private float[] xs(float x, float y) {
    return new float[] {toView(x, y)[0]};
  }

  private float[] ys(float x, float y) {
    return new float[] {toView(x, y)[1]};
  }

  /**
   * A window point (origin at the bottom-left, y up) in view pixels (origin at
   * the top-left, y down), through the letterbox that fits the game's window
   * into the view.
   */
  private float[] toView(float x, float y) {
    if (window == null) window = Automation.windowSize();
    return toView(x, y, window, viewWidth, viewHeight);
  }

  static float[] toView(float x, float y, float[] window, int viewWidth, int viewHeight) {
    float scale = Math.min(viewWidth / window[0], viewHeight / window[1]);
    float left = (viewWidth - window[0] * scale) / 2;
    float top = (viewHeight - window[1] * scale) / 2;
    return new float[] {left + x * scale, top + (window[1] - y) * scale};
  }
}
