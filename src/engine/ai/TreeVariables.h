// Shared variables of behaviour trees: typed named values that tasks bind their fields to, the registry of
// variable types (built-in and game-registered), literal parsing for task fields, and process-wide globals.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/values/Json.h"

namespace engine {

// A bad tree file, task or binding; the text names the file and the node.
class TreeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Variable {
 public:
  explicit Variable(std::type_index type) : type_(type) {}
  virtual ~Variable() = default;
  std::type_index type() const { return type_; }
  const std::string& typeName() const;
  // The value as text: "null" for an empty reference, the value's own text otherwise.
  virtual std::string text() const = 0;
  virtual std::unique_ptr<Variable> clone() const = 0;
  // A copy made in place, in storage of storageSize() bytes aligned to storageAlign() (a tree's block).
  virtual Variable* cloneAt(void* where) const = 0;
  virtual std::size_t storageSize() const = 0;
  virtual std::size_t storageAlign() const = 0;
  // Copies the value of a variable of the same type (used to restore authored values in place).
  virtual void assign(const Variable& other) = 0;

 private:
  std::type_index type_;
};

template <class T>
class TypedVariable final : public Variable {
 public:
  TypedVariable() : Variable(typeid(T)) {}
  explicit TypedVariable(T v) : Variable(typeid(T)), value(std::move(v)) {}
  std::string text() const override;
  std::unique_ptr<Variable> clone() const override { return std::make_unique<TypedVariable<T>>(value); }
  Variable* cloneAt(void* where) const override { return new (where) TypedVariable<T>(value); }
  std::size_t storageSize() const override { return sizeof(TypedVariable<T>); }
  std::size_t storageAlign() const override { return alignof(TypedVariable<T>); }
  void assign(const Variable& other) override { value = static_cast<const TypedVariable<T>&>(other).value; }
  T value{};
};

// Per-type text form and literal parser; a type without a registered parser is read by the JSON mapping.
template <class T>
struct ValueTraits {
  static inline std::function<T(const nlohmann::json&, const std::string& where)> parse;
  static inline std::function<std::string(const T&)> text;
};

namespace detail {

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <class T>
constexpr bool jsonReadable() {
  if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>)
    return true;
  else if constexpr (IsStdVector<T>::value)
    return jsonReadable<typename T::value_type>();
  else
    return json::detail::Record<T>;
}

template <class T>
std::string defaultText(const T& v) {
  if constexpr (std::is_same_v<T, std::string>)
    return v;
  else if constexpr (std::is_same_v<T, bool>)
    return v ? "True" : "False";
  else if constexpr (std::is_floating_point_v<T>)
    return json::generalNumber(v, std::is_same_v<T, float> ? 7 : 15);
  else if constexpr (std::is_integral_v<T>)
    return std::to_string(v);
  else if constexpr (std::is_enum_v<T>)
    return std::to_string(static_cast<long long>(v));
  else
    return "?";
}

}  // namespace detail

// Reads a task-field or variable literal of type T. Throws TreeError with `where` in the text.
template <class T>
T parseValue(const nlohmann::json& j, const std::string& where) {
  if (ValueTraits<T>::parse) return ValueTraits<T>::parse(j, where);
  if constexpr (detail::jsonReadable<T>()) {
    T out{};
    try {
      json::detail::read(j, out, where);
    } catch (const json::Error& e) {
      throw TreeError(e.what());
    }
    return out;
  } else {
    if (j.is_null()) return T{};
    throw TreeError(where + ": this type has no literal form (bind it to a variable or a scene reference)");
  }
}

template <class T>
std::string TypedVariable<T>::text() const {
  if (ValueTraits<T>::text) return ValueTraits<T>::text(value);
  return detail::defaultText(value);
}

// Variable types by the name tree files use ("float", "int", "bool", "string", "object", "objectList",
// "vector2", "vector3" and whatever the game registers, e.g. "SharedSoldierControl").
class VariableTypes {
 public:
  struct Entry {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Variable>(const nlohmann::json& literal, const std::string& where)> make;
  };

