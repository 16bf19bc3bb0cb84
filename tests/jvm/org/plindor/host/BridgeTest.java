package org.plindor.host;

import static java.nio.charset.StandardCharsets.UTF_8;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.HexFormat;
import java.util.List;
import org.plindor.game.AppActivity;
import org.plindor.game.GameSurface;
import org.plindor.game.HostAnswers;
import org.plindor.game.JniCallC;
import org.plindor.test.Checks;
import org.plindor.test.Echo;
import org.plindor.test.SeenSave;

/**
 * The host's side of the bridge, from inside the VM that loaded the library:
 * texts arrive whole in both directions, a null or empty text arrives as an
 * empty string, the host's boolean arrives as it is, a native thread finds
 * the host's classes, every call function reaches its method, what is
 * missing gives the defaults and a log line, and what a host method throws
 * is logged and cleared while the game runs on; and the Java host's device
 * id is kept in the data folder. Argument: the resource root.
 */
public final class BridgeTest {
  private static final Checks t = new Checks();
  private static final Host host = new Host();

  private BridgeTest() {}

  /** Answers as told, writes down what it is asked, or throws. */
  static final class Host implements HostAnswers {
    String id = "";
    boolean network;
    boolean throwing;
    int exits;
    final List<String> urls = new ArrayList<>();
    final List<String> logged = java.util.Collections.synchronizedList(new ArrayList<>());

    private void maybeThrow(String what) {
      if (throwing) throw new IllegalStateException("host failure in " + what);
    }

    @Override
    public String deviceId() {
      maybeThrow("deviceId");
      return id;
    }

    @Override
    public boolean isNetworkOK() {
      maybeThrow("isNetworkOK");
      return network;
    }

    @Override
    public void openNetworkURL(String url) {
      maybeThrow("openNetworkURL");
      urls.add(url);
    }

    @Override
    public void exitApp() {
      maybeThrow("exitApp");
      ++exits;
    }

    @Override
    public void log(int priority, String line) {
      logged.add(priority + " " + line);
    }
  }

  public static void main(String[] args) throws Exception {
    GameSurface.loadLibrary();
    AppActivity.setAnswers(host);
    BridgeProbe.captureLog();
    textsArriveWhole();
    nullAndEmptyTextsArriveEmpty();
    theNetworkStateIsTheHostsBoolean();
    aNativeThreadFindsTheHostsClasses();
    everyCallFunctionReachesItsMethod();
    whatIsMissingGivesTheDefaultsAndALogLine();
    whatAHostMethodThrowsIsLoggedAndCleared();
    theLogGoesToTheHostWhenItAsks();
    theGameRunsOnWhenTheHostThrows(args[0], args[1]);
    theDeviceIdIsMadeOnceAndKeptInTheDataFolder();
    System.exit(t.finish());
  }

  private static byte[] bytes(int... values) {
    byte[] out = new byte[values.length];
    for (int i = 0; i < values.length; ++i) out[i] = (byte) values[i];
    return out;
  }

  private static String hex(String s) {
    return HexFormat.of().formatHex(s.getBytes(UTF_8));
  }

  private static long logLines(String fragment) {
    return Arrays.stream(BridgeProbe.takeLog()).filter(l -> l.contains(fragment)).count();
  }

  private static void textsArriveWhole() {
    t.group("texts arrive whole");
    // Java's own UTF-8 is the expectation; JNI's modified UTF-8 would differ
    // for U+0000 (C0 80) and beyond U+FFFF (two three-byte surrogates).
    for (String s : new String[] {"", "plain", "\u00e4\u00df \u7cd6\u679c", "smile \ud83d\ude00", "a\0b"}) {
      host.id = s;
      t.equal(s.getBytes(UTF_8), BridgeProbe.deviceId(), "device id " + s);
    }
    host.id = "lone \ud800 half";
    t.equal("lone \ufffd half".getBytes(UTF_8), BridgeProbe.deviceId(), "a lone surrogate");

    host.urls.clear();
    for (String s : new String[] {"https://example.org/\u00fc", "https://\u4f8b\u3048.jp/\ud83d\ude00"}) {
      BridgeProbe.openUrl(s.getBytes(UTF_8));
    }
    BridgeProbe.openUrl(bytes(0x61, 0xC0, 0x80, 0x7A)); // modified UTF-8's NUL is not UTF-8
    t.equal(List.of("https://example.org/\u00fc", "https://\u4f8b\u3048.jp/\ud83d\ude00", "a\ufffd\ufffdz"),
        host.urls, "pages asked for");
  }

  private static void nullAndEmptyTextsArriveEmpty() {
    t.group("null and empty texts");
    host.urls.clear();
    BridgeProbe.openUrl(null);
    BridgeProbe.openUrl(new byte[0]);
    t.equal(List.of("", ""), host.urls, "a null and an empty url");
  }

