package org.plindor.host;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import org.plindor.game.GameSurface;
import org.plindor.game.JniCallC;
import org.plindor.test.Checks;
import org.plindor.test.SeenSave;

/**
 * What the library refuses at its boundary, from inside the VM: a start
 * without a usable resource root or writable folder (false and a log line,
 * nothing saved elsewhere), a call from a thread other than the game's, a
 * touch that is not a point (each refused with one log line a kind, never
 * run); and what a start does the second time: refused while the game's
 * thread lives, taken over once it has ended, a fresh game after the end.
 * A frame after a long pause moves the game a tenth of a second. Arguments:
 * the resource root and the save tool.
 */
public final class BoundaryTest {
  private static final Checks t = new Checks();
  private static final float FRAME = ScriptRunner.FRAME_TIME;
  private static final float NAN = Float.NaN;
  private static final float INF = Float.POSITIVE_INFINITY;

  private BoundaryTest() {}

  public static void main(String[] args) throws Exception {
    GameSurface.loadLibrary();
    BridgeProbe.captureLog();
    Path data = Files.createTempDirectory("plindor-boundary-");
    t.equal(0, SeenSave.write(args[1], data), "the save tool wrote the save");
    HostOptions options = new HostOptions();
    t.equal(-1, Automation.parseOptions(new String[] {"--res", args[0], "--data-dir", data.toString()}, options),
        "options");
    Automation.prepare();
    JniCallC.CSetAndroidAppInfo(null, 0, "pelby");
    aStartNeedsItsFolders(args[0], data);
    t.check(GameSurface.nativeStart(args[0], data.toString(), 720, 1280), "started");
    aLongPauseIsATenthOfASecond();
    otherThreadsAreRefused();
    touchesThatAreNoPointsAreRefused();
    aSecondStart(args[0], data);
    GameSurface.nativeEnd();
    removeAll(data);
    System.exit(t.finish());
  }

  private static long count(String[] log, String fragment) {
    return Arrays.stream(log).filter(l -> l.contains(fragment)).count();
  }

  private static long logLines(String fragment) {
    return count(BridgeProbe.takeLog(), fragment);
  }

  private static String state() {
    return Automation.stateLine();
  }

  private static long frame() {
    return GameState.frame(state());
  }

  private static void frames(int n) {
    for (int i = 0; i < n; ++i) GameSurface.nativeFrame(FRAME);
  }

  private static void onAnotherThread(Runnable r) throws InterruptedException {
    Thread other = new Thread(r, "other");
    other.start();
    other.join();
  }

  private static void aStartNeedsItsFolders(String resources, Path data) throws Exception {
    t.group("folders");
    Path noGame = Files.createTempDirectory(data, "no-res-game-");
    Path notAZip = Files.writeString(data.resolve("not-a-zip.apk"), "no archive");
    Path cwdSave = Path.of("Plindor.sav").toAbsolutePath(), rootSave = Path.of("/Plindor.sav");
    boolean cwdBefore = Files.exists(cwdSave), rootBefore = Files.exists(rootSave);
    String[][] cases = {
        {null, data.toString(), "no resource root (null)"},
        {"", data.toString(), "an empty resource root"},
        {data.resolve("missing").toString(), data.toString(), "no folder or archive " + data.resolve("missing")},
        {noGame.toString(), data.toString(), noGame + " holds no res_game/"},
        {notAZip.toString(), data.toString(), notAZip + " is no archive holding res_game/ (at its top or under assets/)"},
        {resources, null, "no writable folder (null)"},
        {resources, "", "an empty writable folder"},
        {resources, "relative/data", "the writable folder relative/data is not an absolute path"},
    };
    BridgeProbe.takeLog();
    for (String[] c : cases) {
      t.equal(false, GameSurface.nativeStart(c[0], c[1], 720, 1280), "a start with " + c[2]);
      t.equal(1L, logLines(c[2] + ": the game does not start"), "the log says " + c[2]);
    }
    t.equal(false, GameSurface.nativeStart(resources, data.toString(), 0, 1280), "a view of no width");
    frames(3);  // before a start every other call does nothing
    t.equal(cwdBefore, Files.exists(cwdSave), "a save in the working folder");
    t.equal(rootBefore, Files.exists(rootSave), "a save in the file system's root");
    t.equal(false, Files.exists(Path.of("relative")), "a relative folder made");
  }

  private static void aLongPauseIsATenthOfASecond() {
    t.group("frame time");
    frames(60);
    t.check(GameState.shows(state(), 20), "the loading screen: " + state());
    // Resumed after an hour: the 4 s loading screen is not passed in one step.
    GameSurface.nativeFrame(3600);
    frames(170);
    t.check(GameState.shows(state(), 20), "still loading 60 + 6 + 170 frames in: " + state());
    frames(20);
    t.check(!GameState.shows(state(), 20), "gone once its 4 s have passed: " + state());
    GameSurface.nativeFrame(NAN);
    GameSurface.nativeFrame(NAN);
    t.equal(1L, logLines("nativeFrame, a frame time of nan seconds is taken as none"), "one line for a bad time");
  }

