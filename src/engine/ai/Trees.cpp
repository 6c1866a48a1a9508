/*
 * Turns JSON text into tree plans and keeps the finished ones in one map keyed by tree name. load
 * reads a file and passes its text to loadText, which registers the built-in tasks and variable
 * types, parses the JSON and runs a TreeParser over it. The parser reads variables before nodes,
 * because node fields turn variable names into indices, and lays out memory last, because that
 * needs the nodes' sizes, children and bindings. An asset enters the map only after all this
 * succeeds, so a TreeError leaves the map as it was.
 */
#include "engine/ai/Trees.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/ai/BuiltinTasks.h"

namespace engine {
namespace {

struct Store {
  std::map<std::string, std::shared_ptr<const TreeAsset>> trees;
  Trees::Resolver resolver;
};

// The function-local static is built on first use, so a load that runs during another file's
// static initialisation still finds a constructed map.
Store& store() {
  static Store s;
  return s;
}

std::string describe(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "text";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    default:
      return "a number";
  }
}

}  // namespace

// Returns -1 for an unknown name, which parseFields turns into an error naming the field.
int TreeAsset::variableIndex(const std::string& name) const {
  for (std::size_t i = 0; i < variables_.size(); ++i)
    if (variables_[i].name == name) return static_cast<int>(i);
  return -1;
}

// An id outside the plan yields just the file and the number, so a message can be made from a bad
// id without indexing nodes_.
std::string TreeAsset::describeNode(int id) const {
  std::string s = file_ + ": node " + std::to_string(id);
  if (id >= 0 && id < static_cast<int>(nodes_.size())) s += " (" + nodes_[id].className + ")";
  return s;
}

class TreeParser {
 public:
  // Keeps a reference only, so the asset must outlive the parser.
  TreeParser(TreeAsset& asset) : a_(asset) {}

  void parse(const nlohmann::json& doc) {
    if (!doc.is_object()) fail("expected an object, found " + describe(doc));
    auto name = doc.find("name");
    if (name == doc.end() || !name->is_string() || name->get<std::string>().empty())
      fail("the tree needs a \"name\" text");
    a_.name_ = name->get<std::string>();
    // "doc" is for readers (a tree's outgoing edges, say): a text or a list of texts, otherwise ignored.
    if (auto d = doc.find("doc"); d != doc.end()) {
      // An empty list passes too, since all_of is true for an empty range.
      const bool texts =
          d->is_string() ||
          (d->is_array() && std::all_of(d->begin(), d->end(), [](const auto& line) { return line.is_string(); }));
      if (!texts) fail("\"doc\" must be a text or a list of texts");
    }
    if (auto o = doc.find("options"); o != doc.end()) {
      if (!o->is_object()) fail("\"options\" must be an object");
      for (auto it = o->begin(); it != o->end(); ++it) {
        // A known key with the wrong type falls into the same error as an unknown key:
        // {"restartWhenComplete": 1} is refused because a JSON number is not a boolean.
        if (it.key() == "restartWhenComplete" && it->is_boolean())
          a_.restartWhenComplete_ = it->get<bool>();
        else
          fail("unknown or mistyped option \"" + it.key() + "\"");
      }
    }
    if (auto v = doc.find("variables"); v != doc.end()) parseVariables(*v);
    auto root = doc.find("root");
    if (root == doc.end()) fail("the tree needs a \"root\" node");
    parseNode(*root, "root");
    layOutBlock();
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw TreeError(a_.file_ + ": " + what); }
  // A node that fails before its task name is read still has an empty className, so the message
  // shows "()" and the id and path alone identify it.
  [[noreturn]] void failNode(const TreeNodePlan& n, const std::string& what) const {
    throw TreeError(a_.file_ + ": node " + std::to_string(n.id) + " (" + n.className + ") at " + n.path + ": " + what);
  }

  void parseVariables(const nlohmann::json& vars) {
    if (!vars.is_object()) fail("\"variables\" must be an object of name to declaration");
    // A plain nlohmann::json object iterates in key order, so variable indices follow the sorted
    // names and not their order in the file.
    for (auto it = vars.begin(); it != vars.end(); ++it) {
      const std::string where = a_.file_ + ": variable \"" + it.key() + "\"";
      const auto& d = it.value();
      if (!d.is_object() || !d.contains("type") || !d["type"].is_string())
        throw TreeError(where + ": expected {\"type\": ..., \"value\" or \"ref\": ...}");
      const std::string typeName = d["type"].get<std::string>();
      const auto* type = VariableTypes::find(typeName);
      if (!type) throw TreeError(where + ": unknown variable type \"" + typeName + "\"");
      TreeVariableDecl decl;
      decl.name = it.key();
      decl.type = type->type;
      for (auto k = d.begin(); k != d.end(); ++k)
        if (k.key() != "type" && k.key() != "value" && k.key() != "ref")
          throw TreeError(where + ": unknown key \"" + k.key() + "\"");
      // When both keys are present "ref" wins and "value" is not read. The variable is still made,
      // from null, because layOutBlock asks it for its storage size and alignment.
      if (d.contains("ref")) {
        decl.isRef = true;
        decl.ref = d["ref"];
        decl.initial = type->make(nullptr, where);
      } else {
        try {
          decl.initial = type->make(d.value("value", nlohmann::json()), where + ".value");
        } catch (const TreeError& e) {
          throw TreeError(std::string(e.what()));
        }
      }
      a_.variables_.push_back(std::move(decl));
    }
  }