  private static void theNetworkStateIsTheHostsBoolean() {
    t.group("network state");
    for (boolean up : new boolean[] {true, false, true}) {
      host.network = up;
      t.equal(up, BridgeProbe.networkOK(), "network " + up);
    }
  }

  private static void aNativeThreadFindsTheHostsClasses() {
    t.group("native thread");
    boolean systemSeesThem;
    try {
      ClassLoader.getSystemClassLoader().loadClass("org.plindor.game.AppActivity");
      systemSeesThem = true;
    } catch (ClassNotFoundException e) {
      systemSeesThem = false;
    }
    t.equal(false, systemSeesThem, "the system class loader sees the host's classes");
    host.id = "thread \ud83e\uddf5";
    for (int i = 0; i < 3; ++i) {
      t.equal(host.id.getBytes(UTF_8), BridgeProbe.deviceIdOnNewThread(), "device id on a new thread " + i);
    }
  }

  private static void everyCallFunctionReachesItsMethod() {
    t.group("call functions");
    Echo.heard.clear();
    Echo.answer = "\u00fc\ud83d\ude00";
    String text = "t\u00e9xt \ud83d\ude00";
    String[] results = BridgeProbe.callEach("org/plindor/test/Echo", text.getBytes(UTF_8));
    String b = "[" + text + "]";
    t.equal(
        List.of("v", "vI -7", "vS " + b, "vSS " + b + " []", "vSI " + b + " 42", "vSSS [a] " + b + " []",
            "vSSSS [] [b] " + b + " [d]", "vSFS " + b + " 2.5 []", "s", "sS " + b, "i", "z", "zI 5"),
        Echo.heard, "calls heard");
    t.equal(new String[] {hex(Echo.answer), hex(text + "!"), "-123456", "true", "true"}, results, "results");
    Echo.truth = false;
    t.equal("false", BridgeProbe.callEach("org/plindor/test/Echo", new byte[0])[3], "a false answer");
    Echo.truth = true;
    t.equal(0L, logLines("JniHelper"), "log lines of calls that worked");
  }

  private static void whatIsMissingGivesTheDefaultsAndALogLine() {
    t.group("missing");
    BridgeProbe.takeLog();
    for (String cls : new String[] {"org/plindor/test/Nowhere", "org/plindor/test/Empty"}) {
      String[] results = BridgeProbe.callEach(cls, "x".getBytes(UTF_8));
      t.equal(new String[] {"", "", "0", "false", "false"}, results, "defaults from " + cls);
      t.equal(13L, logLines("not found"), "log lines for " + cls);
    }
  }

  private static void whatAHostMethodThrowsIsLoggedAndCleared() {
    t.group("thrown");
    BridgeProbe.takeLog();
    Echo.heard.clear();
    Echo.throwing = true;
    String[] results = BridgeProbe.callEach("org/plindor/test/Echo", "x".getBytes(UTF_8));
    Echo.throwing = false;
    t.equal(new String[] {"", "", "0", "false", "false"}, results, "defaults after throws");
    t.equal(13L, logLines("threw java.lang.IllegalStateException: thrown by"), "log lines of throws");
    // Each call after the first was made with the previous throw cleared;
    // the next ones work as before.
    BridgeProbe.callEach("org/plindor/test/Echo", "x".getBytes(UTF_8));
    t.equal(13, Echo.heard.size(), "calls heard once nothing throws");

    host.throwing = true;
    t.equal(0, BridgeProbe.deviceId().length, "device id from a throwing host");
    t.equal(false, BridgeProbe.networkOK(), "network from a throwing host");
    BridgeProbe.openUrl("https://example.org/".getBytes(UTF_8));
    BridgeProbe.exitApp();
    host.throwing = false;
    t.equal(4L, logLines("threw java.lang.IllegalStateException: host failure"), "log lines of the host's throws");
  }

  private static void theLogGoesToTheHostWhenItAsks() {
    t.group("log to the host");
    host.logged.clear();
    JniCallC.CLogToHost(true);
    BridgeProbe.callEach("org/plindor/test/Nowhere", "x".getBytes(UTF_8));
    // From a thread the VM did not start: a throwing host is logged there.
    host.throwing = true;
    BridgeProbe.deviceIdOnNewThread();
    host.throwing = false;
    JniCallC.CLogToHost(false);
    BridgeProbe.captureLog();
    BridgeProbe.callEach("org/plindor/test/Nowhere", "x".getBytes(UTF_8));
    t.equal(13L, host.logged.stream().filter(l -> l.startsWith("5 ") && l.contains("not found")).count(),
        "warnings the host took");
    t.equal(1L, host.logged.stream().filter(l -> l.contains("threw java.lang.IllegalStateException")).count(),
        "a line from a native thread");
    t.equal(14, host.logged.size(), "lines once the host stopped asking");
    t.equal(13L, logLines("not found"), "lines captured again");
  }

