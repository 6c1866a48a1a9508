// Object templates: builder functions registered by resource path ("Prefabs/Tips"), and instantiate, which
// builds a template afresh or deep-clones an existing object with its current state. Created hooks of the new
// tree run at once, after the whole tree exists.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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
      GameObject* to = find(objects_, static_cast<const GameObject*>(p));
      return to ? static_cast<T*>(to) : p;
    } else {
      Component* to = find(components_, static_cast<const Component*>(p));
      return to ? static_cast<T*>(to) : p;
    }
  }

 private:
  friend struct RuntimeAccess;
  // Filled in clone order, then sorted by the original once the tree is copied (before the first remap).
  template <class K, class V>
  static V* find(const std::vector<std::pair<const K*, V*>>& list, const K* key) {
    auto it = std::lower_bound(list.begin(), list.end(), key, [](const auto& e, const K* k) { return e.first < k; });
    return it != list.end() && it->first == key ? it->second : nullptr;
  }
  void sort() {
    auto byOriginal = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(objects_.begin(), objects_.end(), byOriginal);
    std::sort(components_.begin(), components_.end(), byOriginal);
  }
  std::vector<std::pair<const GameObject*, GameObject*>> objects_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

// nullptr (and a logged error) for an unknown path.
GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
GameObject* instantiate(const Template& t, GameObject* parent = nullptr);
// Clone of original, named "<name>(Clone)", with the same local transform and active flags.
GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace engine
