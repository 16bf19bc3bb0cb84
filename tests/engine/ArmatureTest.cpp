/*
 * Takes skeletal armatures from file to animation: naming and registration, refusal of malformed
 * data, bones and pictures, then playback with its events, blending and removal. The fixture
 * writes pictures to a temporary folder and puts it on the search paths after the test data;
 * hero() registers the example, puts it on the stage and turns its callbacks into lines in
 * `events`. Playback tests call play(), run frames of 1/60 s and compare that ordered list with
 * the expected one. A movement has its own frame rate, so its playhead advances by fps/60 per
 * engine frame. Failure tests read the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TestSupport.h"
#include "eng/armature/Armature.h"
#include "eng/armature/ArmatureDataManager.h"
#include "eng/armature/Bone.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Sprite.h"
#include "render/RenderTestUtil.h"

using eng::Armature;
using eng::ArmatureDataManager;
using eng::Bone;
using eng::FileUtils;
using eng::MovementEventType;

namespace {

constexpr const char* kHero = "anim/hero.ExportJson";

// Gives the first word of a recorded movement event, as in "start wave"; whatever is neither Start
// nor Complete is recorded as "loop".
const char* typeName(MovementEventType t) {
  switch (t) {
    case MovementEventType::Start: return "start";
    case MovementEventType::Complete: return "complete";
    default: return "loop";
  }
}

struct Armatures : testing_support::EngineFixture {
  testing_support::TempDir dir;
  std::vector<std::string> events;

  void SetUp() override {
    EngineFixture::SetUp();
    // The example's picture lies beside it; a different one of the same name
    // elsewhere on the search paths must lose.
    std::filesystem::create_directories(dir.path() + "anim");
    // The two pictures differ in size, so a content size of 8 by 16 later proves that the one
    // beside the armature file was taken, not the 4 by 4 one.
    ASSERT_TRUE(render_test::writePng(dir.file("anim/hero.png"), 8, 16, {200, 40, 40, 255}));
    ASSERT_TRUE(render_test::writePng(dir.file("hero.png"), 4, 4, {0, 0, 0, 255}));
    FileUtils::instance().setSearchPaths({testing_support::testDataDir() + "armature", dir.path()});
  }

  // The example armature on the stage, recording every event it sends.
  Armature* hero() {
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns a pointer. Callers therefore check the result for null
    // themselves.
    EXPECT_TRUE(ArmatureDataManager::instance().addArmatureFile(kHero));
    Armature* a = Armature::create("anim/hero");
    if (!a) return nullptr;
    scene->addChild(a);
    a->getAnimation()->setMovementEventCallback([this](Armature*, MovementEventType type, const std::string& id) {
      events.push_back(std::string(typeName(type)) + " " + id);
    });
    a->getAnimation()->setFrameEventCallback([this](Bone* bone, const std::string& name, int origin, int current) {
      // Bone, event name, the frame the event was authored on, then the frame the playhead had
      // reached. "frame body step 5 6" is an event of frame 5 sent when the playhead stood at 6.
      events.push_back("frame " + bone->getBoneName() + " " + name + " " + std::to_string(origin) + " " +
                       std::to_string(current));
    });
    return a;
  }
};

using Strings = std::vector<std::string>;

}  // namespace

TEST(ArmatureNames, NameIsTheFileUpToItsLastDotWithFoldersKept) {
  const std::pair<const char*, const char*> cases[] = {
      {"anim/hero.ExportJson", "anim/hero"}, {"hero.json", "hero"}, {"hero", "hero"}, {"a.b.c", "a.b"},
      {"anim.v2/hero", "anim.v2/hero"},  // a dot in a folder is no extension
      {"anim.v2/hero.json", "anim.v2/hero"},
  };
  for (const auto& [file, name] : cases) EXPECT_EQ(ArmatureDataManager::armatureNameForFile(file), name) << file;
}

TEST_F(Armatures, ExampleLoadsWithBonesPicturesAndRestPose) {
  ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFile(kHero));
  EXPECT_TRUE(ArmatureDataManager::instance().hasArmature("anim/hero"));
  EXPECT_FALSE(ArmatureDataManager::instance().hasArmature("hero"));
  Armature* a = Armature::create("anim/hero");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getArmatureName(), "anim/hero");
  ASSERT_EQ(a->getBones().size(), 3u);

  Bone* body = a->getBone("body");
  Bone* arm = a->getBone("arm");
  Bone* head = a->getBone("head");
  ASSERT_TRUE(body && arm && head);
  EXPECT_EQ(body->getParent(), a);
  // `arm` and `head` hang from `body`, which is itself a child of the armature, so the search by
  // name from the armature has to go down more than one level.
  EXPECT_EQ(arm->getParentBone(), body);
  EXPECT_EQ(head->getParentBone(), body);
  EXPECT_EQ(a->findDescendantByName("arm"), arm);
  // Pictures: the one beside the file, pivot as anchor on the bone's origin.
  ASSERT_NE(body->getDisplay(), nullptr);
  EXPECT_EQ(body->getDisplay()->getContentSize(), eng::Size(8, 16));
  EXPECT_EQ(body->getDisplay()->getAnchorPoint(), eng::Vec2(0.5f, 0));
  EXPECT_EQ(body->getDisplay()->getPosition(), eng::Vec2(0, 0));
  EXPECT_EQ(head->getDisplay(), nullptr);
  EXPECT_FLOAT_EQ(arm->getLength(), 30);
  // Rest transform, and drawing order among siblings (head below the body's picture).
  EXPECT_EQ(arm->getPosition(), eng::Vec2(10, 50));
  EXPECT_EQ(head->getOpacity(), 200);
  EXPECT_FLOAT_EQ(head->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(head->getScaleY(), 1.25f);
  EXPECT_EQ(body->getChildren().front(), head);
  EXPECT_EQ(body->getChildren().back(), arm);
  EXPECT_EQ(a->getAnimation()->getMovementNames(), (Strings{"idle", "wave", "fast"}));
  EXPECT_FALSE(a->getAnimation()->isPlaying());
  EXPECT_EQ(a->getAnimation()->getCurrentMovementId(), "");
}

TEST_F(Armatures, AFileIsReadOnlyTheFirstTimeItsNameIsRegistered) {
  std::string text;
  ASSERT_TRUE(FileUtils::instance().readString(kHero, text));
  // A copy in the temporary folder, so that the test can spoil the file later without touching the
  // example.
  dir.write("once.json", text);
  auto& mgr = ArmatureDataManager::instance();
  ASSERT_TRUE(mgr.addArmatureFile("once.json"));
  auto first = mgr.getArmatureData("once");
  dir.write("once.json", "damaged since");
  // The text on disk is no longer valid, so success here, together with the same data pointer
  // below, shows that the file was not opened again.
  EXPECT_TRUE(mgr.addArmatureFile("once.json"));
  EXPECT_EQ(mgr.getArmatureData("once"), first);
  EXPECT_EQ(mgr.count(), 1u);

  // An armature keeps its data when the registry lets go of it.
  Armature* a = Armature::create("once");
  ASSERT_NE(a, nullptr);
  // Takes the name out of the registry while `a` is still using the data; its three bones must
  // stay readable, and the next addArmatureFile() has to go back to the disk.
  mgr.removeArmature("once");
  EXPECT_EQ(a->getArmatureData().bones.size(), 3u);
  testing_support::LogCapture log;
  EXPECT_FALSE(mgr.addArmatureFile("once.json"));  // read afresh now: damaged
  EXPECT_TRUE(log.contains("once.json"));
}

TEST_F(Armatures, MissingFileOrNameIsLoggedWithANullResult) {
  testing_support::LogCapture log;
  EXPECT_FALSE(ArmatureDataManager::instance().addArmatureFile("anim/ghost.ExportJson"));
  EXPECT_TRUE(log.contains("anim/ghost.ExportJson"));
  EXPECT_EQ(Armature::create("anim/ghost"), nullptr);
  EXPECT_TRUE(log.contains("anim/ghost"));
  // The file's own message already contains "anim/ghost", so the check above could pass on that
  // line alone. The count of two proves that create() logged a line as well.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(Armatures, MissingPictureIsLoggedAndLeavesTheBoneBare) {
  testing_support::LogCapture log;
  // Registers from text under a given name, with no file involved. A missing picture does not make
  // the data invalid: loading succeeds, and the bone exists without a display.
  ASSERT_TRUE(ArmatureDataManager::instance().addArmatureData("bare", R"({"format":"plindor-armature","version":1,
                  "bones":[{"name":"root","picture":"nowhere.png"}]})"));
  Armature* a = Armature::create("bare");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getBone("root")->getDisplay(), nullptr);
  EXPECT_TRUE(log.contains("nowhere.png"));
  EXPECT_TRUE(log.contains("\"root\""));
}

TEST_F(Armatures, MalformedFilesAreRefusedWithTheReasonLogged) {
  const std::string head = R"({"format":"plindor-armature","version":1,)";
  // Two valid bones, `b` under `a`, shared by the movement cases so that only the movement itself
  // can be the cause of a refusal.
  const std::string bones = R"("bones":[{"name":"a"},{"name":"b","parent":"a"}])";
  auto withMovement = [&](const std::string& m) { return head + bones + R"(,"movements":[)" + m + "]}"; };
  // Each text is paired with a fragment its log line must contain. Limits are tried just outside
  // where possible: keyframe 6 in a movement of duration 5, or frames 3 and 3 where each must be
  // greater than the one before.
  const std::pair<std::string, std::string> cases[] = {
      {"", "not valid JSON"},
      {"{\"format\":", "not valid JSON"},
      {"[1, 2]", "one JSON object"},
      {R"({"format":"other","version":1,"bones":[{"name":"a"}]})", "\"format\""},
      {R"({"format":"plindor-armature","version":2,"bones":[{"name":"a"}]})", "\"version\""},
      {head + R"("bones":[]})", "\"bones\""},
      {head + R"("bones":[{"name":"a"},{"name":"a"}]})", "used twice"},
      {head + R"("bones":[{"name":"b","parent":"a"},{"name":"a"}]})", "not an earlier bone"},
      {head + R"("bones":[{"name":"a","position":[1]}]})", "\"position\""},
      {head + R"("bones":[{"name":"a","scale":"big"}]})", "\"scale\""},
      {head + R"("bones":[{"name":"a","rotation":1e400}]})", ""},
      {head + R"("bones":[{"name":"a","opacity":300}]})", "\"opacity\""},
      {withMovement(R"({"name":"m"})"), "\"duration\" is missing"},
      {withMovement(R"({"name":"m","duration":0})"), "\"duration\""},
      {withMovement(R"({"name":"m","duration":1.5})"), "whole number"},
      {withMovement(R"({"name":"m","duration":99999999999999999999})"), "\"duration\""},
      {withMovement(R"({"name":"m","duration":5,"fps":0})"), "\"fps\""},
      {withMovement(R"({"name":"m","duration":5,"tracks":{"c":[{"frame":0}]}})"), "unknown bone"},
      {withMovement(R"({"name":"m","duration":5,"tracks":{"a":[{"frame":3},{"frame":3}]}})"), "frames must increase"},
      {withMovement(R"({"name":"m","duration":5,"tracks":{"a":[{"frame":6}]}})"), "\"frame\""},
      {withMovement(R"({"name":"m","duration":5,"events":[{"frame":1,"bone":"z","event":"e"}]})"), "unknown bone"},
      {withMovement(R"({"name":"m","duration":5,"events":[{"frame":1,"bone":"a"}]})"), "\"event\""},
      {withMovement(R"({"name":"m","duration":5},{"name":"m","duration":5})"), "used twice"},
  };
  auto& mgr = ArmatureDataManager::instance();
  for (const auto& [text, reason] : cases) {
    // A new capture for each case, so the count of exactly one line belongs to this text and
    // cannot be met by an earlier case.
    testing_support::LogCapture log;
    EXPECT_FALSE(mgr.addArmatureData("broken", text)) << text;
    ASSERT_EQ(log.lines().size(), 1u) << text;
    EXPECT_TRUE(log.contains(reason)) << text << "\n" << log.lines()[0];
    EXPECT_FALSE(mgr.hasArmature("broken"));
  }
  // The same scaffold with a correct movement is accepted, which shows that the refusals above
  // came from the altered parts and not from the shared head or bones.
  EXPECT_TRUE(mgr.addArmatureData("fine", withMovement(R"({"name":"m","duration":5})")));
}

TEST_F(Armatures, OnceMovementSendsStartFrameEventsThenCompleteAndHoldsItsEnd) {
  Armature* a = hero();
  ASSERT_NE(a, nullptr);
  auto* anim = a->getAnimation();
  ASSERT_TRUE(anim->play("wave"));  // authored not to loop; 12 frames at 30 fps = 24 engine frames
  EXPECT_TRUE(events.empty());      // nothing is sent from play() itself
  frames(23);
  EXPECT_TRUE(anim->isPlaying());
  // 23 engine frames at half a movement frame each put the playhead at 11.5, reported as 11. One
  // more reaches 12 and ends the movement.
  EXPECT_EQ(anim->getCurrentFrame(), 11);
  frames(1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->getCurrentFrame(), 12);
  // Extra frames after the end: a second "complete" or a repeated frame event would show up in the
  // list below.
  frames(10);
  EXPECT_EQ(events, (Strings{"start wave", "frame body begin 0 0", "frame arm wave 6 6", "frame arm end 12 12",
                             "complete wave"}));
  // The last pose: rest plus the final keyframe, the head past its held key.
  Bone* arm = a->getBone("arm");
  Bone* head = a->getBone("head");
  EXPECT_NEAR(arm->getRotation(), 90, 1e-3);
  EXPECT_NEAR(arm->getPositionX(), 14, 1e-3);
  EXPECT_NEAR(arm->getPositionY(), 48, 1e-3);
  EXPECT_EQ(head->getOpacity(), 40);
  // Both axes end at twice the rest scale, 1.5 to 3 and 1.25 to 2.5, while the opacity goes from
  // 200 at rest to 40.
  EXPECT_NEAR(head->getScaleX(), 3, 1e-4);
  EXPECT_NEAR(head->getScaleY(), 2.5, 1e-4);
}

TEST_F(Armatures, LoopingMovementWrapsWithLoopCompleteAndRefiresItsEvents) {
  Armature* a = hero();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->getAnimation()->play("idle"));  // loops as authored: 20 frames at 60 fps
  // 50 frames are two passes of 20 and 10 more, so the playhead stands at 10. The tick on frame 5
  // comes at engine frames 5, 25 and 45, with a "loop" between one and the next.
  frames(50);
  EXPECT_TRUE(a->getAnimation()->isPlaying());
  EXPECT_TRUE(a->getAnimation()->isLooping());
  EXPECT_EQ(a->getAnimation()->getCurrentFrame(), 10);
  EXPECT_NEAR(a->getBone("arm")->getRotation(), 30, 1e-3);
  EXPECT_EQ(events, (Strings{"start idle", "frame arm tick 5 5", "loop idle", "frame arm tick 5 5", "loop idle",
                             "frame arm tick 5 5"}));

  // Looping can be switched off for one play.
  events.clear();
  ASSERT_TRUE(a->getAnimation()->play("idle", false));
  // Ten frames more than one pass needs, so a movement that still looped would send a second tick
  // at frame 25.
  frames(30);
  EXPECT_FALSE(a->getAnimation()->isPlaying());
  EXPECT_EQ(events, (Strings{"start idle", "frame arm tick 5 5", "complete idle"}));
}

TEST_F(Armatures, FrameEventPassedByALongStepReportsWhereThePlayheadIs) {
  Armature* a = hero();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->getAnimation()->play("fast"));  // 120 fps: two frames per engine frame
  // The playhead goes 2, 4, 6 and so on, never landing on 5; the event there must still be sent
  // once, in the step that passes it.
  frames(5);
  EXPECT_EQ(events, (Strings{"start fast", "frame body step 5 6", "complete fast"}));
}

TEST_F(Armatures, NewPlayBlendsFromThePoseOnShowOverTheMovementsBlendTime) {
  Armature* a = hero();
  ASSERT_NE(a, nullptr);
  Bone* arm = a->getBone("arm");
  a->getAnimation()->play("idle");
  frames(10);
  // The pose the blend starts from. If idle were not at 30 degrees here, the fractions worked out
  // below would not hold.
  ASSERT_NEAR(arm->getRotation(), 30, 1e-3);
  a->getAnimation()->play("wave");  // blends over 6 of its frames (12 engine frames)
  frames(1);
  // Half a frame in: 1/12 of the way from 30 degrees to wave's 3.75.
  EXPECT_NEAR(arm->getRotation(), 30 + (3.75 - 30) / 12, 1e-3);
  frames(11);
  // Twelve engine frames are wave's frame 6, where the blend ends. Its own pose turns 7.5 degrees
  // a frame, 3.75 at half a frame, which makes 45 here.
  EXPECT_NEAR(arm->getRotation(), 45, 1e-3);  // fully on wave's own pose
  // Without blend time a movement shows its own pose at once.
  a->getAnimation()->play("idle");
  frames(1);
  // Idle turns 3 degrees a frame, 30 at frame 10, so one frame in it shows 3, with nothing left of
  // wave's 45.
  EXPECT_NEAR(arm->getRotation(), 3, 1e-3);
}

TEST_F(Armatures, CallbacksCanBeClearedOrReplaceThePlayMidStep) {
  Armature* a = hero();
  ASSERT_NE(a, nullptr);
  auto* anim = a->getAnimation();
  // Only the frame events go; the movement callback set by hero() stays and still records start
  // and complete.
  anim->clearFrameEventCallback();
  anim->play("wave");
  frames(24);
  EXPECT_EQ(events, (Strings{"start wave", "complete wave"}));

  // Playing from a call-back drops the rest of that step's events.
  events.clear();
  anim->setMovementEventCallback([&](Armature*, MovementEventType type, const std::string& id) {
    events.push_back(std::string(typeName(type)) + " " + id);
    // Runs while wave's first step is sending its events. That step still had "begin" on frame 0
    // to send, and its absence from the expected list, like that of "complete wave", shows that
    // the old play was dropped.
    if (type == MovementEventType::Start && id == "wave") anim->play("fast");
  });
  anim->setFrameEventCallback([&](Bone*, const std::string& name, int, int) { events.push_back(name); });
  anim->play("wave");
  frames(6);
  EXPECT_EQ(events, (Strings{"start wave", "start fast", "step", "complete fast"}));

  events.clear();
  // Clears the movement callback before stop() and the next play, so only the frame event "step"
  // can reach the list.
  anim->setMovementEventCallback(nullptr);
  anim->stop();
  EXPECT_FALSE(anim->isPlaying());
  anim->play("fast");
  frames(6);
  EXPECT_EQ(events, (Strings{"step"}));
}

TEST_F(Armatures, RemovedArmatureEndsQuietlyEvenFromItsOwnCallback) {
  Armature* a = hero();
  ASSERT_NE(a, nullptr);
  // Watches the armature without keeping it alive, so expired() tells whether the removal really
  // freed it.
  eng::WeakRef<Armature> ref(a);
  // The start is followed by the "begin" frame event in the same step.
  a->getAnimation()->setMovementEventCallback([&](Armature* self, MovementEventType, const std::string& id) {
    events.push_back("start " + id);
    // Takes the armature off the stage while it is still sending events. The frame callback from
    // hero() remains set, so a "begin" sent afterwards would be recorded.
    self->removeFromParent();
  });
  a->getAnimation()->play("wave");
  frames(30);
  EXPECT_TRUE(ref.expired());
  EXPECT_EQ(events, (Strings{"start wave"}));

  // Removed between frames: nothing more is sent.
  events.clear();
  Armature* b = hero();
  ASSERT_NE(b, nullptr);
  b->getAnimation()->play("idle");
  // Stops short of idle's tick on frame 5, so if the armature went on playing after its removal,
  // the next 30 frames would record it.
  frames(3);
  b->removeFromParent();
  frames(30);
  EXPECT_EQ(events, (Strings{"start idle"}));
}

TEST_F(Armatures, UnknownMovementIsRefusedAndChangesNothing) {
  Armature* a = hero();
  ASSERT_NE(a, nullptr);
  a->getAnimation()->play("idle");
  frames(3);
  // Opened after the valid play, so it holds only what the refused one logs.
  testing_support::LogCapture log;
  EXPECT_FALSE(a->getAnimation()->play("dance"));
  EXPECT_TRUE(log.contains("dance"));
  EXPECT_EQ(a->getAnimation()->getCurrentMovementId(), "idle");
  EXPECT_TRUE(a->getAnimation()->isPlaying());
  // Still at 3, the three frames already played: the refused call neither restarted idle nor moved
  // its playhead.
  EXPECT_EQ(a->getAnimation()->getCurrentFrame(), 3);
}
