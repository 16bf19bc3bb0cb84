#pragma once
// Opened SDL_ttf fonts, one per (face, pixel size), kept until closeAll().
// Each font file is opened and mapped into memory once, however many faces
// and sizes are read from it (a font inside the resource archive is read
// into memory instead). SDL_ttf is initialised on first use; no window or
// display is needed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/render/FontResolver.h"

struct _TTF_Font;

namespace eng {

class FontLibrary {
 public:
  ~FontLibrary();
  static FontLibrary& instance();

  // Null, with one log line per face and size, when the font cannot be opened.
  _TTF_Font* font(const FontFace& face, int pixelSize);
  // The first face of a font file and whether it has the glyphs of common
  // Chinese text; invalid when the file is no font SDL_ttf can open. Keeps
  // nothing open that was not open before.
  FontFace query(const std::string& file);
  // Closes every font and shuts SDL_ttf down (hosts call it at exit; it is
  // also done at static destruction). Fonts reopen on the next request.
  void closeAll();
  size_t openCount() const;
  size_t mappedFileCount() const { return m_files.size(); }

 private:
  friend class EngineContext;
  FontLibrary() = default;
  struct MappedFile {
    const void* data = nullptr;
    size_t size = 0;
    std::vector<uint8_t> bytes;  // a font read from the archive: `data` points here
    bool mappedFromDisk = false;
  };
  bool start();
  // The file's bytes, mapped on first use; null when it cannot be read.
  const MappedFile* mapped(const std::string& file);
  void unmap(MappedFile& m);
  struct Opened {
    _TTF_Font* font = nullptr;  // null: it failed (logged once)
  };
  // By file, then by face and size: a look-up builds no key.
  std::unordered_map<std::string, std::unordered_map<long long, Opened>> m_fonts;
  std::unordered_map<std::string, MappedFile> m_files;
  bool m_ttfStarted = false;
};

}  // namespace eng
