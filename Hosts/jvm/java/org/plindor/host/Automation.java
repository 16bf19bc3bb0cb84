package org.plindor.host;

/**
 * What the Java host shares with plindor-sim, on the native side: the command
 * line, the script parser, state lines, the points that tap-node and tap-cell
 * aim at, screenshots. Not part of what a phone host needs.
 */
final class Automation {
  private Automation() {}

  /**
   * -1 to go on, with `into` filled in; else the status to end with (0 after
   * --help, 2 after a bad argument; both printed).
   */
  static native int parseOptions(String[] args, HostOptions into);

  /** Standard output for state lines alone, the log level, silent audio and the seed. */
  static native void prepare();

  /** Null for a blank or comment line. */
  static native ScriptCommand parseLine(String line, int number) throws ScriptError;

  /** The window point (bottom-left origin) at the centre of a node. */
  static native float[] nodeCentre(String path) throws ScriptError;

  static native float[] cellCentre(int column, int row) throws ScriptError;

  /** The game's window in points: width, height. */
  static native float[] windowSize();

  static native String stateLine();

  /** Writes one state line and flushes it. */
  static native void printState();

  /** The surface's frame when drawing, else the software renderer's drawing of the window. */
  static native void screenshot(String file) throws ScriptError;

  /** The desktop's pointer at a window point (bottom-left origin), no button held. */
  static native void hover(float x, float y);

  /** A desktop key by its script name ("enter", "left", "1"), pressed and released. */
  static native void key(String name) throws ScriptError;

  /** A line in the game's log (standard error with --log). */
  static native void log(String line);
}
