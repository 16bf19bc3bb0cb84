package org.plindor.host;

/**
 * The game's requests to its host, made on demand, for checking the host's
 * side of the bridge. Texts travel as UTF-8 bytes where the bytes matter.
 */
public final class BridgeProbe {
  private BridgeProbe() {}

  public static native byte[] deviceId();

  /** The device id asked on a native thread that the VM did not start. */
  public static native byte[] deviceIdOnNewThread();

  public static native boolean networkOK();

  /** Null is a null text. */
  public static native void openUrl(byte[] utf8);

  public static native void exitApp();

  /**
   * Every call function once on static methods of classPath named v, vI, vS,
   * vSS, vSI, vSSS, vSSSS, vSFS, s, sS, i, z, zI; returns what s and sS gave
   * (UTF-8 in hexadecimal), then i, z and zI.
   */
  public static native String[] callEach(String classPath, byte[] text);

  /** From now on log lines are kept instead of written. */
  public static native void captureLog();

  public static native String[] takeLog();
}
