// The academy's geometry (assets/layout/Game_0.json): a tree of named nodes mirroring the object paths the scene
// code builds ("Academy/Rooms/Room_1/Queue_1"), each with a local position and, where needed, a tap-collider size,
// flips, an id and a waypoint list. The code asks for nodes by path; Finish() reports every path asked for and not
// found as an error and every node nobody read as a warning.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/Vector.h"

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LayoutNode {
  std::string name;
  std::string path;  // from the root, "Academy/Rooms/Room_1"
  engine::Vec2 pos{};
  std::optional<engine::Vec2> size;
  int flipX = 0, flipY = 0;
  int id = 0;
  std::vector<engine::Vec2> points;
  std::vector<LayoutNode> children;
  mutable bool read = false;

  const LayoutNode* child(std::string_view childName) const;
};

class AcademyLayout {
 public:
  // Parses layout text; a malformed file raises LayoutError naming `file` and the JSON path of the fault.
  static AcademyLayout Parse(std::string_view text, const std::string& file);
  // Reads the resource ("layout/Game_0"); a missing file raises LayoutError naming it.
  static AcademyLayout Load(std::string_view resourcePath = "layout/Game_0");

  // The node at `path`; a miss is recorded for the report and gives null.
  const LayoutNode* Require(std::string_view path);
  // The node at `path` or null; a miss is not a fault.
  const LayoutNode* Optional(std::string_view path);
  // A child of a node the caller holds, required or optional, by the same rules.
  const LayoutNode* Require(const LayoutNode& parent, std::string_view childName);
  const LayoutNode* Optional(const LayoutNode& parent, std::string_view childName);
  // The children of `parent` whose names start with `prefix`, in file order, each marked read.
  std::vector<const LayoutNode*> ChildrenWithPrefix(const LayoutNode& parent, std::string_view prefix);

  struct Report {
    std::vector<std::string> missing;  // asked for, not found
    std::vector<std::string> unread;   // found, nobody asked
  };
  // Logs one error per missing path and one warning per unread node, naming the file.
  Report Finish() const;
  const std::string& File() const { return file_; }

 private:
  const LayoutNode* Find(std::string_view path) const;
  std::string file_;
  std::vector<LayoutNode> roots_;
  std::vector<std::string> missing_;
};
