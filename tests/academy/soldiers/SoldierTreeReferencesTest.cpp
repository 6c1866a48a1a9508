// The scene references of the trees are checked at start, before any scene exists, so that a mistyped region or a
// building the chapter lacks stops the start naming the tree instead of leaving a task without its room.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "academy/soldiers/SoldierTasks.h"
#include "data/economy/DatasManager.h"
#include "engine/ai/Trees.h"
#include "engine/store/Resources.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

// Gives each test a data root of its own with a small chapter in it. References are then checked
// against known building rows, with no scene, room or campus made.
class SoldierTreeReferencesTest : public ::testing::Test {
 protected:
  SoldierTreeReferencesTest() {
    SoldierTasks::Register();
    // One folder per test: ctest runs the tests of this fixture side by side.
    const auto dir =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("tree-references-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "Datas/DataChapter_1");
    // Two building rows are enough to tell a known building from an unknown one: buildId 17 is
    // found among them, 99 is not.
    std::ofstream(dir / "Datas/DataChapter_1/Builder.json") << R"([{"Group":3},{"Group":17}])";
    engine::Resources::setRoot(dir);
    // Selects chapter 1, matching the DataChapter_1 folder written above.
    DatasManager::CurrentScene = 1;
  }
  // The resource root is static state that outlives the fixture, so it must not go on pointing at
  // this test's folder.
  ~SoldierTreeReferencesTest() override { engine::Resources::setRoot(""); }

  // Splices `ref` in as raw JSON, without adding quotes, so a case can pass an object or a bare
  // string. The only task is a plain Wait, which leaves the variable as the one thing to object
  // to. The path given here is the one the error messages must repeat.
  static std::shared_ptr<const engine::TreeAsset> Tree(const std::string& type, const std::string& ref) {
    return engine::Trees::loadText(R"({"name":"RefCheck","variables":{"v":{"type":")" + type + R"(","ref":)" + ref +
                                       R"(}},"root":{"task":"Wait","fields":{"waitTime":1}}})",
                                   "trees/soldier/RefCheck.json");
  }
};

TEST_F(SoldierTreeReferencesTest, TheFormsTheResolverKnowsPass) {
  // Only the first entry spells out std::pair; the braced ones after it take their type from it.
  for (auto [type, ref] : {std::pair{"SharedRoomBase", R"({"region":"S1Room2"})"},
                           {"SharedRoomBase", R"({"buildId":17})"},
                           {"object", R"({"point":"Tavern"})"},
                           {"object", R"({"point":"PLeave"})"},
                           {"object", R"({"buildId":17,"child":"camLookPos"})"},
                           {"object", R"({"region":"DiningRoom","child":"enterPoint"})"}}) {
    SCOPED_TRACE(ref);
    EXPECT_NO_THROW(SoldierTasks::CheckReferences(*Tree(type, ref)));
  }
}

TEST_F(SoldierTreeReferencesTest, AReferenceNoSceneCouldResolveNamesTheTreeAndTheVariable) {
  struct Case {
    const char* type;
    const char* ref;
    const char* says;
  };
  // A number where a region name belongs fails as an unknown region, while a quoted "17" fails for
  // its type although building 17 exists. The point "Tavern" passes for an object variable but not
  // for a room.
  for (const Case& c : {Case{"SharedRoomBase", R"({"region":"S1Room9"})", "names no region"},
                        Case{"SharedRoomBase", R"({"region":7})", "names no region"},
                        Case{"SharedRoomBase", R"({"buildId":99})", "names no building"},
                        Case{"SharedRoomBase", R"({"buildId":"17"})", "no whole number"},
                        Case{"SharedRoomBase", R"({"room":"S1Room2"})", "unknown key room"},
                        Case{"SharedRoomBase", R"({"point":"Tavern"})", "must name a room"},
                        Case{"object", R"({"point":"Gate"})", "names no point"},
                        Case{"object", R"({"child":"camLookPos"})", "must name a point, or a room"},
                        Case{"object", R"("Tavern")", "is no object"}}) {
    SCOPED_TRACE(c.ref);
    // Loaded outside the expectations: the loader has to accept these references, and the refusal
    // must come from CheckReferences alone.
    auto tree = Tree(c.type, c.ref);
    EXPECT_THAT([&] { SoldierTasks::CheckReferences(*tree); }, ThrowsMentioning<std::runtime_error>(c.says));
    // Checks again for the other half of the message: whatever the reason, the text also has to
    // name the tree's file and the variable.
    EXPECT_THAT([&] { SoldierTasks::CheckReferences(*tree); },
                ThrowsMentioning<std::runtime_error>("trees/soldier/RefCheck.json: variable \"v\""));
  }
}

}  // namespace