  // Registering a name again replaces it (a second scene load refills the table, never duplicates it).
  template <class T>
  static void add(const std::string& name) {
    Entry e;
    e.name = name;
    e.type = typeid(T);
    e.make = [](const nlohmann::json& j, const std::string& where) -> std::unique_ptr<Variable> {
      if (j.is_null()) return std::make_unique<TypedVariable<T>>();
      return std::make_unique<TypedVariable<T>>(parseValue<T>(j, where));
    };
    put(std::move(e));
  }

  static const Entry* find(const std::string& name);
  static const Entry* find(std::type_index type);
  // The type's tree-file name, or its C++ name when it was never registered.
  static std::string nameOf(std::type_index type);
  // Fills the built-in types and their literal parsers (vectors); done before any tree is parsed.
  static void registerBuiltins();

 private:
  static void put(Entry e);
};

// Shared storage of a global variable: tasks bound to a global name read whatever was last published.
struct GlobalSlot {
  std::string name;
  std::shared_ptr<Variable> var;
};

class GlobalVariables {
 public:
  // Publishing a name again replaces the object; bound tasks see the new one from then on.
  template <class T>
  static void set(const std::string& name, T value) {
    slot(name)->var = std::make_shared<TypedVariable<T>>(std::move(value));
  }
  // Null when nothing of type T was published under the name.
  template <class T>
  static const T* get(const std::string& name) {
    auto s = slot(name);
    if (!s->var || s->var->type() != typeid(T)) return nullptr;
    return &static_cast<TypedVariable<T>&>(*s->var).value;
  }
  static std::shared_ptr<GlobalSlot> slot(const std::string& name);
  static void clear();
};

// A task field that holds a literal or is bound to a tree variable or a global variable. Writes go to the
// bound variable, so tasks pass values to later tasks through it. A binding refers to the variable, the slot and
// the name without owning them: the tree that binds its tasks outlives them, keeps its variables and its asset
// (whose declarations hold the names), and global slots live as long as the process.
template <class T>
class Shared {
 public:
  Shared() = default;
  Shared(T v) : local_(std::move(v)) {}  // NOLINT: a literal default reads naturally in a task's declaration

  const T& get() const {
    if (var_) return var_->value;
    if (global_) {
      if (global_->var && global_->var->type() == typeid(T))
        return static_cast<const TypedVariable<T>&>(*global_->var).value;
      static const T empty{};
      return empty;
    }
    return local_;
  }
  T& ref() {
    if (var_) return var_->value;
    if (global_) {
      if (!global_->var || global_->var->type() != typeid(T)) global_->var = std::make_shared<TypedVariable<T>>();
      return static_cast<TypedVariable<T>&>(*global_->var).value;
    }
    return local_;
  }
  void set(T v) { ref() = std::move(v); }
  Shared& operator=(T v) {
    set(std::move(v));
    return *this;
  }
  const T& operator*() const { return get(); }
  const T* operator->() const { return &get(); }

  bool isBound() const { return var_ || global_; }
  const std::string& boundName() const { return name_ ? *name_ : noName(); }
  std::string text() const {
    if (ValueTraits<T>::text) return ValueTraits<T>::text(get());
    return detail::defaultText(get());
  }

  void bind(TypedVariable<T>& var, const std::string& name) {
    var_ = &var;
    global_ = nullptr;
    name_ = &name;
  }
  void bind(TypedVariable<T>&, std::string&&) = delete;  // the name is kept by reference
  void bindGlobal(GlobalSlot& slot) {
    var_ = nullptr;
    global_ = &slot;
    name_ = &slot.name;
  }

 private:
  static const std::string& noName() {
    static const std::string none;
    return none;
  }

  T local_{};
  TypedVariable<T>* var_ = nullptr;
  GlobalSlot* global_ = nullptr;
  const std::string* name_ = nullptr;
};

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<Shared<T>> : std::true_type {
  using value_type = T;
};

}  // namespace engine
