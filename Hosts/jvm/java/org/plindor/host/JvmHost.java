package org.plindor.host;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import org.plindor.game.AppActivity;
import org.plindor.game.GameSurface;
import org.plindor.game.JniCallC;

/**
 * plindor-jvm: the game as a native library inside a Java VM, as on a phone,
 * run at a fixed frame time and driven by the sim's script commands (the same
 * options and commands as plindor-sim), so one script plays the same game in
 * both hosts. Headless by default; with --draw a render thread of its own
 * makes an OpenGL ES context and the game draws every frame into it, as into
 * a phone's GLSurfaceView.
 */
public final class JvmHost {
  private JvmHost() {}

  public static void main(String[] args) {
    System.exit(run(args));
  }

  static int run(String[] args) {
    GameSurface.loadLibrary();
    HostOptions options = new HostOptions();
    int status = Automation.parseOptions(args, options);
    if (status >= 0) return status;
    Automation.prepare();

    DesktopAnswers answers = new DesktopAnswers(Path.of(options.dataDir));
    AppActivity.setAnswers(answers);
    JniCallC.CSetAndroidAppInfo("org.plindor.game", 1, options.edition);
    if (!options.draw) return play(options, answers, GameView.headless());
    // Every call of the game's on the render thread, as a phone's view makes them.
    int[] drawn = {1};
    Thread render =
        new Thread(() -> drawn[0] = play(options, answers, GameView.drawn(options.width, options.height)), "render");
    render.start();
    try {
      render.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
    return drawn[0];
  }

  private static int play(HostOptions options, DesktopAnswers answers, GameView view) {
    if (!GameSurface.nativeStart(options.resourceRoot, options.dataDir, options.width, options.height)) {
      System.err.println("plindor-jvm: the game did not start");
      return 1;
    }
    if (!view.open()) {
      System.err.println("plindor-jvm: the game cannot draw with OpenGL ES here");
      GameSurface.nativeEnd();
      view.close();
      return 1;
    }
    ScriptRunner runner = new ScriptRunner(view, options.width, options.height,
        () -> answers.exitRequested() || GameSurface.nativeEndStatus() >= 0);
    int status;
    try (BufferedReader script = open(options.script)) {
      status = runner.run(script);
    } catch (NoSuchFileException e) {
      System.err.println("plindor-jvm: cannot read " + options.script);
      status = 2;
    } catch (IOException e) {
      System.err.println("plindor-jvm: cannot read " + options.script + ": " + e.getMessage());
      status = 2;
    }
    if (status == 0 && GameSurface.nativeEndStatus() >= 0) status = GameSurface.nativeEndStatus();
    GameSurface.nativeEnd();
    view.close();
    return status;
  }

  private static BufferedReader open(String script) throws IOException {
    if (script.isEmpty()) {
      return new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
    }
    return Files.newBufferedReader(Path.of(script), StandardCharsets.UTF_8);
  }
}
