package org.plindor.host;

/** A script line that cannot be carried out; its message says why. */
final class ScriptError extends RuntimeException {
  private static final long serialVersionUID = 1L;

  ScriptError(String message) {
    super(message);
  }
}
