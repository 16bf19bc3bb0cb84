package org.plindor.host;

/** The options a run needs on the Java side, filled in by Automation.parseOptions. */
final class HostOptions {
  String resourceRoot = "";
  String dataDir = "";
  String edition = "";
  /** Empty: standard input. */
  String script = "";
  int width;
  int height;
  /** Frames drawn into an offscreen OpenGL ES surface on a render thread (--draw). */
  boolean draw;
}
