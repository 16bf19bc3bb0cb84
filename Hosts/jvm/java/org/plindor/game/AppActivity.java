package org.plindor.game;

/**
 * The host's activity class: the static methods the game calls through JNI
 * (org/plindor/game/AppActivity). They may be called from the game's thread
 * or from a native thread; each hands over to the installed answers.
 */
public final class AppActivity {
  private static volatile HostAnswers answers = HostAnswers.NONE;

  private AppActivity() {}

  public static void setAnswers(HostAnswers newAnswers) {
    answers = newAnswers == null ? HostAnswers.NONE : newAnswers;
  }

  public static String jniDeviceId() {
    return answers.deviceId();
  }

  public static boolean jniIsNetworkOK() {
    return answers.isNetworkOK();
  }

  public static void jniOpenNetworkURL(String url) {
    answers.openNetworkURL(url);
  }

  public static void jniExitApp() {
    answers.exitApp();
  }

  /** A line of the game's log, once the host asked for it (JniCallC.CLogToHost). */
  public static void jniLog(int priority, String line) {
    answers.log(priority, line);
  }
}
