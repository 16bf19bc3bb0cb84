/*
 * Checks BaseUtil's sprite and screen helpers against one 100 x 50 sprite, created anew for each
 * test, so a test may crop, move or hide it without affecting the next.
 */
#include <gtest/gtest.h>

#include "Base/BaseUtil.h"
#include "EngineFixture.h"
#include "eng/render/Texture.h"
#include "eng/scene/Sprite.h"

using namespace eng;

namespace {

struct SpriteHelpers : testing_support::EngineFixture {
  Sprite* sprite = nullptr;
  void SetUp() override {
    // The base set-up goes first, since the sprite is added to its scene below.
    EngineFixture::SetUp();
    // A 100 x 50 picture whose pixels are never needed.
    sprite = Sprite::createWithTexture(Texture::createFromSource("t", 100, 50, [] { return nullptr; }));
    scene->addChild(sprite);
  }
};

}  // namespace

TEST_F(SpriteHelpers, DrawPercentChoosesTheSideOfThePicture) {
  struct Case {
    DrawPercentDir dir;
    Rect rect;
  };
  for (Case c : {Case{DrawPercentDir_Top, {0, 0, 100, 12.5f}}, Case{DrawPercentDir_Bottom, {0, 37.5f, 100, 12.5f}},
                 Case{DrawPercentDir_Left, {0, 0, 25, 50}}, Case{DrawPercentDir_Right, {75, 0, 25, 50}}}) {
    // A quarter is kept against the named side: Bottom keeps 50 * 0.25 = 12.5 of height and so
    // starts at y = 50 - 12.5 = 37.5.
    BaseUtil::SetSpriteDrawPercent(sprite, 0.25f, c.dir);
    EXPECT_EQ(sprite->getTextureRect(), c.rect) << c.dir;
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 0));
  }
  // 9 matches none of the four directions, so the rect left by the loop's last case must stay.
  Rect before = sprite->getTextureRect();
  BaseUtil::SetSpriteDrawPercent(sprite, 0.5f, static_cast<DrawPercentDir>(9));
  EXPECT_EQ(sprite->getTextureRect(), before);
  BaseUtil::SetSpriteDrawPercent(nullptr, 0.5f, DrawPercentDir_Top);  // nothing happens
}

TEST_F(SpriteHelpers, SizesHitTestAndVisibility) {
  EXPECT_EQ(BaseUtil::GetSpriteImgSize(sprite), Size(100, 50));
  EXPECT_EQ(BaseUtil::GetSpriteImgSizeInPixels(sprite), Size(100, 50));
  EXPECT_EQ(BaseUtil::GetSpriteImgSize(nullptr), Size(0, 0));
  sprite->setPosition(200, 200);  // anchor at the centre: spans 150..250 x 175..225
  // Edges count as inside: 250 is the right edge, 251 is one past it.
  EXPECT_TRUE(BaseUtil::PointInSpriteFrame(sprite, {250, 225}));
  EXPECT_FALSE(BaseUtil::PointInSpriteFrame(sprite, {251, 200}));
  EXPECT_FALSE(BaseUtil::PointInSpriteFrame(nullptr, {0, 0}));
  sprite->setTag(4);
  EXPECT_TRUE(BaseUtil::IsShowInTarget(scene, 4));
  sprite->setVisible(false);
  EXPECT_FALSE(BaseUtil::IsShowInTarget(scene, 4));
  EXPECT_FALSE(BaseUtil::IsShowInTarget(nullptr, 4));
  EXPECT_FLOAT_EQ(BaseUtil::screenW(), 720);
  EXPECT_FLOAT_EQ(BaseUtil::screenH(), 1280);
}
