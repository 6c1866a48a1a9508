// Objects of the scene tree: name, tag, active flag, parent and ordered children, transform and components.
// Objects are owned by the runtime; keep references across frames as Handle<GameObject>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/SlabPool.h"
#include "engine/kernel/Transform.h"

namespace engine {

namespace detail {
// dynamic_cast<T*> of a component, remembered per dynamic type (and thread): a failed dynamic_cast compares type
// names along the class graph, and lookups of components make many. Where T lies in an object is fixed by the
// object's dynamic type, so the cast found once holds for every component of that type.
template <class T>
struct ComponentCasts {
  static constexpr std::ptrdiff_t None = PTRDIFF_MIN;
  static constexpr std::size_t Slots = 64;
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = None;
  };
  static inline thread_local Slot slots[Slots];
};

template <class T>
T* componentCast(Component* c) {
  using Casts = ComponentCasts<T>;
  const std::type_info* type = &typeid(*c);
  auto& slot = Casts::slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % Casts::Slots];
  if (slot.type != type) {
    T* t = dynamic_cast<T*>(c);
    slot = {type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : Casts::None};
    return t;
  }
  return slot.offset == Casts::None ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
}
}  // namespace detail

class GameObject {
 public:
  struct Key {  // only the engine makes objects; use GameObject::create
   private:
    friend class GameObject;
    Key() = default;
  };
  GameObject(Key, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // From the kernel's slab pools, like components: the objects made together (and their transforms) lie
  // together.
  static void* operator new(std::size_t size) {
    return detail::kernelNew(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__, detail::objectLane);
  }
  static void* operator new(std::size_t size, std::align_val_t align) {
    return detail::kernelNew(size, std::size_t(align), detail::objectLane);
  }
  static void operator delete(void* p, std::size_t size) noexcept {
    detail::kernelDelete(p, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  }
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    detail::kernelDelete(p, size, std::size_t(align));
  }

  // A new object in the active scene (or under parent). Its components' created hooks run as they are added,
  // unless a BuildScope is open.
  static GameObject* create(std::string name = "GameObject", GameObject* parent = nullptr);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  // Layer number 0..31 for masks (sight lines, hit tests); 0 by default.
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  void setActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;

  GameObject* parent() const { return parent_; }
  GameObject* root();
  // keepWorld: the world position stays and the local one changes. nullptr makes it a root of its scene.
  void setParent(GameObject* parent, bool keepWorld = true);
  bool isChildOf(const GameObject* ancestor) const;  // true for itself, as the game expects
  int childCount() const { return int(children_.size()); }
  GameObject* child(int i) const;  // nullptr when out of range
  int siblingIndex() const;
  void setSiblingIndex(int i);
  void setAsLastSibling();
  void setAsFirstSibling();
  // Relative path "a/b/c" below this object, inactive ones included; nullptr when absent.
  GameObject* find(std::string_view path) const;

  // "Root/a/b": the first segment names a root object of any loaded scene. Active objects only, unless asked.
  static GameObject* findGlobal(std::string_view path, bool includeInactive = false);
  // Active objects only, in update order.
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findAllWithTag(std::string_view tag);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const Lifetime& lifetime() const { return life_; }
  // Destroy requested; the object lives until the end of the frame.
  bool isDestroying() const { return destroyQueued_ || tearing_; }
  // Name of the scene the object's root belongs to.
  const std::string& sceneName() const;

  template <class T, class... A>
  T* addComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
      cloner = [](const Component& from) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(from));
      };
    }
    attach(std::move(c), cloner);
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = detail::componentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = detail::componentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Self included, pre-order; objects inactive in the hierarchy are skipped unless asked.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    auto all = getComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  // Self first, then up the parents.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  int componentCount() const { return int(components_.size()); }
  Component* component(int i) const { return i >= 0 && i < componentCount() ? components_[i].get() : nullptr; }

 private:
  friend class Runtime;
  friend struct RuntimeAccess;
  friend class Transform;
  friend class Component;

  void attach(std::unique_ptr<Component> c, Component::Cloner cloner);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = detail::componentCast<T>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool cachedActive_ = false;  // activeInHierarchy as last synchronised with the hooks
  bool lasting_ = false;       // kept across scene loads (roots only)
  bool destroyQueued_ = false;
  bool tearing_ = false;
  // Marks of the kernel's passes over many objects, set and cleared within one pass.
  bool batchFresh_ = false;     // made in the build batch being closed
  bool batchPlaced_ = false;    // given its place in the update order by that close
  bool doomed_ = false;         // torn down by the destroy pass that is choosing the tops to free
  bool freeing_ = false;        // freed by the destroy pass that runs
  bool freedTop_ = false;       // the top of a tree that pass frees, taken out of its parent's list
  std::string scene_;           // for roots
  std::uint64_t orderKey_ = 0;  // grows along the runtime's update order
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // A position read or write touches the parent link and the local values: one cache line.
  alignas(64) GameObject* parent_ = nullptr;
  Transform transform_{this};
  Lifetime life_;
};

// Deferred to the end of the frame (phase 9); with a delay, the first frame at or after it. Children go too.
void destroy(GameObject* obj, double delay = 0);
void destroy(Component* c, double delay = 0);

// While one is open, created hooks of new components wait; when the outermost closes they run in pre-order of
// the new objects. Scene builders and template instantiation run inside one.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope() noexcept(false);
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

inline Transform& Component::transform() const { return owner_->transform(); }

template <class T>
T* Component::getComponent() const {
  return owner_ ? owner_->getComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::getComponents() const {
  return owner_ ? owner_->getComponents<T>() : std::vector<T*>{};
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
  return owner_ ? owner_->getComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->getComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::getComponentInParent() const {
  return owner_ ? owner_->getComponentInParent<T>() : nullptr;
}

}  // namespace engine
