/*
 * Opens fonts through SDL_ttf from bytes held in memory, and keeps both the fonts and the bytes.
 * One copy of a file's bytes serves all faces and sizes opened from it, and SDL_ttf goes on
 * reading them while a font is open, so fonts must be closed before their bytes are released.
 * SDL_ttf itself starts on first need and stops in closeAll. Probing a file with query leaves
 * nothing behind unless the file was already held.
 */
#include "eng/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "eng/EngineContext.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"
#include "platform/ResourceLimits.h"

namespace eng {
namespace {

// Characters of everyday simplified Chinese, several of them absent from
// Japanese and traditional Chinese fonts: a face with all of them draws the
// game's captions.
constexpr char32_t kChineseSample[] = U"的一是不了人我在有这个们中来上大为国说时关卡游戏";

}  // namespace

FontLibrary& FontLibrary::instance() { return context().fonts(); }

FontLibrary::~FontLibrary() { closeAll(); }

bool FontLibrary::start() {
  if (m_ttfStarted) return true;
  if (TTF_Init() != 0) {
    ENG_LOGE("FontLibrary, SDL_ttf failed to start: %s", TTF_GetError());
    return false;
  }
  m_ttfStarted = true;
  return true;
}

TTF_Font* FontLibrary::font(const FontFace& face, int pixelSize) {
  if (!face.valid() || pixelSize <= 0) return nullptr;
  auto& sizes = m_fonts[face.file];
  // Face index in the upper 32 bits, size in the lower: face 1 at size 24 gives 4294967320, apart
  // from face 0 at 24.
  const long long key = (static_cast<long long>(face.index) << 32) | static_cast<unsigned>(pixelSize);
  if (auto it = sizes.find(key); it != sizes.end()) return it->second.font;
  // The entry exists before the attempt, so a font that fails to open is remembered as null and is
  // neither retried nor logged again until closeAll.
  Opened& opened = sizes[key];
  if (!start()) return nullptr;
  const MappedFile* file = mapped(face.file);
  SDL_RWops* bytes = file ? SDL_RWFromConstMem(file->data, static_cast<int>(file->size)) : nullptr;
  opened.font = bytes ? TTF_OpenFontIndexRW(bytes, 1, pixelSize, face.index) : nullptr;
  if (!opened.font)
    ENG_LOGE("FontLibrary::font, cannot open %s (face %d, size %d): %s", face.file.c_str(), face.index, pixelSize,
             TTF_GetError());
  return opened.font;
}

FontFace FontLibrary::query(const std::string& file) {
  FontFace face;
  if (!start()) return face;
  // Noted before mapped() adds an entry: bytes already held may lie under open fonts and must
  // stay.
  const bool wasMapped = m_files.count(file) > 0;
  if (const MappedFile* m = mapped(file)) {
    SDL_RWops* bytes = SDL_RWFromConstMem(m->data, static_cast<int>(m->size));
    // Only face 0 is probed, and the 16 is just a size to open it at, as nothing is drawn.
    if (TTF_Font* font = bytes ? TTF_OpenFontIndexRW(bytes, 1, 16, 0) : nullptr) {
      face.file = file;
      face.coversChinese = true;
      for (const char32_t* c = kChineseSample; *c && face.coversChinese; ++c)
        face.coversChinese = TTF_GlyphIsProvided32(font, static_cast<Uint32>(*c)) != 0;
      TTF_CloseFont(font);
    }
  }
  if (!wasMapped) {
    // Lets a scan over many font files hold one at a time. The entry is erased even after a
    // failure, so a later font() call tries the file afresh.
    unmap(m_files[file]);
    m_files.erase(file);
  }
  return face;
}

size_t FontLibrary::openCount() const {
  size_t n = 0;
  for (const auto& [file, sizes] : m_fonts)
    for (const auto& [key, opened] : sizes) n += opened.font != nullptr;
  return n;
}

const FontLibrary::MappedFile* FontLibrary::mapped(const std::string& file) {
  auto it = m_files.find(file);
  // An entry without data records an earlier failure, which is not tried again.
  if (it != m_files.end()) return it->second.data ? &it->second : nullptr;
  MappedFile& m = m_files[file];
  const FileUtils& files = FileUtils::instance();
  if (files.isInArchive(file)) {
    // Inside the archive it is unpacked: read once (within the limit for fonts) and kept.
    if (files.readFile(file, m.bytes) && !m.bytes.empty()) m.data = m.bytes.data(), m.size = m.bytes.size();
  } else {
    const ResourceKind& kind = resourceKindOf(file);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // An empty file is turned away because mmap rejects a length of zero. st starts zeroed, so a
    // failed fstat also ends here and not in the warning below.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<uint64_t>(st.st_size) <= kind.limit) {
      void* data = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (data != MAP_FAILED) m.data = data, m.size = static_cast<size_t>(st.st_size), m.mappedFromDisk = true;
    } else if (fd >= 0 && static_cast<uint64_t>(st.st_size) > kind.limit) {
      ENG_LOGW("FontLibrary, %s has %lld bytes, beyond the %llu MiB a font may have: refused", file.c_str(),
               static_cast<long long>(st.st_size), static_cast<unsigned long long>(kind.limit >> 20));
    }
    // The mapping outlives the descriptor, so no file stays open per font.
    if (fd >= 0) ::close(fd);
  }
  // TTF_GetError reads SDL's error, so this text is what font() logs as the reason.
  if (!m.data) SDL_SetError("cannot read %s", file.c_str());
  return m.data ? &m : nullptr;
}

void FontLibrary::unmap(MappedFile& m) {
  // Bytes unpacked from the archive were never mapped; the reset below drops those.
  if (m.mappedFromDisk && m.data) ::munmap(const_cast<void*>(m.data), m.size);
  m = MappedFile{};
}

// The order is fixed: fonts, then the bytes they read, then SDL_ttf. A second call finds empty
// maps and a cleared flag and does nothing.
void FontLibrary::closeAll() {
  for (auto& [file, sizes] : m_fonts)
    for (auto& [key, opened] : sizes)
      if (opened.font) TTF_CloseFont(opened.font);
  m_fonts.clear();
  for (auto& [name, m] : m_files) unmap(m);
  m_files.clear();
  if (m_ttfStarted) TTF_Quit();
  m_ttfStarted = false;
}

}  // namespace eng
