/*
 * Opens fonts on demand and shares each one per file, face index and pixel size. The files are
 * mapped into memory once and every size opened from a file reads the same mapping, so the
 * mappings have to outlive the fonts. Failures are kept in the tables too, and are not tried again
 * until closeAll() empties them.
 */
#include "eng/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "eng/EngineContext.h"
#include "eng/base/Log.h"

namespace eng {

FontLibrary& FontLibrary::instance() { return context().fonts(); }

FontLibrary::~FontLibrary() { closeAll(); }

TTF_Font* FontLibrary::font(const FontFace& face, int pixelSize) {
  if (!face.valid() || pixelSize <= 0) return nullptr;
  auto& sizes = m_fonts[face.file];
  // Face index in the high 32 bits, size in the low: face 1 at 24 pixels gives 0x100000018.
  const long long key = (static_cast<long long>(face.index) << 32) | static_cast<unsigned>(pixelSize);
  if (auto it = sizes.find(key); it != sizes.end()) return it->second.font;
  // The entry exists before anything can fail, so a failed open is found as null next time.
  Opened& opened = sizes[key];
  if (!m_ttfStarted) {
    if (TTF_Init() != 0) {
      ENG_LOGE("FontLibrary::font, SDL_ttf failed to start: %s", TTF_GetError());
      return nullptr;
    }
    m_ttfStarted = true;
  }
  const MappedFile* file = mapped(face.file);
  SDL_RWops* bytes = file ? SDL_RWFromConstMem(file->data, static_cast<int>(file->size)) : nullptr;
  // The 1 hands `bytes` to SDL_ttf, which closes it even when the open fails.
  opened.font = bytes ? TTF_OpenFontIndexRW(bytes, 1, pixelSize, face.index) : nullptr;
  if (!opened.font)
    ENG_LOGE("FontLibrary::font, cannot open %s (face %d, size %d): %s", face.file.c_str(), face.index, pixelSize,
             TTF_GetError());
  return opened.font;
}

size_t FontLibrary::openCount() const {
  size_t n = 0;
  for (const auto& [file, sizes] : m_fonts)
    for (const auto& [key, opened] : sizes) n += opened.font != nullptr;
  return n;
}

const FontLibrary::MappedFile* FontLibrary::mapped(const std::string& file) {
  auto it = m_files.find(file);
  if (it != m_files.end()) return it->second.data ? &it->second : nullptr;
  MappedFile m;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  // mmap refuses a length of zero, and SDL_RWFromConstMem takes its size as an int.
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
    void* data = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) m = {data, static_cast<size_t>(st.st_size)};
  }
  // The mapping stays valid after its descriptor is closed.
  if (fd >= 0) ::close(fd);
  if (!m.data) SDL_SetError("cannot read %s", file.c_str());
  return m_files.emplace(file, m).first->second.data ? &m_files[file] : nullptr;
}

// The order matters: open fonts still read from the mappings, and TTF_CloseFont must come before
// TTF_Quit.
void FontLibrary::closeAll() {
  for (auto& [file, sizes] : m_fonts)
    for (auto& [key, opened] : sizes)
      if (opened.font) TTF_CloseFont(opened.font);
  m_fonts.clear();
  for (auto& [name, m] : m_files)
    if (m.data) ::munmap(m.data, m.size);
  m_files.clear();
  if (m_ttfStarted) TTF_Quit();
  m_ttfStarted = false;
}

}  // namespace eng
