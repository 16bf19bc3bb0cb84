#include "HostOptions.h"

#include <cstdlib>
#include <filesystem>

#include "eng/EngineContext.h"
#include "eng/platform/FileUtils.h"
#include "eng/scene/Director.h"

namespace host {

std::optional<eng::Size> parseWindowSize(const std::string& text) {
  auto x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
  char* end = nullptr;
  long w = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + x) return std::nullopt;
  long h = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0' || w <= 0 || h <= 0 || w > 16384 || h > 16384) return std::nullopt;
  return eng::Size(static_cast<float>(w), static_cast<float>(h));
}

bool takeCommonOption(const std::vector<std::string>& args, size_t& i, CommonOptions& opts,
                      std::string& error) {
  const std::string& a = args[i];
  auto value = [&](std::string& out) {
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  std::string v;
  if (a == "--res") {
    if (value(v)) opts.resourceRoot = v;
  } else if (a == "--data-dir") {
    if (value(v)) opts.dataDir = v;
  } else if (a == "--edition") {
    if (value(v)) opts.edition = v;
  } else if (a == "--window") {
    if (value(v)) {
      auto s = parseWindowSize(v);
      if (!s)
        error = "--window needs WxH, for example 450x800";
      else
        opts.window = *s;
    }
  } else if (a == "--demo") {
    opts.demo = true;
  } else {
    return false;
  }
  return true;
}

std::string defaultDataDir() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".local" / "share";
  else
    base = fs::temp_directory_path();
  fs::path dir = base / "plindor";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir.string();
}

void configureEngine(const CommonOptions& opts) {
  eng::createContext();  // destroyed by shutdownGame()
  auto& files = eng::FileUtils::instance();
  files.setResourceRoot(opts.resourceRoot);
  files.setWritablePath(opts.dataDir.empty() ? defaultDataDir() : opts.dataDir);
  eng::Director::instance().setWinSize(opts.window);
}

}  // namespace host
