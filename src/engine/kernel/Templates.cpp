/*
 * Keeps template builders in a table keyed by path, and makes object trees either by running a
 * builder or by copying a live tree. A clone goes in two phases: cloneTree copies objects and
 * components top down while noting each original with its copy, then every copied component is
 * handed the finished map. The map must be complete and sorted before the second phase, because
 * remap looks pointers up by binary search.
 */
#include "engine/kernel/Templates.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/RuntimeInternal.h"
#include "engine/kernel/SlabPool.h"

namespace engine {

void Templates::add(std::string path, TemplateBuilder builder) {
  // A second add under the same path replaces the earlier builder.
  RuntimeAccess::im().templates[std::move(path)] = std::move(builder);
}

bool Templates::has(std::string_view path) {
  auto& t = RuntimeAccess::im().templates;
  return t.find(path) != t.end();
}

std::optional<Template> Templates::find(std::string_view path) {
  if (!has(path)) return std::nullopt;
  // Only the path is kept, so each instantiate looks the builder up again and sees a later
  // replacement.
  return Template{std::string(path)};
}

GameObject* instantiate(std::string_view templatePath, GameObject* parent) {
  auto& t = RuntimeAccess::im().templates;
  auto it = t.find(templatePath);
  if (it == t.end()) {
    Log::error("instantiate: no template at '" + std::string(templatePath) + "'");
    return nullptr;
  }
  // Runs a copy, so the function stays alive even if the builder replaces its own entry in the
  // table.
  TemplateBuilder builder = it->second;
  BuildScope scope;
  return builder(parent);
}

GameObject* instantiate(const Template& t, GameObject* parent) { return instantiate(t.path, parent); }

GameObject* instantiate(const GameObject& original, GameObject* parent) {
  // Sized for the whole tree at once: a soldier is a dozen objects and some thirty components.
  std::size_t objects = 0, components = 0;
  auto count = [&](auto& self, const GameObject& o) -> void {
    ++objects;
    components += std::size_t(o.componentCount());
    for (int i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  count(count, original);
  std::vector<Component*> made;
  made.reserve(components);
  CloneMap map;
  RuntimeAccess::reserveCloneMap(map, objects, components);
  GameObject* copy = nullptr;
  {
    BuildScope scope;
    copy = RuntimeAccess::cloneTree(original, parent, map, made, true);
    // Waits for the whole tree, so that a component can refer to an object copied after it.
    RuntimeAccess::sortCloneMap(map);
    for (auto* c : made) RuntimeAccess::cloned(c, map);
  }
  return copy;
}

GameObject* RuntimeAccess::cloneTree(const GameObject& o, GameObject* parent, CloneMap& map,
                                     std::vector<Component*>& made, bool top) {
  GameObject* n = nullptr;
  if (top) {
    // The top of a clone is what usually moves (a soldier, an effect): it lies among the other tops.
    struct Lane {
      // The lane is a thread-wide setting; the destructor puts it back to 0 even if create throws,
      // so children are not made among the tops.
      Lane() { detail::objectLane = detail::kCloneTopLane; }
      ~Lane() { detail::objectLane = 0; }
    } lane;
    n = GameObject::create(o.name_ + "(Clone)", parent);
  } else {
    n = GameObject::create(o.name_, parent);
  }
  n->tag_ = o.tag_;
  n->layer_ = o.layer_;
  n->activeSelf_ = o.activeSelf_;
  n->cachedActive_ = n->activeInHierarchy();
  n->transform_.localPosition_ = o.transform_.localPosition_;
  n->transform_.localRotation_ = o.transform_.localRotation_;
  n->transform_.localScale_ = o.transform_.localScale_;
  // The fields above were written past their setters, so the cached matrices have to be dropped by
  // hand.
  n->transform_.invalidate();
  map.objects_.emplace_back(&o, n);
  n->components_.reserve(o.components_.size());
  n->children_.reserve(o.children_.size());
  for (auto& c : o.components_) {
    // A component left out gets no map entry, so a remapped pointer to it still leads to the
    // original.
    if (!c->cloner_) {
      Log::error("instantiate: a component of '" + o.name_ + "' cannot be copied and was left out");
      continue;
    }
    auto copy = c->cloner_(*c);
    // Taken before attach receives the owning pointer; map and made only refer to the copy.
    Component* raw = copy.get();
    n->attach(std::move(copy), c->cloner_);
    map.components_.emplace_back(c.get(), raw);
    made.push_back(raw);
  }
  for (auto& ch : o.children_) cloneTree(*ch, n, map, made, false);
  return n;
}

}  // namespace engine
