/*
 * Exercises the shared texture cache from two sides: pictures loaded from files, and textures made
 * from text. The picture tests use a fixture that builds a throwaway resource tree and points the
 * global file lookup at it, so short names have to resolve through the search paths to real files.
 * Whether a texture counts as unused depends on who still refers to it, so the tests hold what
 * they need in a RefPtr and drain the autorelease pool before they expect anything to be dropped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/TextureCache.h"

using eng::FileUtils;
using eng::TextureCache;

namespace {
struct ImageCacheTest : render_test::RenderTest {
  testing_support::TempDir dir;
  void SetUp() override {
    std::filesystem::create_directories(dir.path() + "res/img");
    ASSERT_TRUE(render_test::writePng(dir.path() + "res/img/icon.png", 8, 4, {255, 0, 0, 255}));
    dir.write("res/img/broken.png", "not a picture");
    FileUtils::instance().setResourceRoot(dir.path());
    // res/ui is searched first but is not created here, so a lookup of icon.png has to fall
    // through to res/img.
    FileUtils::instance().setSearchPaths({"res/ui", "res/img"});
  }
};
}  // namespace

TEST_F(ImageCacheTest, ImageIsFoundThroughSearchPathsAndCachedByFullPath) {
  auto& cache = TextureCache::instance();
  eng::Texture* t = cache.addImage("icon.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->key(), dir.path() + "res/img/icon.png");
  EXPECT_EQ(t->contentSize(), eng::Size(8, 4));
  EXPECT_EQ(cache.addImage("icon.png"), t);
  // The short name and the full path meet at one entry because the key is the resolved path, so
  // the count below stays 1.
  EXPECT_EQ(cache.addImage(dir.path() + "res/img/icon.png"), t);
  EXPECT_TRUE(cache.hasTexture(t->key()));
  EXPECT_EQ(cache.count(), 1u);
}

TEST_F(ImageCacheTest, MissingOrBrokenImageGivesNullAndOneLogLineEvenWhenAskedTwice) {
  auto& cache = TextureCache::instance();
  testing_support::LogCapture log;
  EXPECT_EQ(cache.addImage("nope.png"), nullptr);
  EXPECT_EQ(cache.addImage("nope.png"), nullptr);
  EXPECT_EQ(cache.addImage("broken.png"), nullptr);
  EXPECT_EQ(cache.addImage("broken.png"), nullptr);
  // Each name was asked for twice yet may log only once, so a picture requested on every frame
  // cannot flood the log.
  EXPECT_EQ(log.count("nope.png"), 1);
  EXPECT_EQ(log.count("broken.png"), 1);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(cache.count(), 0u);
}

TEST_F(ImageCacheTest, PictureAddedLaterIsFoundOnceSearchPathsReachIt) {
  auto& cache = TextureCache::instance();
  testing_support::LogCapture log;
  EXPECT_EQ(cache.addImage("late.png"), nullptr);
  std::filesystem::create_directories(dir.path() + "res/ui");
  ASSERT_TRUE(render_test::writePng(dir.path() + "res/ui/late.png", 2, 2, {0, 0, 0, 255}));
  // The earlier miss must not stick: the same name has to be looked up again now that a file
  // exists for it.
  EXPECT_NE(cache.addImage("late.png"), nullptr);
}

TEST_F(ImageCacheTest, RemoveUnusedKeepsHeldTexturesAndRemoveAllLetsHoldersKeepTheirs) {
  auto& cache = TextureCache::instance();
  ASSERT_TRUE(render_test::writePng(dir.path() + "res/img/other.png", 2, 2, {0, 0, 255, 255}));
  eng::RefPtr<eng::Texture> held(cache.addImage("icon.png"));
  ASSERT_NE(cache.addImage("other.png"), nullptr);
  // Without this the pool could still hold a reference to the texture of other.png, which would
  // then not count as unused.
  eng::AutoreleasePool::instance().drain();
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_TRUE(cache.hasTexture(held->key()));
  cache.removeAll();
  EXPECT_EQ(cache.count(), 0u);
  // removeAll gives up the cache's reference only, so held is the sole owner left and its texture
  // stays usable.
  EXPECT_EQ(held->referenceCount(), 1u);
  EXPECT_EQ(held->pixelWidth(), 8);
}

TEST(TextureCacheTexts, TextsNobodyShowsAreDroppedAsNewOnesArrive) {
  testing_support::EngineScope engine;
  auto& cache = eng::TextureCache::instance();
  eng::TextStyle style;
  style.font = "Arial";
  style.size = 20;
  eng::RefPtr<eng::Texture> shown(cache.textTexture("kept", style));
  ASSERT_TRUE(shown);
  // A score counting up through many values, each shown for one frame.
  for (int i = 0; i < 3 * eng::TextureCache::kTextSweepInterval; ++i) {
    ASSERT_NE(cache.textTexture(std::to_string(i), style), nullptr);
    eng::AutoreleasePool::instance().drain();  // the frame ends
  }
  // The loop added three intervals' worth of texts, so this bound fails if nothing is swept along
  // the way.
  EXPECT_LE(cache.count(), size_t(eng::TextureCache::kTextSweepInterval) + 2);
  EXPECT_TRUE(cache.hasTexture(shown->key()));  // still in use: kept
}
