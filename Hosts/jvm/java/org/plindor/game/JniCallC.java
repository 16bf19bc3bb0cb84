package org.plindor.game;

/** The host's native-call class: how the host hands in application information. */
public final class JniCallC {
  private JniCallC() {}

  /**
   * The third argument is the edition identifier (a null one changes nothing);
   * the first two are accepted and not used. Any thread, before the game
   * reads the edition.
   */
  public static native void CSetAndroidAppInfo(String first, int second, String edition);

  /**
   * True: every line of the game's log goes to AppActivity.jniLog (a line it
   * cannot take goes to standard error); false: to standard error. Any
   * thread, any time.
   */
  public static native void CLogToHost(boolean toHost);
}
