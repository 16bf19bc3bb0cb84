package org.plindor.test;

import java.nio.file.Files;
import java.nio.file.Path;
import org.plindor.game.GameSurface;
import org.plindor.game.JniCallC;

/**
 * The shipped libplindor.so, which has the contract's natives alone, loaded by
 * a host that uses nothing else: it starts, runs frames, takes the back key
 * and ends. Arguments: the resource root and the save tool.
 */
public final class ShippedLibraryTest {
  private ShippedLibraryTest() {}

  public static void main(String[] args) throws Exception {
    Checks t = new Checks();
    GameSurface.loadLibrary();
    Path data = Files.createTempDirectory("plindor-shipped-");
    t.equal(0, SeenSave.write(args[1], data), "the save tool wrote the save");
    JniCallC.CSetAndroidAppInfo("org.plindor.game", 1, "vomarek1");
    t.equal(false, GameSurface.nativeStart(data.resolve("missing").toString(), data.toString(), 720, 1280),
        "a start without resources");
    t.check(GameSurface.nativeStart(args[0], data.toString(), 720, 1280), "started");
    for (int i = 0; i < 300; ++i) GameSurface.nativeFrame(1 / 60.0f);
    t.equal(-1, GameSurface.nativeEndStatus(), "running");
    // The back key on the main menu ends this edition's process.
    t.check(GameSurface.nativeKeyDown(GameSurface.KEYCODE_BACK), "the game takes the back key");
    GameSurface.nativeKeyUp(GameSurface.KEYCODE_BACK);
    GameSurface.nativeFrame(1 / 60.0f);
    t.equal(0, GameSurface.nativeEndStatus(), "the status to end with");
    GameSurface.nativeEnd();
    t.check(Files.isRegularFile(data.resolve("Plindor.sav")), "the save in the writable folder");
    try (var files = Files.walk(data)) {
      files.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
    }
    System.exit(t.finish());
  }
}
