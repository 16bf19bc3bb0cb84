#pragma once
// Layout tests: a running scene, the fixture layouts on the search path and
// the pictures they name, drawn into a temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/RenderTestUtil.h"
#include "EngineFixture.h"
#include "TestSupport.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/TextureCache.h"
#include "eng/ui/LayoutReader.h"

namespace layout_test {

class LayoutTest : public testing_support::EngineFixture {
 protected:
  testing_support::TempDir pictures;

  void SetUp() override {
    EngineFixture::SetUp();
    struct Picture {
      const char* name;
      int w, h;
      eng::Color4B fill;
    };
    for (const Picture& p :
         {Picture{"btn.png", 200, 80, {0, 200, 0, 255}}, Picture{"btn_down.png", 200, 80, {0, 100, 0, 255}},
          Picture{"logo.png", 64, 32, {255, 0, 0, 255}}, Picture{"bar.png", 100, 10, {0, 0, 255, 255}},
          Picture{"square.png", 100, 100, {255, 255, 0, 255}}, Picture{"digits.png", 80, 12, {255, 255, 255, 255}}})
      ASSERT_TRUE(render_test::writePng(pictures.file(p.name), p.w, p.h, p.fill));
    eng::FileUtils::instance().setSearchPaths(
        {testing_support::testDataDir() + "layouts", testing_support::testDataDir() + "fnt", pictures.path()});
  }

  // Loads a layout, adds its root to the scene and runs its timeline there.
  eng::LoadedLayout show(const std::string& file) {
    eng::LoadedLayout l = eng::LayoutReader::load(file);
    if (l.root) scene->addChild(l.root);
    if (l.root && l.timeline) l.root->runAction(l.timeline);
    return l;
  }
};

}  // namespace layout_test
