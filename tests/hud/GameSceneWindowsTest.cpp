// Taps in the running game reach windows through the registry.
#include <gtest/gtest.h>

#include "academy/rooms/RoomBase.h"
#include "engine/kernel/Log.h"
#include "engine/ui/Input.h"
#include "tests/hud/HudFixture.h"

namespace {

class GameSceneWindowsTest : public HudFixture {};

TEST_F(GameSceneWindowsTest, EveryRoomTapOpensItsWindowOrLogsOnceThatItIsNotBuilt) {
  Probes({"TrainingRoomWindow"});
  ASSERT_TRUE(StartGame());
  ASSERT_NE(BuildMgr::Instance, nullptr);
  // Starts before the first tap, so that no line is missed.
  engine::Log::Capture log;
  int built = 0;
  // Each room is tapped twice: a window that exists must open again, while a missing one must be
  // logged only the first time.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& h : BuildMgr::Instance->buildList) {
      RoomBase* room = h.get();
      if (!room || !room->IsBuild()) continue;
      // Adds 1 in the first pass and 0 in the second, so each room counts once.
      built += pass == 0;
      room->onTap();
    }
  ASSERT_GE(built, 3);
  auto* training = Probe("TrainingRoomWindow");
  // At least one opening from each pass.
  ASSERT_GE(training->opened.size(), 2u);
  EXPECT_EQ(WindowArgInt(training->opened[0], 0), 5);
  for (const char* missing : {"RegistrationWindow", "DressingRoomWindow"}) {
    SCOPED_TRACE(missing);
    int lines = 0;
    for (auto& l : log.lines()) lines += l.text == std::string("window not built yet: ") + missing ? 1 : 0;
    EXPECT_EQ(lines, 1) << "two taps, one line";
  }
}

TEST_F(GameSceneWindowsTest, ATapOnTheBuildManagerAsksForTheStatisticsTab) {
  Probes({"GeneralInformationWindow"});
  ASSERT_TRUE(StartGame());
  BuildMgr::Instance->onTap();
  auto* info = Probe("GeneralInformationWindow");
  ASSERT_EQ(info->opened.size(), 1u);
  // Argument 1 selects the statistics tab.
  EXPECT_EQ(WindowArgInt(info->opened[0], 0), 1);
}

}  // namespace

namespace {

TEST_F(GameSceneWindowsTest, AFingerOnTheFirstClassroomOpensItsWindow) {
  Probes({"TrainingRoomWindow"});
  ASSERT_TRUE(StartGame());
  RoomBase* room = BuildMgr::Instance->GetBuild(5);
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(room->IsBuild());
  // Goes through the input instead of calling onTap directly, so it also covers finding the room
  // under the finger. One tap must give exactly one opening, with the room's number 5 as its
  // argument.
  engine::Input::tap(room->gameObject());
  runtime->step(1.0 / 60);
  auto* training = Probe("TrainingRoomWindow");
  ASSERT_EQ(training->opened.size(), 1u);
  EXPECT_EQ(WindowArgInt(training->opened[0], 0), 5);
}

}  // namespace
