/*
 * Checks how trees written as JSON are read into numbered nodes and typed variables, and how bad
 * input is reported. Text goes through Trees::loadText, which hands back the tree and also
 * registers it under its "name", so a test can inspect the returned tree or ask Trees::has and
 * Trees::get. The registry and the task, type and parser tables are reached through static calls
 * and outlive a single test, so each test keeps to its own tree names. Tasks and value types
 * defined here must be registered before a tree that names them is loaded.
 */
#include "engine/ai/Trees.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/ai/BuiltinTasks.h"
#include "engine/kernel/GameObject.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

using namespace engine;

// A valid tree with a plain field (text) and one bound to a variable (waitTime reads t). Its nodes
// number as Sequence 0, first Log 1, Wait 2, last Log 3.
const char* kAbc = R"({
  "name": "Abc",
  "variables": {"t": {"type": "float", "value": 0.5}},
  "root": {"task": "Sequence", "children": [
    {"task": "Log", "fields": {"text": "A"}},
    {"task": "Wait", "fields": {"waitTime": {"var": "t"}}},
    {"task": "Log", "fields": {"text": "B"}}]}
})";

TEST(Trees, NumbersNodesInPreOrderTheSameOnEveryLoad) {
  auto first = Trees::loadText(kAbc, "abc.json");
  auto second = Trees::loadText(kAbc, "abc.json");
  ASSERT_EQ(first->nodes().size(), 4u);
  std::vector<std::string> classes;
  for (const auto& n : second->nodes()) classes.push_back(n.className);
  EXPECT_EQ(classes, (std::vector<std::string>{"Sequence", "Log", "Wait", "Log"}));
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(first->nodes()[i].id, static_cast<int>(i));
    EXPECT_EQ(second->nodes()[i].id, static_cast<int>(i));
  }
  // Loading a name twice is no error: the later tree takes the registry entry, while first stays
  // usable through its own pointer. Lookup is case-sensitive, so "abc" is not found.
  EXPECT_EQ(Trees::get("Abc"), second);
  EXPECT_TRUE(Trees::has("Abc"));
  EXPECT_FALSE(Trees::has("abc"));
}

TEST(Trees, PreOrderGoesDepthFirstThroughNestedComposites) {
  auto a = Trees::loadText(R"({"name": "Nested", "root": {"task": "Selector", "children": [
      {"task": "Sequence", "children": [{"task": "Log"}, {"task": "Inverter", "children": [{"task": "Log"}]}]},
      {"task": "Wait"}]}})",
                           "nested.json");
  std::vector<std::string> order;
  for (const auto& n : a->nodes()) order.push_back(n.className);
  EXPECT_EQ(order, (std::vector<std::string>{"Selector", "Sequence", "Log", "Inverter", "Log", "Wait"}));
  // Children are held as node numbers, not as positions among siblings. The Sequence is 1 and its
  // subtree takes 2 to 4, so the Selector's second child, Wait, is 5.
  EXPECT_EQ(a->nodes()[0].children, (std::vector<int>{1, 5}));
  EXPECT_EQ(a->nodes()[3].children, (std::vector<int>{4}));
}

// One malformed tree with the fragments its error has to contain. Fragments are searched for one
// by one, so the wording between them is free to change.
struct BadTree {
  const char* text;
  std::vector<const char*> expected;  // parts the message must hold
};

class TreesErrors : public ::testing::TestWithParam<BadTree> {};

TEST_P(TreesErrors, NameTheFileAndTheNode) {
  try {
    Trees::loadText(GetParam().text, "trees/Bad.json");
    // Without this line a bad tree that loads would skip the handler, and the message checks with
    // it.
    FAIL() << "loaded a bad tree";
  } catch (const TreeError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("trees/Bad.json"), std::string::npos) << m;
    for (const char* part : GetParam().expected) EXPECT_NE(m.find(part), std::string::npos) << m;
  }
  // A load that fails part way must leave nothing registered under the name it had already read.
  EXPECT_FALSE(Trees::has("Bad"));
}