  int parseNode(const nlohmann::json& j, const std::string& path) {
    // The id is taken before any child is parsed, which gives pre-order numbers: a root with
    // children A and C, where A has a child B, gets root 0, A 1, B 2, C 3.
    int id = static_cast<int>(a_.nodes_.size());
    a_.nodes_.emplace_back();
    {
      // This reference must not outlive the block: parsing the children appends to nodes_, which
      // can move its elements. The node is fetched again by id afterwards.
      TreeNodePlan& n = a_.nodes_.back();
      n.id = id;
      n.path = path;
      if (!j.is_object()) failNode(n, "expected a node object, found " + describe(j));
      auto t = j.find("task");
      if (t == j.end() || !t->is_string()) failNode(n, "the node needs a \"task\" class name");
      n.className = t->get<std::string>();
      for (auto k = j.begin(); k != j.end(); ++k)
        if (k.key() != "task" && k.key() != "fields" && k.key() != "children" && k.key() != "comment")
          failNode(n, "unknown key \"" + k.key() + "\"");
      const auto* entry = TaskRegistry::find(n.className);
      if (!entry) failNode(n, "unknown task \"" + n.className + "\"");
      n.kind = entry->kind;
      n.size = entry->size;
      n.align = entry->align;
      n.construct = entry->construct;
      if (auto f = j.find("fields"); f != j.end()) parseFields(n, *entry, *f);
    }
    std::vector<int> children;
    if (auto c = j.find("children"); c != j.end()) {
      if (!c->is_array()) failNode(a_.nodes_[id], "\"children\" must be an array");
      // Paths grow with the recursion, for example "root.children[1].children[0]".
      for (std::size_t i = 0; i < c->size(); ++i)
        children.push_back(parseNode((*c)[i], path + ".children[" + std::to_string(i) + "]"));
    }
    TreeNodePlan& n = a_.nodes_[id];
    // Only these two kinds restrict their children; a node of another kind may have any number,
    // including none.
    if (n.kind == TaskKind::Action && !children.empty()) failNode(n, "a task has no children");
    if (n.kind == TaskKind::Decorator && children.size() != 1)
      failNode(n, "a decorator needs exactly one child, found " + std::to_string(children.size()));
    n.children = std::move(children);
    return id;
  }

