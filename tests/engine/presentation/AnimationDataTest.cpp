/*
 * Checks that animation data loads into the shared library with its clips, events and skins, and
 * that bad or absent data is reported. Malformed text throws an error naming the place, while an
 * absent default file returns false and logs an error.
 */
#include "engine/presentation/AnimationData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/kernel/Log.h"
#include "engine/store/Resources.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

using engine::AnimationLibrary;

struct AnimationDataTest : ::testing::Test {
  // The library is static, so without this a skeleton loaded by one test would still be found by
  // the next.
  void TearDown() override { AnimationLibrary::clear(); }
};

TEST_F(AnimationDataTest, LoadsTheFixtureFileFromTheLayoutFolder) {
  engine::Resources::setRoot(ACADEMY_TEST_FIXTURES);
  ASSERT_TRUE(AnimationLibrary::loadDefault());
  const auto* fighter = AnimationLibrary::find("fighter");
  ASSERT_NE(fighter, nullptr);
  const auto* atk = fighter->find("atk");
  ASSERT_NE(atk, nullptr);
  EXPECT_DOUBLE_EQ(atk->length, 0.6);
  ASSERT_EQ(atk->events.size(), 1u);
  EXPECT_EQ(atk->events[0].name, "gongji");
  EXPECT_DOUBLE_EQ(atk->events[0].time, 0.3);
  EXPECT_TRUE(fighter->hasSkin("lv_1"));
  EXPECT_FALSE(fighter->hasSkin("lv_9"));
  // Events are kept in time order whatever the file's order.
  const auto* shot = fighter->find("shot");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->events.front().name, "start");
  EXPECT_EQ(AnimationLibrary::find("nobody"), nullptr);
}

TEST_F(AnimationDataTest, BadDataIsAnErrorNamingTheFileAndPath) {
  struct Case {
    const char* text;
    const char* mention;
  };
  // In order: a negative length, an event at 2 in a clip of length 1, text in place of a number,
  // and JSON that breaks off, where the file name has to serve as the location.
  const Case cases[] = {
      {R"({"skeletons":{"a":{"animations":{"x":{"length":-1}}}}})", "skeletons.a.animations.x"},
      {R"({"skeletons":{"a":{"animations":{"x":{"length":1,"events":[{"name":"e","time":2}]}}}}})", "\"e\""},
      {R"({"skeletons":{"a":{"animations":{"x":{"length":"long"}}}}})", "length"},
      {R"({"skeletons":[)", "anim.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THAT([&] { AnimationLibrary::loadText(c.text, "anim.json"); },
                ThrowsMentioning<engine::json::Error>(c.mention));
  }
  // Several cases fail only after skeleton a has been opened, so it must not be registered before
  // its data has passed.
  EXPECT_EQ(AnimationLibrary::find("a"), nullptr);  // nothing half-loaded
}

TEST_F(AnimationDataTest, AMissingFileIsReportedNotSilent) {
  engine::Resources::setRoot("/nonexistent-folder");
  // Has to exist before loadDefault, or the error would not be captured.
  engine::Log::Capture log;
  EXPECT_FALSE(AnimationLibrary::loadDefault());
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "layout/anim"));
}

}  // namespace
