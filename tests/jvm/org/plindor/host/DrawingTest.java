package org.plindor.host;

import java.nio.file.Files;
import java.nio.file.Path;
import org.plindor.game.GameSurface;
import org.plindor.game.JniCallC;
import org.plindor.test.SeenSave;

/**
 * The phone's path, drawn: a render thread makes an OpenGL ES context (a
 * pbuffer, as GLSurfaceView makes one), starts a seeded game through the
 * surface natives and compares every frame of the loading screen, the main
 * menu with its fireworks, a clear with its banner and fireworks and the
 * result screen with the software renderer's drawing of the same frame; the
 * context is dropped mid-game and the first frame in the new one is right;
 * the surface takes a phone's and a turned tablet's shape, letterboxed, the
 * game as it was and touches landing through the letterbox. Arguments: the
 * resource root, the save tool, and optionally N: every frame is drawn, every
 * N-th compared (the sanitizers' build, where a comparison costs ten times as
 * much, takes fewer); the first frames in a new context are compared all.
 */
public final class DrawingTest {
  private static final org.plindor.test.Checks t = new org.plindor.test.Checks();
  private static final float FRAME = ScriptRunner.FRAME_TIME;
  private static final int[] FINGER = {0};
  private static int stride = 1;
  private static int viewWidth = 720;
  private static int viewHeight = 1280;

  private DrawingTest() {}

  public static void main(String[] args) throws Exception {
    GameSurface.loadLibrary();
    if (args.length > 2) stride = Integer.parseInt(args[2]);
    Throwable[] failure = {null};
    Thread render = new Thread(() -> {
      try {
        play(args[0], args[1]);
      } catch (Throwable e) {
        failure[0] = e;
      }
    }, "render");
    render.start();
    render.join();
    if (failure[0] != null) {
      failure[0].printStackTrace();
      t.check(false, "the render thread threw " + failure[0]);
    }
    System.exit(t.finish());
  }

  /** The worst differences over a phase of frames, each checked. */
  private static final class Phase {
    final String name;
    final int every;
    int drawn;
    int frames;
    double worstShare;
    double worstMean;

    Phase(String name) {
      this(name, stride);
    }

    Phase(String name, int every) {
      this.name = name;
      this.every = every;
    }

    void frame() {
      GameSurface.nativeDrawFrame(FRAME);
      if (drawn++ % every == 0) compare();
      OffscreenSurface.swap();
    }

    private void compare() {
      double[] d = FrameCheck.compareWithSoftware();
      if (d == null) {
        t.check(false, name + ": no frame to compare");
        return;
      }
      ++frames;
      worstShare = Math.max(worstShare, d[0]);
      worstMean = Math.max(worstMean, d[1]);
      if (d[3] != 1.0) {
        t.check(false, String.format("%s, frame %d: %.3f%% of the pixels over, mean %.3f, largest %.0f", name, frames,
            d[0] * 100, d[1], d[2]));
      }
    }

    void end() {
      t.check(frames > 0, name + " has frames");
      System.err.printf("%s: %d of %d frames compared, at worst %.3f%% of the pixels over the threshold, mean %.3f%n", name,
          frames, drawn, worstShare * 100, worstMean);
    }
  }

  private static String state() {
    return Automation.stateLine();
  }

  /** A tap at a window point, through the letterbox of the view now; the frames drawn or not. */
  private static void tap(float[] at, Phase phase) {
    float[] p = ScriptRunner.toView(at[0], at[1], Automation.windowSize(), viewWidth, viewHeight);
    GameSurface.nativeTouchesBegan(FINGER, new float[] {p[0]}, new float[] {p[1]});
    if (phase != null) phase.frame(); else GameSurface.nativeFrame(FRAME);
    GameSurface.nativeTouchesEnded(FINGER, new float[] {p[0]}, new float[] {p[1]});
  }

  /** Undrawn frames until the board takes a touch again (looked at every fourth); false when it never does. */
  private static boolean untilSettled() {
    for (int i = 0; i < 60 * 20; i += 4) {
      for (int k = 0; k < 4; ++k) GameSurface.nativeFrame(FRAME);
      String s = state();
      if (GameState.settled(s) || GameState.shows(s, 13)) return true;
    }
    return false;
  }

  private static void resize(int width, int height) {
    t.check(OffscreenSurface.resize(width, height), "a surface of " + width + " x " + height);
    viewWidth = width;
    viewHeight = height;
    GameSurface.nativeSurfaceChanged(width, height);
  }

