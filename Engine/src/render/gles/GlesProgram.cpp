#include "render/gles/GlesProgram.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "eng/base/Log.h"

namespace eng::gles {
namespace {

// Texture coordinates need more than half floats for pictures wider than a
// thousand texels; phones without high precision in fragments get medium.
constexpr const char* kFragmentPrecision =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n";

constexpr const char* kDrawVertex = R"(
attribute vec2 a_plindorPosition;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute vec4 a_part;
attribute float a_nearest;
uniform vec2 u_target;
varying vec4 v_color;
varying vec2 v_texCoord;
varying vec4 v_part;
varying float v_nearest;
void main() {
  gl_Position = vec4(a_plindorPosition.x / u_target.x * 2.0 - 1.0, 1.0 - a_plindorPosition.y / u_target.y * 2.0,
                     0.0, 1.0);
  v_color = a_color;
  v_texCoord = a_texCoord;
  v_part = a_part;
  v_nearest = a_nearest;
}
)";

// Nearest: the centre of the texel the point lies in (sampled linearly at
// a centre, that is the texel itself; a crumb of a texel keeps a point
// that interpolates to a whole texel from falling to the one below).
// Either way the point stays within its part's texel centres. The colour
// goes out premultiplied, in SDL's arithmetic where the GPU has the
// precision for it: whole levels, modulated, then premultiplied below full
// alpha, each step rounded down.
constexpr const char* kDrawFragment = R"(
uniform sampler2D u_texture;
uniform vec2 u_texels;
varying vec4 v_color;
varying vec2 v_texCoord;
varying vec4 v_part;
varying float v_nearest;
void main() {
  vec2 centre = (floor(v_texCoord * u_texels + 0.004) + 0.5) / u_texels;
  vec2 at = clamp(mix(v_texCoord, centre, v_nearest), v_part.xy, v_part.zw);
  vec4 texel = texture2D(u_texture, at);
#ifdef GL_FRAGMENT_PRECISION_HIGH
  vec4 t = floor(texel * 255.0 + 0.5);
  vec4 c = floor(v_color * 255.0 + 0.5);
  vec4 m = floor((t * c + 0.5) / 255.0);
  if (m.a < 255.0) m.rgb = floor((m.rgb * m.a + 0.5) / 255.0);
  gl_FragColor = m / 255.0;
#else
  vec4 m = texel * v_color;
  gl_FragColor = vec4(m.rgb * m.a, m.a);
#endif
}
)";

constexpr const char* kSoftenVertex = R"(
attribute vec2 a_plindorPosition;
varying vec2 v_texCoord;
void main() {
  gl_Position = vec4(a_plindorPosition * 2.0 - 1.0, 0.0, 1.0);
  v_texCoord = a_plindorPosition;
}
)";

// A box average of 2r + 1 texels along the line, the ends held: where the
// GPU has the precision, in whole levels rounded down, as in software (each
// texel taken to its whole level first: a GPU may hand a texel back a
// fraction of a level off, and seven such make a level).
constexpr const char* kSoftenFragment = R"(
uniform sampler2D u_texture;
uniform vec2 u_step;
uniform vec4 u_ends;
uniform float u_radius;
varying vec2 v_texCoord;
void main() {
  vec3 sum = vec3(0.0);
  for (int k = -MAX_RADIUS; k <= MAX_RADIUS; ++k) {
    float f = float(k);
    if (abs(f) > u_radius) continue;
    vec3 texel = texture2D(u_texture, clamp(v_texCoord + f * u_step, u_ends.xy, u_ends.zw)).rgb;
#ifdef GL_FRAGMENT_PRECISION_HIGH
    texel = floor(texel * 255.0 + 0.5);
#endif
    sum += texel;
  }
  float count = 2.0 * u_radius + 1.0;
#ifdef GL_FRAGMENT_PRECISION_HIGH
  gl_FragColor = vec4(floor((sum + 0.5) / count) / 255.0, 1.0);
#else
  gl_FragColor = vec4(sum / count, 1.0);
#endif
}
)";

GLuint compile(GLenum kind, const std::string& source) {
  GLuint shader = glCreateShader(kind);
  if (!shader) return 0;
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  ENG_LOGE("GlesRenderer, a %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
           log.data());
  glDeleteShader(shader);
  return 0;
}

GLuint link(const char* vertex, const std::string& fragment,
            std::initializer_list<std::pair<GLuint, const char*>> attributes) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentPrecision + fragment) : 0;
  GLuint program = fs ? glCreateProgram() : 0;
  if (program) {
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    for (const auto& [location, name] : attributes) glBindAttribLocation(program, location, name);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      char log[512] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      ENG_LOGE("GlesRenderer, the shaders do not link: %s", log);
      glDeleteProgram(program);
      program = 0;
    }
  }
  // Attached shaders live on with the program; their names are not needed.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return program;
}

}  // namespace

bool DrawProgram::make() {
  program = link(kDrawVertex, kDrawFragment,
                 {{kPosition, kPositionName},
                  {kColor, "a_color"},
                  {kTexCoord, "a_texCoord"},
                  {kPart, "a_part"},
                  {kNearest, "a_nearest"}});
  if (!program) return false;
  target = glGetUniformLocation(program, "u_target");
  texels = glGetUniformLocation(program, "u_texels");
  texture = glGetUniformLocation(program, "u_texture");
  return true;
}

bool SoftenProgram::make() {
  const std::string fragment = "#define MAX_RADIUS " + std::to_string(kMaxRadius) + "\n" + kSoftenFragment;
  program = link(kSoftenVertex, fragment, {{kPosition, kPositionName}});
  if (!program) return false;
  step = glGetUniformLocation(program, "u_step");
  ends = glGetUniformLocation(program, "u_ends");
  radius = glGetUniformLocation(program, "u_radius");
  texture = glGetUniformLocation(program, "u_texture");
  return true;
}

}  // namespace eng::gles
