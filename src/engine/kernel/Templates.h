// Object templates: builder functions registered by resource path ("Prefabs/Tips"), and instantiate, which
// builds a template afresh or deep-clones an existing object with its current state. Created hooks of the new
// tree run at once, after the whole tree exists.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Component;

// Builds one object tree under parent and returns its root.
using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;

// A registered template, as the game keeps a loaded prefab.
struct Template {
  std::string path;
};

class Templates {
 public:
  static void add(std::string path, TemplateBuilder builder);
  static bool has(std::string_view path);
  // None when nothing is registered under path.
  static std::optional<Template> find(std::string_view path);
};

// Maps objects and components of a cloned tree to their copies; anything outside the tree maps to itself.
class CloneMap {
 public:
  template <class T>
  T* remap(T* p) const {
    if constexpr (std::is_base_of_v<GameObject, T>) {
      auto it = objects_.find(p);
      return it == objects_.end() ? p : static_cast<T*>(it->second);
    } else {
      auto it = components_.find(p);
      return it == components_.end() ? p : static_cast<T*>(it->second);
    }
  }

 private:
  friend struct RuntimeAccess;
  std::map<const GameObject*, GameObject*> objects_;
  std::map<const Component*, Component*> components_;
};

// nullptr (and a logged error) for an unknown path.
GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
GameObject* instantiate(const Template& t, GameObject* parent = nullptr);
// Clone of original, named "<name>(Clone)", with the same local transform and active flags.
GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace engine
