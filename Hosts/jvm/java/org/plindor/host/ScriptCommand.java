package org.plindor.host;

/** One script line, parsed and checked by the sim's parser (Automation.parseLine). */
final class ScriptCommand {
  /** As the script writes it: "wait", "tap-node", "key", "hover", ... */
  final String name;
  /** Frames that "wait" or "frames" run ("wait" rounded up to whole frames). */
  final long frames;
  /** The window point of "tap", "down", "move", "up" and "hover": bottom-left origin, y up. */
  final float x;
  final float y;
  final int column;
  final int row;
  /** The node path of "tap-node", the file of "screenshot", the key of "key". */
  final String text;

  ScriptCommand(String name, long frames, float x, float y, int column, int row, String text) {
    this.name = name;
    this.frames = frames;
    this.x = x;
    this.y = y;
    this.column = column;
    this.row = row;
    this.text = text;
  }
}
