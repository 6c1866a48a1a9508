// The start-up check of the step trees, on a copy of the shipped ones: every step needs its file, named after it
// and ending it, or the start fails naming the file (a step without its tree would hold the game in a step).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/ai/Trees.h"
#include "engine/kernel/Runtime.h"
#include "engine/store/Resources.h"
#include "guide/GuideScene.h"
#include "tests/support/CopyForTest.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

namespace fs = std::filesystem;

// Every test gets a fresh copy of the shipped trees and makes it the engine's resource root, so it
// may spoil files without touching the sources.
class GuideTreesTest : public ::testing::Test {
 public:
  GuideTreesTest() {
    const auto copy = CopyForTest(fs::path(ACADEMY_SOURCE_ASSETS) / "trees" / "guide", "guidetrees");
    // The copy becomes trees/guide below a new folder next to it, because the trees are looked up
    // by that path under the resource root.
    root = copy.parent_path() / ("assets-" + copy.filename().string());
    // Clears what a broken-off run may have left; the rename below would fail on a filled folder.
    fs::remove_all(root);
    fs::create_directories(root / "trees");
    fs::rename(copy, root / "trees" / "guide");
    engine::Resources::setRoot(root);
  }
  ~GuideTreesTest() override {
    // Trees loaded from the spoilt copy must not stay in memory for the next test.
    engine::Trees::clear();
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    fs::remove_all(root);
  }
  fs::path File(const std::string& step) const { return root / "trees" / "guide" / (step + ".json"); }
  // Reads the whole file; one that cannot be opened gives an empty text, which Edit then reports
  // as a missing passage.
  std::string Read(const std::string& step) const {
    std::ifstream in(File(step));
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The stream is a temporary, so the file is written and closed when the statement ends, before
  // any check reads it.
  void Write(const std::string& step, const std::string& text) const { std::ofstream(File(step)) << text; }
  // The step's file with one text changed.
  void Edit(const std::string& step, const std::string& from, const std::string& to) const {
    auto text = Read(step);
    const auto at = text.find(from);
    // Without this, a reworded tree would leave the file unspoilt. A fatal failure only leaves
    // Edit, so the calling test still goes on.
    ASSERT_NE(at, std::string::npos) << from;
    // Only the first occurrence is replaced.
    Write(step, text.replace(at, from.size(), to));
  }

  engine::Runtime runtime;
  fs::path root;
};

TEST_F(GuideTreesTest, TheShippedTreesPassTheCheck) { EXPECT_NO_THROW(GuideScene::CheckTrees()); }

TEST_F(GuideTreesTest, AMissingMisnamedOrUnfinishedTreeStopsTheStartNamingItsFile) {
  struct Case {
    const char* what;
    std::function<void(GuideTreesTest&)> spoil;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing", [](GuideTreesTest& t) { fs::remove(t.File("GuideBar")); }, "trees/guide/GuideBar.json is missing"},
      {"named after another step",
       [](GuideTreesTest& t) { t.Edit("GuideRecruit", "\"name\": \"GuideRecruit\"", "\"name\": \"GuideRecruit2\""); },
       "trees/guide/GuideRecruit.json: the tree is named \"GuideRecruit2\""},
      {"ending another step",
       [](GuideTreesTest& t) {
         t.Edit("GuideAdvanced", "\"GuideStep\": \"GuideAdvanced\"", "\"GuideStep\": \"GuideBar\"");
       },
       "trees/guide/GuideAdvanced.json: no FinishGuide or StopGuideNode ends the step GuideAdvanced"},
      {"a task the game does not have",
       [](GuideTreesTest& t) { t.Edit("Guide1", "\"SetGuideArrow\"", "\"SetGuideArow\""); }, "Guide1.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Kept beside the trees folder, so the check does not see it among the steps.
    const auto saved = root / "backup";
    fs::remove_all(saved);
    fs::copy(root / "trees" / "guide", saved, fs::copy_options::recursive);
    c.spoil(*this);
    EXPECT_THAT([] { GuideScene::CheckTrees(); }, ThrowsMentioning<std::exception>(c.message));
    // The spoilt folder goes first: a plain recursive copy reports an error on files that already
    // exist, and each case must start from intact trees.
    fs::remove_all(root / "trees" / "guide");
    fs::copy(saved, root / "trees" / "guide", fs::copy_options::recursive);
    fs::remove_all(saved);
  }
}

}  // namespace
