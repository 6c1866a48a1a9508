// The typed openers write the positions their windows read; the training room's third argument is a task's
// target row with a task and the tab without one, so the two must never be confused.
#include "core/windows/Openers.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Ints(const WindowArgs& args) {
  std::vector<int> out;
  for (const auto& a : args) out.push_back(WindowArgAsInt(a).value_or(-999));
  return out;
}

TEST(Openers, TheTrainingRoomArgumentsSayTaskRowOrTab) {
  struct Case {
    const char* what;
    TrainingRoomOpen open;
    std::vector<int> args;
  };
  const std::vector<Case> cases = {
      {"a plain tap", {.build = 5}, {5}},
      {"the teacher tab", {.build = 5, .teacherTab = true}, {5, 0, 1}},
      {"a task's row, not a tab", {.build = 6, .taskType = 2, .taskTarget = 1}, {6, 2, 1}},
      {"a task wins over the tab", {.build = 6, .taskType = 3, .taskTarget = 0, .teacherTab = true}, {6, 3, 0}},
      {"a task go-to with type 0 keeps its three", {.build = 7, .taskTarget = 2, .fromTask = true}, {7, 0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Ints(TrainingRoomArgs(c.open)), c.args);
  }
  EXPECT_EQ(Ints(TeacherListArgs({.build = 17})), (std::vector<int>{17}));
  EXPECT_EQ(Ints(OfficeArgs({.build = 17})), (std::vector<int>{17}));
}

}  // namespace
