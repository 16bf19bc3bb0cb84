package org.plindor.test;

import java.util.ArrayList;
import java.util.List;

/**
 * Static methods for every call function's signature; each writes down what
 * arrived (a null string as null, a string in brackets) and, while
 * `throwing`, throws instead.
 */
public final class Echo {
  public static final List<String> heard = new ArrayList<>();
  public static volatile boolean throwing;
  public static String answer = "";
  public static boolean truth = true;

  private Echo() {}

  private static void hear(String call) {
    if (throwing) throw new IllegalStateException("thrown by " + call.split(" ")[0]);
    heard.add(call);
  }

  private static String b(String s) {
    return s == null ? "null" : "[" + s + "]";
  }

  public static void v() {
    hear("v");
  }

  public static void vI(int n) {
    hear("vI " + n);
  }

  public static void vS(String a) {
    hear("vS " + b(a));
  }

  public static void vSS(String a, String c) {
    hear("vSS " + b(a) + " " + b(c));
  }

  public static void vSI(String a, int n) {
    hear("vSI " + b(a) + " " + n);
  }

  public static void vSSS(String a, String c, String d) {
    hear("vSSS " + b(a) + " " + b(c) + " " + b(d));
  }

  public static void vSSSS(String a, String c, String d, String e) {
    hear("vSSSS " + b(a) + " " + b(c) + " " + b(d) + " " + b(e));
  }

  public static void vSFS(String a, float f, String c) {
    hear("vSFS " + b(a) + " " + f + " " + b(c));
  }

  public static String s() {
    hear("s");
    return answer;
  }

  public static String sS(String a) {
    hear("sS " + b(a));
    return a + "!";
  }

  public static int i() {
    hear("i");
    return -123456;
  }

  public static boolean z() {
    hear("z");
    return truth;
  }

  public static boolean zI(int n) {
    hear("zI " + n);
    return n == 5 && truth;
  }
}
