package org.plindor.test;

import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * A save written by the save tool for a player who has seen the tutorial and
 * today's sign-in, so that the main menu is on top once the loading screen has
 * gone; more slots ("8=30") may be set beside.
 */
public final class SeenSave {
  private SeenSave() {}

  /** The tool's exit status (0 when the save is there). */
  public static int write(String saveTool, Path folder, String... slots) throws Exception {
    List<String> command = new ArrayList<>(List.of(saveTool, "set", folder.resolve("Plindor.sav").toString(), "16=1",
        "12=" + System.currentTimeMillis() / 1000 / 86400));
    command.addAll(List.of(slots));
    return new ProcessBuilder(command).redirectErrorStream(true).redirectOutput(ProcessBuilder.Redirect.DISCARD)
        .start().waitFor();
  }
}
