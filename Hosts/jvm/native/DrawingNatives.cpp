// Native methods of org.plindor.host.OffscreenSurface and FrameCheck: the
// Java host's drawing form. OffscreenSurface makes the render thread's EGL
// context and pbuffer, as a phone's GLSurfaceView makes its context and
// window surface; FrameCheck draws the frame now in the surface once more
// with the software renderer and says how far the two are apart.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameDifference.h"
#include "JavaValues.h"
#include "OffscreenGl.h"
#include "eng/base/Log.h"
#include "eng/render/GlesRenderer.h"
#include "eng/render/SdlRenderer.h"
#include "eng/scene/Director.h"
#include "jni/GameSurface.h"

namespace {

// The render thread's context; the host has one render thread at a time.
std::unique_ptr<host::OffscreenGl>& surface() {
  static std::unique_ptr<host::OffscreenGl> s;
  return s;
}

// The software renderer FrameCheck compares with, kept while the surface
// keeps its size, so its copies of pictures are made once.
std::unique_ptr<eng::SdlRenderer>& software() {
  static std::unique_ptr<eng::SdlRenderer> s;
  return s;
}

}  // namespace

// static native boolean create(int width, int height): a context current on
// this thread, drawing into a pbuffer of that size; false (logged) when EGL
// cannot make one.
extern "C" JNIEXPORT jboolean JNICALL Java_org_plindor_host_OffscreenSurface_create(JNIEnv*, jclass, jint width,
                                                                                    jint height) {
  surface().reset();
  std::string error;
  surface() = host::OffscreenGl::create(width, height, error);
  if (!surface()) ENG_LOGE("plindor-jvm, no OpenGL ES context: %s", error.c_str());
  return surface() ? JNI_TRUE : JNI_FALSE;
}

// static native void swap(): what a phone's view does after each frame.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_OffscreenSurface_swap(JNIEnv*, jclass) {
  if (surface()) surface()->swap();
}

// static native boolean resize(int width, int height): a surface of that
// size for the same context.
extern "C" JNIEXPORT jboolean JNICALL Java_org_plindor_host_OffscreenSurface_resize(JNIEnv*, jclass, jint width,
                                                                                    jint height) {
  return surface() && surface()->resize(width, height) ? JNI_TRUE : JNI_FALSE;
}

// static native void destroy(): the context and every GL object in it go,
// as a phone's view lets its context go in the background.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_OffscreenSurface_destroy(JNIEnv*, jclass) { surface().reset(); }

// static native double[] compareWithSoftware(): {share of pixels over the
// threshold, mean difference, largest difference, 1 when within the
// tolerance else 0} between the surface's frame and the software
// renderer's drawing of the same scene, letterboxed alike; null when there
// is no frame to compare.
extern "C" JNIEXPORT jdoubleArray JNICALL Java_org_plindor_host_FrameCheck_compareWithSoftware(JNIEnv* env, jclass) {
  eng::GlesRenderer* gles = platform::gameSurfaceRenderer();
  std::vector<uint8_t> drawn, expected;
  int w = 0, h = 0, sw = 0, sh = 0;
  if (!gles || !gles->readPixels(drawn, w, h)) return nullptr;
  auto& s = software();
  if (s) s->outputSize(sw, sh);
  if (!s || sw != w || sh != h) s = eng::SdlRenderer::createOffscreen(w, h);
  if (!s) return nullptr;
  s->setViewport(gles->viewport());
  s->setLetterbox(eng::SdlRenderer::Letterbox::PictureEdge);
  eng::Director::instance().drawScene(*s);
  if (!s->readPixels(expected, sw, sh)) return nullptr;
  const host::FrameDifference d = host::compareFrames(drawn, expected, host::kFrameThreshold);
  const jdouble values[4] = {d.fractionOver(), d.mean, static_cast<double>(d.largest),
                             host::withinTolerance(d) ? 1.0 : 0.0};
  jdoubleArray out = env->NewDoubleArray(4);
  if (out) env->SetDoubleArrayRegion(out, 0, 4, values);
  return out;
}

// static native void forget(): the software renderer's copies go (the game
// ended, or its textures did).
extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_FrameCheck_forget(JNIEnv*, jclass) { software().reset(); }
