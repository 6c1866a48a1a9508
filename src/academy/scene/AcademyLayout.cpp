/*
 * Turns layout JSON into a tree of named nodes and keeps score of what is looked up in it. Load
 * reads the text and hands it to Parse, which builds the nodes through the recursive ReadNode and
 * stops at the first fault with a LayoutError. After that only the bookkeeping changes: lookups
 * that hit set the read flags, and the Require forms add misses to missing_. Finish turns both
 * into the report, so it belongs after the last lookup.
 */
#include "academy/scene/AcademyLayout.h"

#include <nlohmann/json.hpp>

#include "engine/kernel/Log.h"
#include "engine/store/Resources.h"

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw LayoutError(file + ": " + where + ": " + what);
}

engine::Vec2 ReadVec(const json& j, const std::string& file, const std::string& where) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) Fail(file, where, "expected [x, y]");
  return {j[0].get<float>(), j[1].get<float>()};
}

// A number written with a fraction, even 1.0, is refused, since the JSON library stores it as
// floating point.
int ReadInt(const json& j, const std::string& file, const std::string& where) {
  if (!j.is_number_integer()) Fail(file, where, "expected an integer");
  return j.get<int>();
}

// Reads one node and, by calling itself, everything below it. The path is put together before the
// fields are walked, because the children need it as their parent path: "Room_1" under
// "Academy/Rooms" becomes "Academy/Rooms/Room_1".
LayoutNode ReadNode(const json& j, const std::string& parentPath, const std::string& file, const std::string& where) {
  if (!j.is_object()) Fail(file, where, "expected a node object");
  LayoutNode n;
  auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
    Fail(file, where + ".name", "expected a non-empty text");
  n.name = name->get<std::string>();
  // A slash separates the names in a path, so Find could not reach a node with one in its name.
  if (n.name.find('/') != std::string::npos) Fail(file, where + ".name", "a name holds no '/'");
  n.path = parentPath.empty() ? n.name : parentPath + "/" + n.name;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    std::string at = where + "." + key;
    if (key == "name") continue;
    if (key == "pos")
      n.pos = ReadVec(*it, file, at);
    else if (key == "size")
      n.size = ReadVec(*it, file, at);
    else if (key == "flipX")
      n.flipX = ReadInt(*it, file, at);
    else if (key == "flipY")
      n.flipY = ReadInt(*it, file, at);
    else if (key == "id")
      n.id = ReadInt(*it, file, at);
    else if (key == "points") {
      if (!it->is_array()) Fail(file, at, "expected a list of points");
      for (std::size_t i = 0; i < it->size(); ++i)
        n.points.push_back(ReadVec((*it)[i], file, at + "[" + std::to_string(i) + "]"));
    } else if (key == "children") {
      if (!it->is_array()) Fail(file, at, "expected a list of nodes");
      for (std::size_t i = 0; i < it->size(); ++i) {
        n.children.push_back(ReadNode((*it)[i], n.path, file, at + "[" + std::to_string(i) + "]"));
        // Compares the newest child with those before it; lookup goes by name, so siblings must
        // differ.
        for (std::size_t k = 0; k + 1 < n.children.size(); ++k)
          if (n.children[k].name == n.children.back().name)
            Fail(file, at + "[" + std::to_string(i) + "]", "a second node named \"" + n.children.back().name + "\"");
      }
    } else {
      Fail(file, at, "unknown field");
    }
  }
  return n;
}

void CollectUnread(const LayoutNode& n, std::vector<std::string>& out) {
  if (!n.read) {
    out.push_back(n.path);
    return;  // its children go unread with it
  }
  for (auto& c : n.children) CollectUnread(c, out);
}

}  // namespace

const LayoutNode* LayoutNode::child(std::string_view childName) const {
  for (auto& c : children)
    if (c.name == childName) return &c;
  return nullptr;
}

