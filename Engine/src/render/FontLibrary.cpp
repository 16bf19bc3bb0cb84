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
  std::string key = face.file + '#' + std::to_string(face.index) + '@' + std::to_string(pixelSize);
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  if (m_failed.count(key)) return nullptr;
  if (!m_ttfStarted) {
    if (TTF_Init() != 0) {
      ENG_LOGE("FontLibrary::font, SDL_ttf failed to start: %s", TTF_GetError());
      m_failed.insert(key);
      return nullptr;
    }
    m_ttfStarted = true;
  }
  const MappedFile* file = mapped(face.file);
  SDL_RWops* bytes = file ? SDL_RWFromConstMem(file->data, static_cast<int>(file->size)) : nullptr;
  TTF_Font* f = bytes ? TTF_OpenFontIndexRW(bytes, 1, pixelSize, face.index) : nullptr;
  if (!f) {
    ENG_LOGE("FontLibrary::font, cannot open %s (face %d, size %d): %s", face.file.c_str(),
             face.index, pixelSize, TTF_GetError());
    m_failed.insert(key);
    return nullptr;
  }
  m_fonts.emplace(key, f);
  return f;
}

const FontLibrary::MappedFile* FontLibrary::mapped(const std::string& file) {
  auto it = m_files.find(file);
  if (it != m_files.end()) return it->second.data ? &it->second : nullptr;
  MappedFile m;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
    void* data = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) m = {data, static_cast<size_t>(st.st_size)};
  }
  if (fd >= 0) ::close(fd);
  if (!m.data) SDL_SetError("cannot read %s", file.c_str());
  return m_files.emplace(file, m).first->second.data ? &m_files[file] : nullptr;
}

void FontLibrary::closeAll() {
  for (auto& [key, f] : m_fonts) TTF_CloseFont(f);
  m_fonts.clear();
  for (auto& [name, m] : m_files)
    if (m.data) ::munmap(m.data, m.size);
  m_files.clear();
  m_failed.clear();
  if (m_ttfStarted) TTF_Quit();
  m_ttfStarted = false;
}

}  // namespace eng
