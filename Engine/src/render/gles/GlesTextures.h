#pragma once
// The OpenGL ES copies of the pictures drawn, by Texture::uid(): made on
// first use from Texture::surface() (whose pixels are released then, the GL
// copy being the one kept), destroyed when their texture dies or no frame
// drew them for a while. When the context is lost they are forgotten, not
// destroyed (they went with it), and made again from their source, a file
// decoded or a text rendered again, the next time they are drawn.
#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "eng/base/Ref.h"
#include "eng/render/Texture.h"

namespace eng::gles {

class GlesTextures {
 public:
  struct Copy {
    GLuint name = 0;  // 0: the picture has no pixels (it said why)
    int width = 0, height = 0;
  };

  // The copy of `texture`, made now when there is none. `frame` counts the
  // frames drawn.
  Copy get(Texture* texture, unsigned long long frame);
  // A copy made now (true) or kept from now on (false).
  bool prepare(Texture* texture, unsigned long long frame);
  // One white texel, for solid fills.
  Copy white();

  // Destroys the copies of textures that died or went undrawn too long.
  void evict(unsigned long long frame);
  // Destroys every copy, in the current context.
  void destroyAll();
  // The context is gone, and every copy with it.
  void forgetAll();

  size_t count() const { return m_copies.size(); }
  // Bytes the copies take in the GPU's memory (four a texel).
  size_t bytes() const { return m_bytes; }

 private:
  struct Entry {
    WeakRef<Texture> owner;
    Copy copy;
    unsigned long long lastUsed = 0;
  };
  Copy upload(Texture* texture);
  void destroy(const Entry& e);

  std::unordered_map<uint64_t, Entry> m_copies;
  Copy m_white;
  size_t m_bytes = 0;
  GLint m_largest = 0;  // GL_MAX_TEXTURE_SIZE of this context, once asked
};

}  // namespace eng::gles
