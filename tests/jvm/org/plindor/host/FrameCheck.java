package org.plindor.host;

/**
 * The frame in the render thread's surface against the software renderer's
 * drawing of the same scene, letterboxed alike (the tolerance is stated in
 * Hosts/common/gl/FrameDifference.h).
 */
final class FrameCheck {
  private FrameCheck() {}

  /** {share of pixels over the threshold, mean difference, largest, 1 within the tolerance}; null without a frame. */
  static native double[] compareWithSoftware();

  /** The software renderer's copies of pictures go. */
  static native void forget();
}
