package org.plindor.test;

import java.util.Objects;

/** Counts checks and says what failed as "expected X, got Y". */
public final class Checks {
  private int passed;
  private int failed;
  private String group = "";

  public void group(String name) {
    group = name;
  }

  public void equal(Object expected, Object actual, String what) {
    if (Objects.deepEquals(expected, actual)) {
      ++passed;
      return;
    }
    ++failed;
    System.err.println("FAIL " + group + ": " + what + ": expected " + show(expected) + ", got " + show(actual));
  }

  public void check(boolean ok, String what) {
    equal(true, ok, what);
  }

  /** Prints the tally; the exit status. */
  public int finish() {
    System.err.println(passed + " passed, " + failed + " failed");
    return failed == 0 && passed > 0 ? 0 : 1;
  }

  private static String show(Object value) {
    if (value instanceof Object[] array) return java.util.Arrays.deepToString(array);
    if (value instanceof byte[] bytes) return java.util.HexFormat.of().formatHex(bytes);
    if (value instanceof String text) return '"' + text.replace("\0", "\\0") + '"';
    return String.valueOf(value);
  }
}
