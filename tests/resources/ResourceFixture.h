#pragma once
// The shipped resources under the game's own search paths, on a running
// scene; helpers that load a file while collecting its warnings and errors.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "Game/GameScene/GameInit.h"
#include "GameScope.h"
#include "TestSupport.h"
#include "eng/base/Log.h"
#include "eng/base/Ref.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/TextureCache.h"
#include "eng/ui/LayoutReader.h"

namespace resource_test {

// The folders the game searches, in its order.
inline const std::vector<std::string>& kSearchPaths = GameSearchPaths();

// Nodes, parsed layouts and textures of one test go with its engine.
class ResourceFixture : public testing_support::EngineFixture {
 protected:
  testing_support::GameScope game;  // the data tables and the game's other registries
  void SetUp() override {
    EngineFixture::SetUp();
    eng::FileUtils::instance().setResourceRoot(testing_support::resourceRootDir());
    eng::FileUtils::instance().setSearchPaths(kSearchPaths);
  }

  // Warnings and errors logged while `load` runs. Caches are emptied first,
  // so a fault that was already reported once is reported again.
  template <class Load>
  std::vector<std::string> complaintsOf(Load&& load) {
    eng::LayoutReader::clearCache();
    eng::TextureCache::instance().removeAll();
    testing_support::LogCapture log;
    eng::setLogLevel(eng::LogLevel::Warning);
    load();
    return log.lines();
  }

  bool pictureLoadsQuietly(const std::string& picture) {
    eng::Texture* t = nullptr;
    const auto complaints = complaintsOf([&] { t = eng::TextureCache::instance().addImage(picture); });
    return t && complaints.empty();
  }

  eng::LoadedLayout loadLayout(const std::string& file) {
    eng::LoadedLayout l;
    const auto complaints = complaintsOf([&] { l = eng::LayoutReader::load(file); });
    for (const auto& line : complaints) ADD_FAILURE() << file << ": " << line;
    return l;
  }
};

inline std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == sep) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

}  // namespace resource_test
