/*
 * Maintains the object tree, searches it and queues destruction. An object is owned by its
 * parent's child list or, as a root, by the runtime's roots, so reparenting moves that ownership;
 * im.order holds plain pointers for the global searches. Changes to activity or parentage end in a
 * syncTree call, which brings the components into line. Destroying only queues, and a BuildScope
 * holds new components back until the outermost scope closes.
 */
#include "engine/kernel/GameObject.h"

#include <algorithm>

#include "engine/kernel/Log.h"
#include "engine/kernel/RuntimeInternal.h"
#include "engine/kernel/Time.h"

namespace engine {

GameObject::GameObject(Key, std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, GameObject* parent) {
  auto& im = RuntimeAccess::im();
  auto owned = std::make_unique<GameObject>(Key{}, std::move(name));
  GameObject* o = owned.get();
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    // Only a root needs a scene name; sceneName climbs to the root to read it.
    o->scene_ = im.activeScene;
    im.roots.push_back(std::move(owned));
  }
  im.order.push_back(o);
  o->orderKey_ = im.nextOrderKey++;
  // Has to follow the parenting above, as the answer depends on the ancestors.
  o->cachedActive_ = o->activeInHierarchy();
  return o;
}

void GameObject::attach(std::unique_ptr<Component> c, Component::Cloner cloner) {
  auto& im = RuntimeAccess::im();
  Component* raw = c.get();
  raw->owner_ = this;
  raw->cloner_ = cloner;
  raw->seq_ = im.nextSeq++;
  components_.push_back(std::move(c));
  // Inside a build batch the component only joins the deferred list. Otherwise it is synced at
  // once, which is why owner_ and seq_ are set first.
  if (im.batchDepth > 0) {
    raw->deferred_ = true;
    im.deferred.push_back(raw);
  } else {
    RuntimeAccess::syncComponent(raw);
  }
}

// One inactive object anywhere up the chain is enough to make the answer false.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RuntimeAccess::syncTree(this);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

const std::string& GameObject::sceneName() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // isChildOf also answers true for the object itself, so this stops both self-parenting and
  // longer cycles.
  if (parent && parent->isChildOf(this)) {
    Log::error("setParent: '" + name_ + "' cannot be put under its own descendant '" + parent->name_ + "'");
    return;
  }
  auto& im = RuntimeAccess::im();
  // The world values and the scene name must be read before detach, while the old parent chain
  // still defines them.
  const Vec3 worldPos = transform_.position();
  const float worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();
  const std::string scene = sceneName();
  std::unique_ptr<GameObject> me = RuntimeAccess::detach(im, this);
  if (parent) {
    parent_ = parent;
    lasting_ = false;
    parent->children_.push_back(std::move(me));
  } else {
    scene_ = scene;
    im.roots.push_back(std::move(me));
  }
  transform_.invalidate();
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::one();
    // The local scale is the world scale divided by the parent's: world 6 under a parent of 2
    // gives 3. On an axis where the parent's scale is 0 the world value is kept, which avoids
    // dividing by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  // The new ancestors may be active where the old ones were not, or the reverse.
  RuntimeAccess::syncTree(this);
}

GameObject* GameObject::child(int i) const {
  return i >= 0 && i < childCount() ? children_[std::size_t(i)].get() : nullptr;
}

// Gives -1 when the object is not in the list it should belong to, and setSiblingIndex then does
// nothing.
int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : RuntimeAccess::im().roots;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

void GameObject::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : RuntimeAccess::im().roots;
  int from = siblingIndex();
  if (from < 0) return;
  int to = std::clamp(index, 0, int(list.size()) - 1);
  auto me = std::move(list[std::size_t(from)]);
  // The list is one shorter after this, so to is the final index. Moving A to 2 in A, B, C, D
  // leaves B, C, D and then gives B, C, A, D.
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(me));
}

// The huge index is clamped to the last position.
void GameObject::setAsLastSibling() { setSiblingIndex(1 << 30); }
void GameObject::setAsFirstSibling() { setSiblingIndex(0); }

// Walks down one segment at a time and includes inactive children. Empty segments are skipped, so
// "a//b" equals "a/b". The first child with a matching name is taken and the search does not back
// up: if two children are called "a" and only the second has a "b", "a/b" finds nothing.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* o = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (seg.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& c : o->children_)
      if (c->name_ == seg) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    o = next;
  }
  // A path without any real segment, such as "" or "/", gives null and not the object itself.
  return o == this ? nullptr : const_cast<GameObject*>(o);
}

GameObject* GameObject::findGlobal(std::string_view path, bool includeInactive) {
  auto& im = RuntimeAccess::im();
  const bool fromRoot = !path.empty() && path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  auto accept = [&](GameObject* o) { return o && (includeInactive || o->activeInHierarchy()); };
  auto tryFrom = [&](GameObject* o) -> GameObject* {
    if (o->name_ != first) return nullptr;
    GameObject* hit = rest.empty() ? o : o->find(rest);
    // Activity is tested on the final object. A rejected hit does not end the search, so a later
    // object with the same name can still match.
    return accept(hit) ? hit : nullptr;
  };
  if (fromRoot) {
    for (auto& r : im.roots)
      if (auto* hit = tryFrom(r.get())) return hit;
    return nullptr;
  }
  for (auto* o : im.order)
    if (!o->tearing_)
      if (auto* hit = tryFrom(o)) return hit;
  return nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
  for (auto* o : RuntimeAccess::im().order)
    if (o->tag_ == tag && !o->tearing_ && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> GameObject::findAllWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (auto* o : RuntimeAccess::im().order)
    if (o->tag_ == tag && !o->tearing_ && o->activeInHierarchy()) out.push_back(o);
  return out;
}

// A delay is measured in scaled time, and the object is not marked as queued in the meantime. A
// delay of zero or less queues it straight away.
void destroy(GameObject* obj, double delay) {
  if (!obj) return;
  auto& im = RuntimeAccess::im();
  if (delay > 0) {
    im.delayed.push_back({obj, nullptr, im.scaled + Time::toTicks(delay)});
    return;
  }
  // Keeps an object that is destroyed twice from entering the queue twice.
  if (obj->isDestroying()) return;
  RuntimeAccess::markQueued(obj);
  im.destroyObjs.push_back(obj);
}

void destroy(Component* c, double delay) {
  if (!c) return;
  auto& im = RuntimeAccess::im();
  if (delay > 0) {
    im.delayed.push_back({nullptr, c, im.scaled + Time::toTicks(delay)});
    return;
  }
  if (RuntimeAccess::queued(c)) return;
  RuntimeAccess::markQueued(c);
  im.destroyComps.push_back(c);
}

BuildScope::BuildScope() {
  auto& im = RuntimeAccess::im();
  // Only the outermost scope records where the batch begins. With two nested scopes the depth goes
  // 1, 2, then back to 1 without a flush, and reaches 0 when the outer one closes.
  if (im.batchDepth++ == 0) im.batchStart = im.order.size();
}

// Destructors are noexcept by default, so without noexcept(false) an exception leaving flushBatch
// would terminate the program.
BuildScope::~BuildScope() noexcept(false) {
  auto& im = RuntimeAccess::im();
  if (--im.batchDepth > 0) return;
  // During unwinding the flush is skipped, because a second exception escaping from here would
  // also terminate.
  if (std::uncaught_exceptions() > 0) {
    // The build failed: leave the parts made so far to be created on their next activation change.
    for (auto* c : im.deferred) RuntimeAccess::undefer(c);
    im.deferred.clear();
    return;
  }
  RuntimeAccess::flushBatch(im);
}

}  // namespace engine
