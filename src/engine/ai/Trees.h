// Behaviour-tree assets: JSON files under assets/trees/ parsed once into plans that every BehaviorTree
// component instantiates. Errors name the file and the node.
//
//   {"name": "S1Room1", "options": {"restartWhenComplete": false},
//    "variables": {"t": {"type": "float", "value": 0.5}, "room": {"type": "SharedRoomBase", "ref": {"buildId": 3}}},
//    "root": {"task": "Sequence", "children": [
//      {"task": "Log", "fields": {"text": "A"}},
//      {"task": "Wait", "fields": {"waitTime": {"var": "t"}}},
//      {"task": "SetClickRegion", "fields": {"Target": {"global": "room1"}}}]}}
//
// Nodes are numbered in pre-order, root 0. A field value is a literal, {"var": name} or {"global": name}.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ai/Task.h"
#include "engine/ai/TreeVariables.h"

namespace engine {

class GameObject;

struct TreeVariableDecl {
  std::string name;
  std::type_index type{typeid(void)};
  std::unique_ptr<Variable> initial;  // the literal value (a default value for a scene reference)
  nlohmann::json ref;                 // a scene reference, resolved by the game's resolver when enabled
  bool isRef = false;
  std::size_t at = 0;  // its place in a tree's block
};

struct TreeNodePlan {
  int id = 0;
  std::string className;
  std::string path;  // JSON path of the node in its file, for messages
  TaskKind kind = TaskKind::Action;
  std::size_t size = 0;  // the class's storage and its construction in place (TaskRegistry::Entry)
  std::size_t align = 0;
  Task* (*construct)(void* where) = nullptr;
  std::vector<std::function<void(Task&)>> literals;
  struct Binding {
    int variable = -1;
    std::function<void(Task&, Variable&, const std::string&)> bind;
  };
  std::vector<Binding> bindings;
  struct GlobalBinding {
    std::shared_ptr<GlobalSlot> slot;  // slots live as long as the process: found once, at load
    std::function<void(Task&, GlobalSlot&)> bind;
  };
  std::vector<GlobalBinding> globals;
  std::vector<int> children;
  // The places of the task and of its child list in a tree's block.
  std::size_t at = 0;
  std::size_t childrenAt = 0;
};

// The single block a tree instance allocates: the list of its tasks (node order), the list of its variables
// (declaration order), then each task followed by its child list and the variables it is the first to bind (the
// variables nobody binds come last), so that a task and what it reads lie together. Fixed by the asset.
struct TreeBlockLayout {
  std::size_t size = 0;
  std::size_t align = 0;
  std::size_t tasksAt = 0;
  std::size_t variablesAt = 0;
};

class TreeAsset {
 public:
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  bool restartWhenComplete() const { return restartWhenComplete_; }
  const std::vector<TreeVariableDecl>& variables() const { return variables_; }
  const std::vector<TreeNodePlan>& nodes() const { return nodes_; }
  const TreeBlockLayout& blockLayout() const { return block_; }
  int variableIndex(const std::string& name) const;
  // "<file>: node <id> (<class>)" for messages about a node at run time.
  std::string describeNode(int id) const;

 private:
  friend class Trees;
  friend class TreeParser;
  std::string name_;
  std::string file_;
  bool restartWhenComplete_ = false;
  std::vector<TreeVariableDecl> variables_;
  std::vector<TreeNodePlan> nodes_;
  TreeBlockLayout block_;
};

class TreeParser;

class Trees {
 public:
  // Fills a scene-reference variable for the tree's owner; false when nothing matches.
  using Resolver = std::function<bool(Variable& target, const nlohmann::json& ref, GameObject* owner)>;

  // Parses a tree file and registers it under its name (a later load of the same name replaces it).
  // Throws TreeError naming the file and the node.
  static std::shared_ptr<const TreeAsset> load(const std::filesystem::path& file);
  static std::shared_ptr<const TreeAsset> loadText(std::string_view text, std::string_view source);
  // Every *.json under a folder, in name order; returns how many were loaded.
  static int loadFolder(const std::filesystem::path& folder);
  static bool has(const std::string& name);
  static std::shared_ptr<const TreeAsset> get(const std::string& name);
  static std::vector<std::string> names();
  static void clear();

  static void setResolver(Resolver resolver);
  static const Resolver& resolver();
};

}  // namespace engine