  private static void play(String resources, String saveTool) throws Exception {
    Path data = Files.createTempDirectory("plindor-drawing-");
    // A returning player at level 30, whose target greedy play falls short of.
    t.equal(0, SeenSave.write(saveTool, data, "8=30"), "the save tool wrote the save");
    HostOptions options = new HostOptions();
    t.equal(-1, Automation.parseOptions(new String[] {"--res", resources, "--data-dir", data.toString(), "--seed", "3",
        "--draw"}, options), "options");
    Automation.prepare();
    JniCallC.CSetAndroidAppInfo("org.plindor.game", 1, "pelby");
    t.check(OffscreenSurface.create(viewWidth, viewHeight), "an OpenGL ES context");
    t.check(GameSurface.nativeStart(options.resourceRoot, options.dataDir, viewWidth, viewHeight), "started");
    t.check(GameSurface.nativeSurfaceCreated(), "the game draws in the context");
    GameSurface.nativeSurfaceChanged(viewWidth, viewHeight);

    Phase loading = new Phase("loading screen");
    for (int i = 0; i < 400 && (i == 0 || GameState.shows(state(), 20)); ++i) loading.frame();
    t.check(loading.drawn >= 240, "the loading screen lasts its 4 s: " + loading.drawn + " frames");
    loading.end();
    Phase menu = new Phase("main menu");
    for (int i = 0; i < 150; ++i) menu.frame();  // a firework goes up every second or two
    menu.end();

    tap(Automation.nodeCentre("10/btn_continue"), null);
    t.check(untilSettled(), "the board takes touches");
    Phase clear = new Phase("a clear with fireworks");
    int[] group = GameState.largestGroup(GameState.board(state()));
    t.check(group != null, "a group to clear");
    tap(Automation.cellCentre(group[0], group[1]), clear);
    for (int i = 0; i < 200; ++i) clear.frame();  // the banner at once, its four fireworks 0.8 s later
    clear.end();

    // The view goes to the background and loses its context; a new one comes.
    untilSettled();
    GameSurface.nativePause();
    OffscreenSurface.destroy();
    t.check(OffscreenSurface.create(viewWidth, viewHeight), "a new context");
    t.check(GameSurface.nativeSurfaceCreated(), "the game draws in the new context");
    GameSurface.nativeSurfaceChanged(viewWidth, viewHeight);
    GameSurface.nativeResume();
    Phase again = new Phase("the first frames in a new context", 1);
    for (int i = 0; i < 10; ++i) again.frame();
    again.end();
    t.check(GameState.shows(state(), 14), "coming back during play opened the pause menu");
    GameSurface.nativeKeyDown(GameSurface.KEYCODE_BACK);
    GameSurface.nativeKeyUp(GameSurface.KEYCODE_BACK);
    untilSettled();

    // A phone of 1080 x 2400 and a tablet turned on its side: the picture
    // keeps its shape between bars, the game goes on as it was, and a touch
    // through the letterbox clears a group.
    for (int[] size : new int[][] {{1080, 2400}, {1600, 1200}}) {
      String before = state();
      resize(size[0], size[1]);
      Phase shaped = new Phase("a view of " + size[0] + " x " + size[1]);
      shaped.frame();
      t.equal(GameState.withoutFrame(before), GameState.withoutFrame(state()).replace("\"moving\":true", "\"moving\":false"), "the game as it was");
      int[] g = GameState.largestGroup(GameState.board(state()));
      tap(Automation.cellCentre(g[0], g[1]), shaped);
      t.check(!GameState.board(state()).equals(GameState.board(before)), "a touch through the letterbox clears a group");
      for (int i = 0; i < 20; ++i) shaped.frame();
      shaped.end();
      untilSettled();
    }
    resize(720, 1280);

    // Greedy play falls short of level 30's target: the result screen.
    for (int move = 0; move < 100 && !GameState.shows(state(), 13); ++move) {
      int[] g = GameState.largestGroup(GameState.board(state()));
      if (g == null) break;
      tap(Automation.cellCentre(g[0], g[1]), null);
      untilSettled();
    }
    for (int i = 0; i < 600 && !GameState.shows(state(), 13); ++i) GameSurface.nativeFrame(FRAME);
    t.check(GameState.shows(state(), 13), "the result screen: " + state());
    Phase result = new Phase("the result screen");
    for (int i = 0; i < 90; ++i) result.frame();
    result.end();

    GameSurface.nativeEnd();
    FrameCheck.forget();
    OffscreenSurface.destroy();
  }
}