// Node numbers in the messages are the pre-order ones: where the int variable t is bound to a
// float field, Sequence is 0, Log is 1 and the failing Wait is 2. Only shared fields accept
// {"var": ...}, so for Repeater's endOnFailure the message has to say "not shared", although no
// variable x is declared either.
INSTANTIATE_TEST_SUITE_P(
    Trees, TreesErrors,
    ::testing::Values(
        BadTree{R"({"name": "Bad", "root": {"task": "Sequence", )", {"not valid JSON"}},
        BadTree{R"({"root": {"task": "Log"}})", {"\"name\""}},
        BadTree{R"({"name": "Bad", "root": {"task": "Sequence", "children": [{"task": "Lgo"}]}})",
                {"node 1", "unknown task \"Lgo\""}},
        BadTree{R"({"name": "Bad", "root": {"task": "Wait", "fields": {"waittime": 1}}})",
                {"node 0 (Wait)", "unknown field \"waittime\""}},
        BadTree{R"({"name": "Bad", "variables": {"t": {"type": "int", "value": 2}},
                    "root": {"task": "Sequence", "children": [{"task": "Log"}, {"task": "Wait",
                    "fields": {"waitTime": {"var": "t"}}}]}})",
                {"node 2 (Wait)", "waitTime", "float", "\"t\" is a int"}},
        BadTree{R"({"name": "Bad", "root": {"task": "Wait", "fields": {"waitTime": {"var": "nope"}}}})",
                {"node 0 (Wait)", "no variable \"nope\""}},
        BadTree{R"({"name": "Bad", "root": {"task": "Wait", "fields": {"waitTime": "soon"}}})",
                {"node 0 (Wait)", "waitTime", "not a number"}},
        BadTree{R"({"name": "Bad", "root": {"task": "Repeater", "fields": {"endOnFailure": {"var": "x"}},
                    "children": [{"task": "Log"}]}})",
                {"node 0 (Repeater)", "not shared"}},
        BadTree{R"({"name": "Bad", "root": {"task": "Inverter", "children": [{"task": "Log"}, {"task": "Log"}]}})",
                {"node 0 (Inverter)", "exactly one child"}},
        BadTree{R"({"name": "Bad", "root": {"task": "Log", "children": [{"task": "Log"}]}})",
                {"node 0 (Log)", "no children"}},
        BadTree{R"({"name": "Bad", "variables": {"v": {"type": "quaternion"}}, "root": {"task": "Log"}})",
                {"variable \"v\"", "unknown variable type"}},
        BadTree{R"({"name": "Bad", "variables": {"v": {"type": "float", "value": true}}, "root": {"task": "Log"}})",
                {"variable \"v\""}},
        BadTree{R"({"name": "Bad", "doc": ["to Leave", 2], "root": {"task": "Log"}})", {"\"doc\""}},
        BadTree{R"({"name": "Bad", "doc": {"to": "Leave"}, "root": {"task": "Log"}})", {"\"doc\""}}));

TEST(Trees, ADocTextOrListOfTextsIsForReadersAndChangesNoNumbering) {
  // Only the tail of the object. The prefix in the loop brings the opening brace and the name, and
  // each non-empty doc brings its own trailing comma, so all three joined texts are valid JSON.
  const char* body = R"("root": {"task": "Sequence", "children": [{"task": "Log"}, {"task": "Log"}]}})";
  for (const std::string doc : {R"("doc": "then Leave",)", R"("doc": ["then S1Room2", "else Leave"],)", ""}) {
    SCOPED_TRACE(doc);
    auto tree = Trees::loadText(R"({"name": "Documented", )" + doc + body, "trees/Documented.json");
    ASSERT_EQ(tree->nodes().size(), 3u);
    EXPECT_EQ(tree->nodes()[2].className, "Log");
  }
  Trees::clear();
}

enum class Region { CheckIn = 0, Leave = 1, DressingRoom = 2 };

// A plain and a shared field of the same type, so that one tree covers both a literal in a field
// and a binding to a variable.
struct RegionTask : Task {
  Region region = Region::CheckIn;
  Shared<Region> shared;
};

