/*
 * Maps variable type names and C++ types to factories, and hands out global variables by name.
 * Both registries are function-local statics built on first use, so a registration during static
 * initialization already finds its table. Lookup by type goes through the type's name to the same
 * entry that lookup by name returns.
 */
#include "TreeVariables.h"

#include <unordered_map>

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

template <class T>
void addBuiltin(TypeTable& t, const std::string& name) {
  VariableTypes::Entry e;
  e.name = name;
  e.type = typeid(T);
  // JSON null gives a value-initialized variable (0, false, empty string); anything else is
  // parsed, with `where` passed along.
  e.make = [](const nlohmann::json& j, const std::string& where) -> std::unique_ptr<Variable> {
    if (j.is_null()) return std::make_unique<TypedVariable<T>>();
    return std::make_unique<TypedVariable<T>>(parseValue<T>(j, where));
  };
  t.nameByType.emplace(e.type, name);
  t.byName[name] = std::move(e);
}

TypeTable& builtinsInto(TypeTable& t) {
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
  // One buffer per thread: the reference holds its text only until the next call on that thread,
  // for whichever variable.
  static thread_local std::string name;
  name = VariableTypes::nameOf(type_);
  return name;
}

void VariableTypes::put(Entry e) {
  auto& t = table();
  t.nameByType[e.type] = e.name;
  // std::move is only a cast here, so e.name is still intact as the key. A repeated name replaces
  // the entry in place, and pointers from find then see the new one.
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

std::shared_ptr<GlobalSlot> GlobalVariables::slot(const std::string& name) {
  auto& g = globals();
  // An unknown name inserts a null pointer, filled below, so later callers share one slot even
  // before anything is published.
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
