package org.plindor.test;

/** A class with none of the methods the call functions look for. */
public final class Empty {
  private Empty() {}

  /** The right name with the wrong signature is not the method either. */
  public static void v(int unused) {}
}