TEST(Trees, GameRegisteredTypesAndParsersReadTheirLiterals) {
  // The parser belongs to the value type, not to the task, so it reads the variable's "Leave" as
  // well as the field's "DressingRoom". It has to be set before the loads below. dump() keeps the
  // JSON quotes, which is why the message reads: no region "Kitchen".
  ValueTraits<Region>::parse = [](const nlohmann::json& j, const std::string& where) {
    if (j == "CheckIn") return Region::CheckIn;
    if (j == "Leave") return Region::Leave;
    if (j == "DressingRoom") return Region::DressingRoom;
    throw TreeError(where + ": no region " + j.dump());
  };
  VariableTypes::add<Region>("SharedRegion");
  // The strings are the keys looked up in "fields"; they need not match the member names, as
  // "Region" and region show.
  TaskRegistry::add<RegionTask>("RegionTask",
                                {field("Region", &RegionTask::region), field("shared", &RegionTask::shared)});
  auto a = Trees::loadText(R"({"name": "Regions", "variables": {"r": {"type": "SharedRegion", "value": "Leave"}},
      "root": {"task": "RegionTask", "fields": {"Region": "DressingRoom", "shared": {"var": "r"}}}})",
                           "regions.json");
  // The cast is unchecked. It holds because r is the only variable and its type name was
  // registered for Region above.
  EXPECT_EQ(static_cast<TypedVariable<Region>&>(*a->variables()[0].initial).value, Region::Leave);
  EXPECT_THAT(
      [&] {
        Trees::loadText(R"({"name": "Regions2", "root": {"task": "RegionTask", "fields": {"Region": "Kitchen"}}})",
                        "regions2.json");
      },
      ThrowsMentioning<TreeError>("no region \"Kitchen\""));
  // The parser is static and would otherwise stay set for tests that run later.
  ValueTraits<Region>::parse = nullptr;
}

struct FacingTask : Task {
  Vec2 Flip{1, 1};
  Shared<Vec3> point;
  Shared<Handle<GameObject>> target;
};

TEST(Trees, VectorsReadFromArraysOrObjectsAndObjectsStartEmpty) {
  TaskRegistry::add<FacingTask>("FacingTask", {field("Flip", &FacingTask::Flip), field("point", &FacingTask::point),
                                               field("target", &FacingTask::target)});
  auto a = Trees::loadText(R"({"name": "Facing", "variables": {
      "p": {"type": "vector3", "value": {"x": 1, "y": 2, "z": 3}}, "who": {"type": "object"},
      "all": {"type": "objectList"}},
      "root": {"task": "FacingTask", "fields": {"Flip": [-1, 2], "point": {"var": "p"}, "target": {"var": "who"}}}})",
                           "facing.json");
  // p is given as an object with x, y and z, while Flip uses the array form. The other two
  // variables have no "value" and still get an initial one: null for an object, an empty list for
  // objectList.
  EXPECT_EQ(a->variables()[a->variableIndex("p")].initial->text(), "(1, 2, 3)");
  EXPECT_EQ(a->variables()[a->variableIndex("who")].initial->text(), "null");
  EXPECT_EQ(a->variables()[a->variableIndex("all")].initial->text(), "[]");
  // One number does not fill a Vec2: the load fails instead of keeping the default for the second
  // part.
  EXPECT_THAT(
      [&] {
        Trees::loadText(R"({"name": "Facing2", "root": {"task": "FacingTask", "fields": {"Flip": [1]}}})",
                        "facing2.json");
      },
      ThrowsMentioning<TreeError>("node 0 (FacingTask)"));
  // Types have to match exactly: a vector2 is not widened to a vector3, and the mismatch is found
  // at load time.
  EXPECT_THAT(
      [&] {
        Trees::loadText(R"({"name": "Facing3", "variables": {"p": {"type": "vector2"}},
        "root": {"task": "FacingTask", "fields": {"point": {"var": "p"}}}})",
                        "facing3.json");
      },
      ThrowsMentioning<TreeError>("wants a vector3 variable"));
}

TEST(Trees, LoadFolderRegistersEveryFileAndReportsAMissingOne) {
  // Per process: other builds of this tree may run the same test at the same time.
  auto dir = std::filesystem::temp_directory_path() / ("trees_load_folder_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // Each temporary stream closes at the end of its statement, so the contents are written out
  // before loadFolder reads them.
  std::ofstream(dir / "one.json") << R"({"name": "FolderOne", "root": {"task": "Log"}})";
  std::ofstream(dir / "two.json") << R"({"name": "FolderTwo", "root": {"task": "Log"}})";
  // This text would fail to parse as a tree, so the count of 2 below shows that the file was
  // passed over.
  std::ofstream(dir / "notes.txt") << "not a tree";
  EXPECT_EQ(Trees::loadFolder(dir), 2);
  EXPECT_TRUE(Trees::has("FolderOne"));
  EXPECT_TRUE(Trees::has("FolderTwo"));
  EXPECT_EQ(Trees::get("FolderTwo")->file(), (dir / "two.json").string());
  EXPECT_THROW(Trees::load(dir / "absent.json"), TreeError);
  std::filesystem::remove_all(dir);
}

}  // namespace