AcademyLayout AcademyLayout::Parse(std::string_view text, const std::string& file) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    // Parser errors become LayoutErrors, so a caller has one exception type to catch for malformed
    // text.
    Fail(file, "$", e.what());
  }
  if (!j.is_object()) Fail(file, "$", "expected an object");
  AcademyLayout layout;
  layout.file_ = file;
  auto nodes = j.find("nodes");
  if (nodes == j.end() || !nodes->is_array()) Fail(file, "$.nodes", "expected a list of nodes");
  for (std::size_t i = 0; i < nodes->size(); ++i)
    layout.roots_.push_back(ReadNode((*nodes)[i], "", file, "$.nodes[" + std::to_string(i) + "]"));
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "nodes" && it.key() != "name" && it.key() != "doc") Fail(file, "$." + it.key(), "unknown field");
  return layout;
}

AcademyLayout AcademyLayout::Load(std::string_view resourcePath) {
  std::string file = std::string(resourcePath) + ".json";
  auto text = engine::Resources::loadText(resourcePath);
  if (!text) throw LayoutError(file + " not found");
  return Parse(*text, file);
}

// Walks down one level per name: for "Academy/Rooms" it finds "Academy" among the roots, then
// "Rooms" among its children, and returns that once the rest of the path is empty. A name missing
// on the way gives null, as does an empty path. It marks nothing, leaving that to Optional.
const LayoutNode* AcademyLayout::Find(std::string_view path) const {
  const LayoutNode* at = nullptr;
  const std::vector<LayoutNode>* level = &roots_;
  while (!path.empty()) {
    auto cut = path.find('/');
    std::string_view part = path.substr(0, cut);
    at = nullptr;
    for (auto& n : *level)
      if (n.name == part) at = &n;
    if (!at) return nullptr;
    level = &at->children;
    path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
  }
  return at;
}

const LayoutNode* AcademyLayout::Optional(std::string_view path) {
  const LayoutNode* n = Find(path);
  // Asking for a node reads its ancestors too: they were walked to get there.
  for (std::string_view p = path; n && !p.empty();) {
    if (auto* a = Find(p)) a->read = true;
    auto cut = p.rfind('/');
    p = cut == std::string_view::npos ? std::string_view() : p.substr(0, cut);
  }
  return n;
}

const LayoutNode* AcademyLayout::Require(std::string_view path) {
  const LayoutNode* n = Optional(path);
  // Asking twice for the same missing node records it twice.
  if (!n) missing_.emplace_back(path);
  return n;
}

// Marks the child alone. The parent must be marked already, or Finish lists the parent as unread
// and does not look at the child.
const LayoutNode* AcademyLayout::Optional(const LayoutNode& parent, std::string_view childName) {
  const LayoutNode* n = parent.child(childName);
  if (n) n->read = true;
  return n;
}

const LayoutNode* AcademyLayout::Require(const LayoutNode& parent, std::string_view childName) {
  const LayoutNode* n = Optional(parent, childName);
  if (!n) missing_.push_back(parent.path + "/" + std::string(childName));
  return n;
}

// The pointers lead into the parent's own children, so they hold only while the layout lives.
std::vector<const LayoutNode*> AcademyLayout::ChildrenWithPrefix(const LayoutNode& parent, std::string_view prefix) {
  std::vector<const LayoutNode*> out;
  for (auto& c : parent.children)
    if (c.name.starts_with(prefix)) {
      c.read = true;
      out.push_back(&c);
    }
  return out;
}

// Both lists stay in the object, so a second call would log the same lines again.
AcademyLayout::Report AcademyLayout::Finish() const {
  Report r;
  r.missing = missing_;
  for (auto& n : roots_) CollectUnread(n, r.unread);
  for (auto& m : r.missing) engine::Log::error(file_ + ": no node " + m);
  for (auto& u : r.unread) engine::Log::warning(file_ + ": nobody reads " + u);
  return r;
}