  // Sorts each field into one of three lists on the plan: globals, bindings to the tree's own
  // variables, or literals. Nothing is applied to a task here, as none exists yet; the stored
  // functions take the task as an argument.
  void parseFields(TreeNodePlan& n, const TaskRegistry::Entry& entry, const nlohmann::json& fields) {
    if (!fields.is_object()) failNode(n, "\"fields\" must be an object");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const FieldSpec* field = entry.findField(it.key());
      if (!field) failNode(n, "unknown field \"" + it.key() + "\"");
      const auto& v = it.value();
      // Only an object with exactly one key counts as a reference. {"var": "t"} names a variable,
      // while {"var": "t", "x": 1} has two keys and goes to the field's literal parser.
      const bool isVar = v.is_object() && v.size() == 1 && v.contains("var");
      const bool isGlobal = v.is_object() && v.size() == 1 && v.contains("global");
      if (isVar || isGlobal) {
        if (!field->shared) failNode(n, "field \"" + it.key() + "\" is not shared and takes only a literal");
        const auto& nameJ = isVar ? v["var"] : v["global"];
        if (!nameJ.is_string()) failNode(n, "field \"" + it.key() + "\": the variable name must be text");
        const std::string varName = nameJ.get<std::string>();
        if (isGlobal) {
          // A global needs no declaration in this tree, so the index lookup below is passed over.
          n.globals.push_back({GlobalVariables::slot(varName), field->bindGlobal});
          continue;
        }
        int index = a_.variableIndex(varName);
        if (index < 0) failNode(n, "field \"" + it.key() + "\" names no variable \"" + varName + "\"");
        const auto& decl = a_.variables_[index];
        // The types must be identical; no conversion is tried between a variable and a field.
        if (decl.type != field->valueType)
          failNode(n, "field \"" + it.key() + "\" wants a " + VariableTypes::nameOf(field->valueType) +
                          " variable, \"" + varName + "\" is a " + VariableTypes::nameOf(decl.type));
        n.bindings.push_back({index, field->bind});
        continue;
      }
      try {
        // The text passed here names only the field; the catch below lets failNode put the file,
        // node and path in front of it.
        n.literals.push_back(field->literal(v, "field \"" + it.key() + "\""));
      } catch (const TreeError& e) {
        failNode(n, e.what());
      }
    }
  }

  // Rounds n up to a multiple of a: alignUp(13, 8) is 20 / 8 * 8 = 16, and alignUp(16, 8) stays
  // 16. It divides by a, so an alignment of zero is not allowed.
  static std::size_t alignUp(std::size_t n, std::size_t a) { return (n + a - 1) / a * a; }

  // Assigns byte offsets only and allocates nothing. With 8-byte pointers, take two nodes and one
  // variable: the task list is at 0, the variable list at 16, and node 0 (40 bytes, align 8, one
  // child) at 24 with its child list at 64. Node 1 (24 bytes, align 8) follows at 72 with an empty
  // child list at 96. If node 1 is the first to bind the variable (12 bytes, align 4), that lands
  // at 96 and the block is 108 bytes.
  void layOutBlock() {
    auto& nodes = a_.nodes_;
    auto& decls = a_.variables_;
    auto& block = a_.block_;
    // The starting value nodes.size() is one past the last node and marks a variable that no node
    // binds; the final placeVariablesOf call picks those up.
    std::vector<std::size_t> firstUse(decls.size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
      for (const auto& b : nodes[i].bindings) firstUse[b.variable] = std::min(firstUse[b.variable], i);
    std::size_t size = 0;
    std::size_t align = alignof(Task*);
    block.tasksAt = size;
    size += nodes.size() * sizeof(Task*);
    block.variablesAt = size;
    size += decls.size() * sizeof(Variable*);
    auto placeVariablesOf = [&](std::size_t node) {
      for (std::size_t v = 0; v < decls.size(); ++v) {
        // A variable has a single firstUse value, so it is placed exactly once over all the calls.
        if (firstUse[v] != node) continue;
        const Variable& init = *decls[v].initial;
        size = alignUp(size, init.storageAlign());
        decls[v].at = size;
        size += init.storageSize();
        align = std::max(align, init.storageAlign());
      }
    };
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      auto& n = nodes[i];
      size = alignUp(size, n.align);
      n.at = size;
      size += n.size;
      // A leaf gets a childrenAt too, but its list takes no bytes.
      size = alignUp(size, alignof(Task*));
      n.childrenAt = size;
      size += n.children.size() * sizeof(Task*);
      align = std::max(align, n.align);
      placeVariablesOf(i);
    }
    placeVariablesOf(nodes.size());
    block.size = std::max<std::size_t>(size, 1);
    // The strictest alignment among the parts. The offsets are aligned relative to the start of
    // the block, so they hold only if the block itself starts at this alignment.
    block.align = align;
  }

  TreeAsset& a_;
};

// source serves only as the label in error messages and as file(); the map key comes from the
// document's "name".
std::shared_ptr<const TreeAsset> Trees::loadText(std::string_view text, std::string_view source) {
  registerBuiltinTasks();
  VariableTypes::registerBuiltins();
  auto asset = std::make_shared<TreeAsset>();
  asset->file_ = std::string(source);
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw TreeError(asset->file_ + ": not valid JSON: " + e.what());
  }
  TreeParser(*asset).parse(doc);
  // Replacing an entry drops only the map's reference, so whoever still holds the earlier asset
  // keeps it alive.
  store().trees[asset->name()] = asset;
  return asset;
}

std::shared_ptr<const TreeAsset> Trees::load(const std::filesystem::path& file) {
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TreeError(file.string() + ": cannot open the tree file");
  std::ostringstream ss;
  ss << in.rdbuf();
  return loadText(ss.str(), file.string());
}

// The count is of files, so two files with the same tree name count twice. A file that fails to
// load ends the call with its TreeError, and the trees loaded before it stay registered.
int Trees::loadFolder(const std::filesystem::path& folder) {
  // With an error_code, is_directory returns false instead of throwing, so a failed lookup is
  // reported as this TreeError as well.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) throw TreeError(folder.string() + ": no such tree folder");
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration order is unspecified. Sorting makes the result repeatable: where two files
  // share a tree name, the one with the later path wins.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) load(f);
  return static_cast<int>(files.size());
}

bool Trees::has(const std::string& name) { return store().trees.count(name) != 0; }

// An unknown name gives a null pointer, not an error.
std::shared_ptr<const TreeAsset> Trees::get(const std::string& name) {
  auto& t = store().trees;
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> Trees::names() {
  std::vector<std::string> out;
  for (const auto& [name, a] : store().trees) out.push_back(name);
  return out;
}

// Leaves the resolver in place.
void Trees::clear() { store().trees.clear(); }
void Trees::setResolver(Resolver resolver) { store().resolver = std::move(resolver); }
// Before setResolver is called this is an empty std::function, and calling that throws
// std::bad_function_call.
const Trees::Resolver& Trees::resolver() { return store().resolver; }

}  // namespace engine
