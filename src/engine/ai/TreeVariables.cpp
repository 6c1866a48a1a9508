/*
 * Keeps two process-wide tables: variable types, found by tree-file name or C++ type, and the
 * slots of global variables. Type lookups and registrations go through table(), which fills in the
 * built-ins on first use, so a game type registered under a built-in name replaces it. The same
 * step installs the vector parsers that parseValue() uses for variables and task fields alike.
 */
#include "engine/ai/TreeVariables.h"

#include <unordered_map>

#include "engine/kernel/GameObject.h"
#include "engine/values/Vector.h"

namespace engine {
namespace {

struct TypeTable {
  std::map<std::string, VariableTypes::Entry> byName;
  std::unordered_map<std::type_index, std::string> nameByType;
};

TypeTable& builtinsInto(TypeTable& t);

TypeTable& table() {
  static TypeTable t;
  static bool filled = false;
  if (!filled) {
    filled = true;
    builtinsInto(t);
  }
  return t;
}

// Writes straight into the given table, as going through put() would enter table() again during
// the first fill.
template <class T>
void addBuiltin(TypeTable& t, const std::string& name) {
  VariableTypes::Entry e;
  e.name = name;
  e.type = typeid(T);
  e.make = [](const nlohmann::json& j, const std::string& where) -> std::unique_ptr<Variable> {
    // A null literal means the type's default value, so a float declared with null starts at 0.
    if (j.is_null()) return std::make_unique<TypedVariable<T>>();
    return std::make_unique<TypedVariable<T>>(parseValue<T>(j, where));
  };
  t.nameByType.emplace(e.type, name);
  t.byName[name] = std::move(e);
}

// Both forms stop at the first bad element and leave out short, so the one size check below
// catches every error: [1, "a"] with n = 2 yields one number and throws. Extra object keys are
// ignored, and n must not exceed the three keys.
std::vector<float> numbers(const nlohmann::json& j, std::size_t n, const std::string& where) {
  std::vector<float> out;
  if (j.is_array() && j.size() == n) {
    for (const auto& e : j) {
      if (!e.is_number()) break;
      out.push_back(e.get<float>());
    }
  } else if (j.is_object()) {
    const char* keys[] = {"x", "y", "z"};
    for (std::size_t i = 0; i < n; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end() || !it->is_number()) break;
      out.push_back(it->get<float>());
    }
  }
  if (out.size() != n)
    throw TreeError(where + ": expected " + std::to_string(n) + " numbers as [x, y...] or {\"x\": ...}");
  return out;
}

// A reference to an object that is no longer alive reads the same as an empty one.
std::string objectText(const Handle<GameObject>& h) { return h.alive() ? h.get()->name() : "null"; }

void addObjectTypes() {
  // Object references have no literal form but null; scene references fill them.
  ValueTraits<Handle<GameObject>>::text = objectText;
  ValueTraits<std::vector<Handle<GameObject>>>::text = [](const std::vector<Handle<GameObject>>& list) {
    std::string s = "[";
    // A list of a live object named Tank and a dead one gives "[Tank, null]".
    for (std::size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + objectText(list[i]);
    return s + "]";
  };
  ValueTraits<Vec2>::parse = [](const nlohmann::json& j, const std::string& where) {
    auto v = numbers(j, 2, where);
    return Vec2{v[0], v[1]};
  };
  ValueTraits<Vec2>::text = [](const Vec2& v) {
    return "(" + json::generalNumber(v.x, 7) + ", " + json::generalNumber(v.y, 7) + ")";
  };
  ValueTraits<Vec3>::parse = [](const nlohmann::json& j, const std::string& where) {
    auto v = numbers(j, 3, where);
    return Vec3{v[0], v[1], v[2]};
  };
  ValueTraits<Vec3>::text = [](const Vec3& v) {
    return "(" + json::generalNumber(v.x, 7) + ", " + json::generalNumber(v.y, 7) + ", " + json::generalNumber(v.z, 7) +
           ")";
  };
}

TypeTable& builtinsInto(TypeTable& t) {
  addObjectTypes();
  addBuiltin<Handle<GameObject>>(t, "object");
  addBuiltin<std::vector<Handle<GameObject>>>(t, "objectList");
  addBuiltin<Vec2>(t, "vector2");
  addBuiltin<Vec3>(t, "vector3");
  addBuiltin<float>(t, "float");
  addBuiltin<int>(t, "int");
  addBuiltin<bool>(t, "bool");
  addBuiltin<std::string>(t, "string");
  return t;
}

std::map<std::string, std::shared_ptr<GlobalSlot>>& globals() {
  static std::map<std::string, std::shared_ptr<GlobalSlot>> g;
  return g;
}

}  // namespace

const std::string& Variable::typeName() const {
  // The returned reference is overwritten by the next typeName() call on the same thread, for
  // whichever variable; copy the text to keep it or to compare two names.
  static thread_local std::string name;
  name = VariableTypes::nameOf(type_);
  return name;
}

// Must have run, directly or through another lookup, before a vector literal is parsed, because
// parseValue() finds no vector parser until then.
void VariableTypes::registerBuiltins() { table(); }

void VariableTypes::put(Entry e) {
  auto& t = table();
  // The latest name wins for a type registered under two names, while the earlier name still finds
  // its own entry.
  t.nameByType[e.type] = e.name;
  t.byName[e.name] = std::move(e);
}

const VariableTypes::Entry* VariableTypes::find(const std::string& name) {
  auto& t = table();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : &it->second;
}

const VariableTypes::Entry* VariableTypes::find(std::type_index type) {
  auto& t = table();
  auto it = t.nameByType.find(type);
  return it == t.nameByType.end() ? nullptr : find(it->second);
}

std::string VariableTypes::nameOf(std::type_index type) {
  auto& t = table();
  auto it = t.nameByType.find(type);
  return it == t.nameByType.end() ? std::string(type.name()) : it->second;
}

// Never returns null: the first request for a name creates an empty slot, so a field can be bound
// before anything is published.
std::shared_ptr<GlobalSlot> GlobalVariables::slot(const std::string& name) {
  auto& g = globals();
  auto& s = g[name];
  if (!s) {
    s = std::make_shared<GlobalSlot>();
    s->name = name;
  }
  return s;
}

void GlobalVariables::clear() {
  // Slots stay (trees hold them); only the published objects go.
  for (auto& [name, s] : globals()) s->var.reset();
}

}  // namespace engine