  private static void otherThreadsAreRefused() throws Exception {
    t.group("threads");
    BridgeProbe.takeLog();
    long before = frame();
    String game = state();
    float[] at = ScriptRunner.toView(360, 640, Automation.windowSize(), 720, 1280);
    onAnotherThread(() -> {
      for (int i = 0; i < 3; ++i) {
        GameSurface.nativeFrame(FRAME);
        GameSurface.nativeTouchesBegan(new int[] {0}, new float[] {at[0]}, new float[] {at[1]});
        GameSurface.nativeTouchesEnded(new int[] {0}, new float[] {at[0]}, new float[] {at[1]});
        GameSurface.nativeKeyDown(GameSurface.KEYCODE_BACK);
        GameSurface.nativePause();
        GameSurface.nativeDrawFrame(FRAME);
        GameSurface.nativeEnd();
      }
    });
    String[] log = BridgeProbe.takeLog();
    for (String call : new String[] {"nativeFrame", "nativeTouchesBegan", "nativeTouchesEnded", "nativeKeyDown",
        "nativePause", "nativeDrawFrame", "nativeEnd"}) {
      t.equal(1L, count(log, "GameSurface." + call + " from a thread other than the game's"), "one line for " + call);
    }
    t.equal(game, state(), "nothing of it ran");
    frames(1);
    t.equal(before + 1, frame(), "the game's own thread goes on");
  }

  private static void touchesThatAreNoPointsAreRefused() {
    t.group("points");
    BridgeProbe.takeLog();
    String game = state();
    float[][] bad = {{NAN, 100}, {100, NAN}, {INF, 100}, {100, -INF}, {NAN, NAN}};
    for (float[] p : bad) {
      for (int[] ids : new int[][] {{0}, {3}}) {
        GameSurface.nativeTouchesBegan(ids, new float[] {p[0]}, new float[] {p[1]});
        GameSurface.nativeTouchesMoved(ids, new float[] {p[0]}, new float[] {p[1]});
        GameSurface.nativeTouchesEnded(ids, new float[] {p[0]}, new float[] {p[1]});
        GameSurface.nativeTouchesCancelled(ids, new float[] {p[0]}, new float[] {p[1]});
      }
    }
    Automation.hover(NAN, 5);
    frames(1);
    String[] log = BridgeProbe.takeLog();
    for (String call : new String[] {"nativeTouchesBegan", "nativeTouchesMoved", "nativeTouchesEnded",
        "nativeTouchesCancelled"}) {
      t.equal(1L, count(log, "GameSurface." + call + ", a touch at ("), "one line for " + call);
    }
    t.equal(1L, count(log, "Automation.hover, (nan, 5) is not a point: refused"), "the host's pointer");
    t.equal(game.replaceFirst("\"frame\":[0-9]+,", ""), state().replaceFirst("\"frame\":[0-9]+,", ""),
        "nothing of them ran");
    // A finger that is a point beside one that is not still counts.
    float[] start = Automation.nodeCentre("10/btn_start");
    float[] at = ScriptRunner.toView(start[0], start[1], Automation.windowSize(), 720, 1280);
    int[] two = {0, 1};
    GameSurface.nativeTouchesBegan(two, new float[] {NAN, at[0]}, new float[] {5, at[1]});
    frames(1);
    GameSurface.nativeTouchesEnded(two, new float[] {NAN, at[0]}, new float[] {5, at[1]});
    frames(30);
    t.check(!GameState.shows(state(), 10), "the start button took the good finger: " + state());
  }

  private static void aSecondStart(String resources, Path data) throws Exception {
    t.group("second start");
    BridgeProbe.takeLog();
    t.equal(false, GameSurface.nativeStart(resources, data.toString(), 720, 1280), "again on the game's thread");
    t.equal(1L, logLines("the game runs already"), "the log says so");
    boolean[] started = {true};
    onAnotherThread(() -> started[0] = GameSurface.nativeStart(resources, data.toString(), 720, 1280));
    t.equal(false, started[0], "from another thread while the game's lives");

    // The game started on a render thread that then ended without ending
    // it (a phone's view made anew): the next start takes the game over.
    GameSurface.nativeEnd();
    onAnotherThread(() -> {
      started[0] = GameSurface.nativeStart(resources, data.toString(), 720, 1280);
      frames(40);
    });
    t.check(started[0], "started on a thread that has ended since");
    t.equal(true, GameSurface.nativeStart(resources, data.toString(), 720, 1280), "taken over");
    t.equal(40L, frame(), "the game as it was");
    frames(1);
    t.equal(41L, frame(), "and its frames on this thread");
    GameSurface.nativeEnd();
    t.check(GameSurface.nativeStart(resources, data.toString(), 720, 1280), "after the end: a new game");
    t.equal(0L, frame(), "from its first frame");
  }

  private static void removeAll(Path folder) throws Exception {
    try (var files = Files.walk(folder)) {
      files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
    }
  }
}
