/*
 * Copies the outermost pixel lines of the drawn picture into textures one texel thick, softens
 * them in a shader pass and describes the bars they are to fill. prepare picks the sides and runs
 * take for each of the two lines; take gets its textures from ready, which makes new ones only
 * when the length or direction changes. The copy reads the default framebuffer as it stands, so
 * the picture's draws must have been flushed before. The GL state changed here has to be set again
 * before other drawing goes on.
 */
#include "render/gles/GlesEdgeBleed.h"

#include <algorithm>

#include "eng/base/Log.h"

namespace eng::gles {
namespace {

GLuint lineTexture(int w, int h, GLenum format) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Read only at texel centres.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges and no
  // mipmaps, and a line can have any length.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Reserves storage without contents; glCopyTexSubImage2D can only write into storage that
  // exists.
  glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
  return name;
}

}  // namespace

void GlesEdgeBleed::release(Line& line, bool destroy) {
  if (destroy) {
    if (line.edge) glDeleteTextures(1, &line.edge);
    if (line.soft) glDeleteTextures(1, &line.soft);
    if (line.framebuffer) glDeleteFramebuffers(1, &line.framebuffer);
  }
  line = Line{};
}

void GlesEdgeBleed::destroy() {
  for (Line& l : m_lines) release(l, true);
  if (m_soften.program) glDeleteProgram(m_soften.program);
  if (m_square) glDeleteBuffers(1, &m_square);
  // Clears the names just deleted, so that a second destroy deletes nothing.
  forget();
}

void GlesEdgeBleed::forget() {
  for (Line& l : m_lines) release(l, false);
  m_soften = SoftenProgram{};
  // A new context may manage what the last one could not, so softening is tried again.
  m_softenFailed = false;
  m_square = 0;
}

bool GlesEdgeBleed::ready(Line& line, int length, bool vertical) {
  if (line.edge && line.length == length && line.vertical == vertical) return true;
  release(line, true);
  const int w = vertical ? 1 : length, h = vertical ? length : 1;
  // RGB: a copy may not ask for channels the framebuffer lacks.
  line.edge = lineTexture(w, h, GL_RGB);
  line.length = length;
  line.vertical = vertical;
  // With softening ruled out, a new line gets only its edge texture, and its framebuffer of 0
  // makes take stop after the copy.
  if (m_softenFailed) return line.edge != 0;
  line.soft = lineTexture(w, h, GL_RGBA);
  glGenFramebuffers(1, &line.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, line.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, line.soft, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // take copies from the bound framebuffer next, so the default one must be back whether or not
  // the check passed.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    ENG_LOGW("GlesRenderer, this GPU cannot draw into a texture: the letterbox bars are not softened");
    m_softenFailed = true;
    glDeleteTextures(1, &line.soft);
    glDeleteFramebuffers(1, &line.framebuffer);
    line.soft = line.framebuffer = 0;
  }
  return line.edge != 0;
}

void GlesEdgeBleed::take(Line& line, int x, int y, int length, bool vertical, int width, int height) {
  // Cleared first, so that after an early return prepare leaves the bar out instead of showing an
  // earlier frame's edge.
  line.softened = line.copied = false;
  if (!ready(line, length, vertical)) return;
  // glGetError would otherwise report an older error and the copy would pass for failed.
  clearErrors();
  glBindTexture(GL_TEXTURE_2D, line.edge);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, vertical ? 1 : length, vertical ? length : 1);
  // A multisampled surface cannot be copied from: its bars stay black.
  line.copied = glGetError() == GL_NO_ERROR;
  if (!line.copied || !line.framebuffer) return;
  if (!m_soften.program && !m_softenFailed && !m_soften.make()) {
    m_softenFailed = true;
    return;
  }
  if (!m_square) {
    const float square[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenBuffers(1, &m_square);
    glBindBuffer(GL_ARRAY_BUFFER, m_square);
    glBufferData(GL_ARRAY_BUFFER, sizeof square, square, GL_STATIC_DRAW);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, line.framebuffer);
  glViewport(0, 0, vertical ? 1 : length, vertical ? length : 1);
  glUseProgram(m_soften.program);
  // The centres of the first and last texels: for a length of 200, texel is 0.005, first 0.0025
  // and last 0.9975.
  const float texel = 1.0f / static_cast<float>(length), first = 0.5f * texel, last = 1.0f - first;
  glUniform2f(m_soften.step, vertical ? 0 : texel, vertical ? texel : 0);
  glUniform4f(m_soften.ends, vertical ? 0.5f : first, vertical ? first : 0.5f, vertical ? 0.5f : last,
              vertical ? last : 0.5f);
  // A length of 200 gives a radius of 5; below 40 the division gives 0, which is raised to 1.
  glUniform1f(m_soften.radius, static_cast<float>(std::min(SoftenProgram::kMaxRadius, std::max(1, length / 40))));
  glUniform1i(m_soften.texture, 0);
  glBindBuffer(GL_ARRAY_BUFFER, m_square);
  // This pass feeds only the position. The other attributes stay off until GlesBatch::restore
  // enables them again.
  for (GLuint a = kColor; a <= kNearest; ++a) glDisableVertexAttribArray(a);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // The second line is copied from the default framebuffer too, so it and the full viewport return
  // here.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  line.softened = true;
}

int GlesEdgeBleed::prepare(const PixelBox& p, int width, int height, Bar bars[2]) {
  const bool sides = p.x > 0 || p.right() < width;
  const bool ends = p.y > 0 || p.bottom() < height;
  if ((!sides && !ends) || p.empty()) return 0;
  // The last clip, in target pixels, could cut the pass into the line texture, and blending would
  // mix in its old contents.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  // Bars left and right take the picture's outer columns, bars above and
  // below its outer rows. GL counts rows from the bottom.
  const bool vertical = sides;
  const int length = vertical ? p.h : p.w;
  const int glBottom = height - p.bottom();
  // With a height of 600 and a picture from row 50 to 549, glBottom is 50 and GL's row for the top
  // edge is 600 - 50 - 1 = 549.
  take(m_lines[0], p.x, vertical ? glBottom : height - p.y - 1, length, vertical, width, height);
  take(m_lines[1], vertical ? p.right() - 1 : p.x, glBottom, length, vertical, width, height);
  const PixelBox before = vertical ? PixelBox{0, p.y, p.x, p.h} : PixelBox{p.x, 0, p.w, p.y};
  const PixelBox after =
      vertical ? PixelBox{p.right(), p.y, width - p.right(), p.h} : PixelBox{p.x, p.bottom(), p.w, height - p.bottom()};
  int n = 0;
  for (int i = 0; i < 2; ++i) {
    const Line& line = m_lines[i];
    const PixelBox& box = i == 0 ? before : after;
    const GLuint texture = line.softened ? line.soft : line.edge;
    // A picture flush with one side has no bar there. The bars are packed from index 0, so only
    // the first n entries are filled in.
    if (box.empty() || !line.copied) continue;
    Bar& bar = bars[n++];
    bar.box = box;
    bar.texture = texture;
    bar.texelsWide = vertical ? 1 : length;
    bar.texelsHigh = vertical ? length : 1;
    bar.upsideDown = vertical;
  }
  return n;
}

}  // namespace eng::gles
