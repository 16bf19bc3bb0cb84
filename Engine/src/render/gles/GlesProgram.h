#pragma once
// The two shader programs of the OpenGL ES renderer: the one every picture
// and fill is drawn with, and the one that softens a letterbox bar's edge
// line. Made in the context current on the calling thread.
#include <GLES2/gl2.h>

namespace eng::gles {

// Attribute locations, bound before linking. The position's name is the
// renderer's own, so its program can be told apart from another's that got
// the same name in a new context.
enum Attribute : GLuint { kPosition = 0, kColor, kTexCoord, kPart, kNearest };
inline constexpr const char* kPositionName = "a_plindorPosition";

struct DrawProgram {
  GLuint program = 0;
  GLint target = -1;   // vec2: the target's size in pixels
  GLint texels = -1;   // vec2: the bound picture's size in texels
  GLint texture = -1;  // sampler
  bool make();
};

struct SoftenProgram {
  GLuint program = 0;
  GLint step = -1;     // vec2: one texel along the line
  GLint ends = -1;     // vec4: the centres of the line's first and last texel
  GLint radius = -1;   // float: texels averaged on each side
  GLint texture = -1;  // sampler
  // Texels on each side the shader can average at most.
  static constexpr int kMaxRadius = 160;
  bool make();
};

// Forgets the errors of earlier calls before a call whose own is wanted (a
// few at most: a lost context repeats its own for ever).
inline void clearErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace eng::gles