  private static void theDeviceIdIsMadeOnceAndKeptInTheDataFolder() throws Exception {
    t.group("device id");
    Path folder = Files.createTempDirectory("plindor-id-");
    Path file = folder.resolve(InstallationId.FILE);
    String id = InstallationId.of(folder);
    t.check(id.matches("[0-9a-f]{32}"), "well formed: " + id);
    t.equal(id, InstallationId.of(folder), "asked again");
    t.equal(id + "\n", Files.readString(file), "the file");
    t.check(!id.equals(InstallationId.of(Files.createTempDirectory(folder, "other-"))), "another folder's");
    Files.writeString(file, "damaged");
    String remade = InstallationId.of(folder);
    t.check(remade.matches("[0-9a-f]{32}") && !remade.equals(id), "a damaged file is made anew");
    // A link planted under the name, to a file holding a valid id: neither
    // read nor written through.
    Path elsewhere = folder.resolve("elsewhere");
    Files.writeString(elsewhere, "a".repeat(32) + "\n");
    Files.delete(file);
    Files.createSymbolicLink(file, elsewhere);
    String fresh = InstallationId.of(folder);
    t.check(fresh.matches("[0-9a-f]{32}") && !fresh.equals("a".repeat(32)), "a link is not followed: " + fresh);
    t.equal("a".repeat(32) + "\n", Files.readString(elsewhere), "what the link points to");
    t.check(Files.isRegularFile(file, java.nio.file.LinkOption.NOFOLLOW_LINKS), "a plain file now");
    // A damaged file repaired by several at once: one id for all of them.
    Files.writeString(file, "damaged");
    var ids = java.util.concurrent.ConcurrentHashMap.<String>newKeySet();
    Thread[] askers = new Thread[8];
    for (int i = 0; i < askers.length; ++i) (askers[i] = new Thread(() -> ids.add(InstallationId.of(folder)))).start();
    for (Thread asker : askers) asker.join();
    t.equal(1, ids.size(), "one id for all who repaired it: " + ids);
    t.equal(ids.iterator().next() + "\n", Files.readString(file), "the one kept");
    removeAll(folder);
  }

  private static void removeAll(Path folder) throws Exception {
    try (var files = Files.walk(folder)) {
      files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
    }
  }

  private static void theGameRunsOnWhenTheHostThrows(String resources, String saveTool) throws Exception {
    t.group("the game runs on");
    Path data = Files.createTempDirectory("plindor-bridge-");
    // A save that has seen the tutorial and today's sign-in: the main menu
    // is on top once the loading screen has gone.
    t.equal(0, SeenSave.write(saveTool, data), "the save tool wrote the save");
    HostOptions options = new HostOptions();
    t.equal(-1, Automation.parseOptions(new String[] {"--res", resources, "--data-dir", data.toString()}, options),
        "options");
    Automation.prepare();
    JniCallC.CSetAndroidAppInfo(null, 0, "kulmet");
    t.equal(true, GameSurface.nativeStart(options.resourceRoot, options.dataDir, 720, 1280), "started");
    for (int i = 0; i < 270; ++i) GameSurface.nativeFrame(ScriptRunner.FRAME_TIME);
    BridgeProbe.takeLog();

    // The main menu: with "kulmet" the back key asks the host to close.
    host.throwing = true;
    t.equal(true, GameSurface.nativeKeyDown(GameSurface.KEYCODE_BACK), "the game takes the back key");
    GameSurface.nativeKeyUp(GameSurface.KEYCODE_BACK);
    host.throwing = false;
    t.equal(1L, logLines("jniExitApp threw java.lang.IllegalStateException"), "the throw is logged");
    for (int i = 0; i < 60; ++i) GameSurface.nativeFrame(ScriptRunner.FRAME_TIME);
    String state = Automation.stateLine();
    t.check(state.startsWith("{\"frame\":330,"), "frames after the throw: " + state);
    t.check(state.contains("\"screens\":[10]"), "still on the main menu: " + state);

    // A null edition changes nothing: the back key still asks to close.
    JniCallC.CSetAndroidAppInfo("first", 1, null);
    GameSurface.nativeKeyDown(GameSurface.KEYCODE_BACK);
    GameSurface.nativeKeyUp(GameSurface.KEYCODE_BACK);
    t.equal(1, host.exits, "close requests heard");
    t.equal(false, GameSurface.nativeKeyUp(82), "another key is the host's");
    GameSurface.nativeEnd();
    removeAll(data);
  }
}
