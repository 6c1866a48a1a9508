#include "display/Frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Rendering.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace display {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

PixelRect PixelRect::intersect(const PixelRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

View View::fitting(int width, int height, int referenceWidth, int referenceHeight) {
  View v;
  v.width = std::max(1, width);
  v.height = std::max(1, height);
  v.scale = std::max(float(referenceWidth) / float(v.width), float(referenceHeight) / float(v.height));
  return v;
}
int View::screenWidth() const { return std::max(1, int(std::lround(width * scale))); }
int View::screenHeight() const { return std::max(1, int(std::lround(height * scale))); }

std::vector<const DrawItem*> Frame::from(std::string_view source) const {
  std::vector<const DrawItem*> out;
  for (auto& i : items)
    if (i.source == source) out.push_back(&i);
  return out;
}

std::string plainText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      // A tag is "<name...>" or "</name>"; a lone "<" (as in "a < b") stays.
      std::size_t end = text.find('>', i);
      std::size_t n = i + 1 < text.size() && text[i + 1] == '/' ? i + 2 : i + 1;
      if (end != std::string_view::npos && n < end && std::isalpha(static_cast<unsigned char>(text[n]))) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

namespace {

Color Tint(Color a, Color b, float alpha = 1) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }

DrawItem ShapeItem(Shape shape, PixelRect rect, Color color, std::string source = {}) {
  DrawItem d;
  d.shape = shape;
  d.rect = rect;
  d.color = color;
  d.source = std::move(source);
  return d;
}

DrawItem OutlineItem(Shape shape, PixelRect rect, Color color) {
  DrawItem d = ShapeItem(shape, rect, color);
  d.kind = DrawItem::Kind::Outline;
  return d;
}

DrawItem TextItem(PixelRect rect, Color color, std::string text, int pixels, std::string source = {}) {
  DrawItem d = ShapeItem(Shape::Rect, rect, color, std::move(source));
  d.kind = DrawItem::Kind::Text;
  d.text = std::move(text);
  d.fontPixels = pixels;
  return d;
}

// Whether a node shows something of its own under it: a text on it or below it, or an image below it. Looked for
// a few levels down: a card's button holds its texts and icons close under it.
bool ShowsContent(const engine::GameObject& obj, int depth = 0) {
  if (depth > 0 && obj.getComponent<engine::Image>() && obj.activeSelf()) return true;
  if (auto* t = obj.getComponent<engine::Text>(); t && !t->text.empty()) return true;
  if (depth >= 3) return false;
  for (int i = 0; i < obj.childCount(); ++i)
    if (const auto* child = obj.child(i); child->activeSelf() && ShowsContent(*child, depth + 1)) return true;
  return false;
}

// Whether a text of the node's own children lies over its middle, where its label would go (a close button that
// reads "Collect" instead of its cross).
bool TextOverMiddle(const engine::GameObject& obj) {
  auto* rt = obj.getComponent<engine::RectTransform>();
  if (!rt) return false;
  const engine::Rect r = rt->worldRect();
  const float x = r.centerX(), y = r.centerY();
  for (int i = 0; i < obj.childCount(); ++i) {
    const auto* child = obj.child(i);
    if (!child->activeSelf()) continue;
    auto* t = child->getComponent<engine::Text>();
    auto* crt = child->getComponent<engine::RectTransform>();
    if (!t || t->text.empty() || !crt) continue;
    if (crt->worldRect().contains(x, y)) return true;
  }
  return false;
}

std::string LabelOf(const Look& look, std::string_view name) {
  return look.label == "*" ? std::string(name) : look.label;
}

// What a component is to the screen, found once per component type: a frame asks it of every component of every
// object, and a failing dynamic_cast costs far more than a lookup.
enum class Part : std::uint8_t { Other, Tap, Sprite, Skeleton, Text, Image, Mesh, Rect, Group, Mask, Canvas };

Part PartOf(const engine::Component* c) {
  // A direct-mapped cache in front of the table: a frame meets a few dozen types, thousands of times.
  struct Slot {
    const std::type_info* type = nullptr;
    Part part = Part::Other;
  };
  static Slot recent[256];
  static std::unordered_map<const std::type_info*, Part> parts;
  const std::type_info* type = &typeid(*c);
  Slot& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 255];
  if (slot.type == type) return slot.part;
  if (auto it = parts.find(type); it != parts.end()) {
    slot = {type, it->second};
    return it->second;
  }
  Part p = Part::Other;
  if (dynamic_cast<const engine::TapCollider2D*>(c))
    p = Part::Tap;
  else if (dynamic_cast<const engine::SpriteRenderer*>(c))
    p = Part::Sprite;
  else if (dynamic_cast<const engine::Skeleton*>(c))
    p = Part::Skeleton;
  else if (dynamic_cast<const engine::Text*>(c))
    p = Part::Text;
  else if (dynamic_cast<const engine::Image*>(c))
    p = Part::Image;
  else if (dynamic_cast<const engine::MeshGraphic*>(c))
    p = Part::Mesh;
  else if (dynamic_cast<const engine::RectTransform*>(c))
    p = Part::Rect;
  else if (dynamic_cast<const engine::CanvasGroup*>(c))
    p = Part::Group;
  else if (dynamic_cast<const engine::RectMask2D*>(c))
    p = Part::Mask;
  else if (dynamic_cast<const engine::Canvas*>(c))
    p = Part::Canvas;
  parts.emplace(type, p);
  slot = {type, p};
  return p;
}

template <class T>
T* FindPart(const GameObject* o, Part part) {
  for (int i = 0; i < o->componentCount(); ++i)
    if (PartOf(o->component(i)) == part) return static_cast<T*>(o->component(i));
  return nullptr;
}

// A world thing in drawing order: by layer (places, then sprites, then figures), sorting order, then from the
// back (higher up the map) to the front.
struct Placed {
  int layer;
  int order;
  float depth;
  std::size_t seq;
  DrawItem shape;
  std::string label;
  int labelPixels;
};

}  // namespace

struct Composer::Context {
  const View& view;
  Frame& frame;
  PixelRect screen;
  std::vector<GameObject*> roots;
  // Engine screen units (origin lower left) to window pixels (origin upper left).
  PixelRect toPixels(const engine::Rect& r) const {
    return {r.x / view.scale, (float(view.screenHeight()) - r.yMax()) / view.scale, r.width / view.scale,
            r.height / view.scale};
  }
};

void Composer::applyView(const View& view) {
  if (engine::Screen::width() != view.screenWidth() || engine::Screen::height() != view.screenHeight())
    engine::Screen::setSize(view.screenWidth(), view.screenHeight());
}

void Composer::compose(const View& view, Frame& out) {
  out.clear();
  Context c{view, out, {0, 0, float(view.width), float(view.height)}, {}};
  for (GameObject* o : engine::Runtime::current().objects())
    if (!o->parent()) c.roots.push_back(o);
  world(c);
  out.worldItems = int(out.items.size());
  ui(c);
}

void Composer::world(Context& c) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const float ppu = cam->pixelsPerUnit() / c.view.scale;  // window pixels per world unit
  const engine::Vec3 eye = cam->gameObject()->transform().position();
  const float halfW = float(c.view.width) / 2 / ppu, halfH = float(c.view.height) / 2 / ppu;
  auto inView = [&](Vec2 centre, Vec2 size) {
    return std::fabs(centre.x - eye.x) <= halfW + size.x / 2 && std::fabs(centre.y - eye.y) <= halfH + size.y / 2;
  };
  auto box = [&](Vec2 centre, Vec2 size) {
    return PixelRect{float(c.view.width) / 2 + (centre.x - size.x / 2 - eye.x) * ppu,
                     float(c.view.height) / 2 - (centre.y + size.y / 2 - eye.y) * ppu, size.x * ppu, size.y * ppu};
  };
  const int labelPixels = std::clamp(int(std::lround(0.38f * ppu)), Composer::kMinFontPixels, 22);

  std::vector<Placed> placed;
  std::map<std::tuple<GameObject*, float, float>, int> stacked;
  std::size_t seq = 0;
  auto put = [&](int layer, int order, float depth, DrawItem item, std::string label, int px) {
    item.clip = c.screen;
    placed.push_back({layer, order, depth, seq++, std::move(item), std::move(label), px});
  };

  // Down the tree from every root, past inactive subtrees; canvases are the interface's.
  std::vector<GameObject*> stack(c.roots.rbegin(), c.roots.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf() || FindPart<engine::Canvas>(o, Part::Canvas)) continue;
    for (int i = o->childCount() - 1; i >= 0; --i) stack.push_back(o->child(i));
    if (o->componentCount() == 0 && !looks_.object(o->name())) continue;  // a bare point or group
    const engine::Vec3 p3 = o->transform().position();
    const Vec2 pos{p3.x, p3.y};
    bool tapArea = false;
    for (int i = 0; i < o->componentCount(); ++i) {
      engine::Component* comp = o->component(i);
      if (!comp->enabled()) continue;
      const Part part = PartOf(comp);
      if (part == Part::Tap) {
        auto* tap = static_cast<engine::TapCollider2D*>(comp);
        tapArea = true;
        const Vec2 centre = pos + tap->offset;
        if (!inView(centre, tap->size)) continue;
        const Look* l = looks_.object(o->name());
        Look look = l ? *l : Looks::fallback(o->name());
        DrawItem d = ShapeItem(look.shape, box(centre, tap->size), look.color, o->name());
        // A shape of "none" may still carry its label.
        put(0, 0, 0, d, LabelOf(look, o->name()), labelPixels);
        if (look.shape == Shape::None) continue;
        if (look.outline) {
          d.kind = DrawItem::Kind::Outline;
          d.color = *look.outline;
          put(0, 0, 0, d, "", 0);
        }
      } else if (part == Part::Sprite) {
        auto* sr = static_cast<engine::SpriteRenderer*>(comp);
        if (sr->sprite.empty()) continue;
        const Look* l = looks_.sprite(sr->sprite);
        Look look =
            l ? *l : Looks::fallback(looks_.family(sr->sprite).empty() ? sr->sprite : looks_.family(sr->sprite));
        const Vec2 size = look.size.x > 0 ? look.size : Vec2{1, 1};
        if (look.shape == Shape::None || !inView(pos, size)) continue;
        DrawItem d = ShapeItem(look.shape, box(pos, size), Tint(look.color, sr->color), sr->sprite);
        put(1, engine::Renderer::effectiveOrder(*o), pos.y, d, "", 0);
      } else if (part == Part::Skeleton) {
        auto* sk = static_cast<engine::Skeleton*>(comp);
        const Look* l = looks_.skeleton(sk->skeletonName());
        Look look = l ? *l : Looks::fallback(sk->skeletonName(), Shape::Figure);
        const Vec2 size = look.size.x > 0 ? look.size : Vec2{0.7f, 1.1f};
        // Figures stand on their position.
        const Vec2 centre{pos.x, pos.y + size.y / 2};
        if (look.shape == Shape::None || !inView(centre, size)) continue;
        // Only a figure in view is read: reading settles the steps a quiet skeleton skipped.
        ++c.frame.skeletonsRead;
        float bob = 0;
        if (const engine::TrackEntry* e = sk->current(0); e && e->loop && e->duration > 0)
          bob = 0.06f * float(std::fabs(std::sin(e->trackTime / e->duration * 2 * 3.14159265358979)));
        DrawItem d = ShapeItem(look.shape, box({centre.x, centre.y + bob}, size), Tint(look.color, sk->color()),
                               sk->skeletonName());
        d.flip = sk->flipX() || o->transform().localScale().x < 0;
        put(2, engine::Renderer::effectiveOrder(*o), pos.y, d, l ? LabelOf(look, sk->skeletonName()) : "", labelPixels);
      } else if (part == Part::Text) {
        // A label on a world object: placed at the object's anchor, 100 canvas units to the world unit.
        auto* text = static_cast<engine::Text*>(comp);
        std::string s = plainText(text->text);
        if (s.empty()) continue;
        Vec2 offset{};
        GameObject* anchor = o;
        for (engine::RectTransform* r = nullptr; anchor && (r = FindPart<engine::RectTransform>(anchor, Part::Rect));
             anchor = anchor->parent())
          offset = offset + r->anchoredPosition * 0.01f;
        if (!anchor) continue;
        const int px = std::max(Composer::kMinFontPixels, int(std::lround(text->fontSize * 0.01f * ppu)));
        // Labels that share an anchor and a place stack downwards instead of overprinting.
        const int line = stacked[{anchor, offset.x, offset.y}]++;
        const engine::Vec3 a = anchor->transform().position();
        const Vec2 at{a.x + offset.x, a.y + offset.y - float(line) * 1.15f * float(px) / ppu};
        if (!inView(at, {2, 1})) continue;
        DrawItem d = TextItem(box(at, {2, 0.5f}), text->color, std::move(s), px, o->name());
        put(3, 0, 0, d, "", 0);
      }
    }
    // A named look of its own (a lock over a room, a marker): drawn at the object's place.
    if (!tapArea) {
      if (const Look* l = looks_.object(o->name());
          l && l->size.x > 0 && l->shape != Shape::None && inView(pos, l->size)) {
        DrawItem d = ShapeItem(l->shape, box(pos, l->size), l->color, o->name());
        put(0, 1, 0, d, LabelOf(*l, o->name()), labelPixels);
        if (l->outline) {
          d.kind = DrawItem::Kind::Outline;
          d.color = *l->outline;
          put(0, 1, 0, d, "", 0);
        }
      }
    }
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.layer == 0) return a.seq < b.seq;
    return a.depth > b.depth;
  });
  for (auto& p : placed) {
    c.frame.items.push_back(std::move(p.shape));
    if (p.label.empty()) continue;
    const DrawItem& s = c.frame.items.back();
    DrawItem t = TextItem(s.rect, Color::white(), p.label, p.labelPixels, s.source);
    t.clip = s.clip;
    // Figures carry their label above the head; places in their middle.
    if (s.shape == Shape::Figure)
      t.rect = {s.rect.x - 40, s.rect.y - float(p.labelPixels) - 4, s.rect.w + 80, float(p.labelPixels)};
    c.frame.items.push_back(std::move(t));
  }
}

void Composer::ui(Context& c) {
  std::vector<GameObject*> roots = c.roots;
  // The raycast's order: canvases by sorting order, each tree in pre-order, so what is drawn last takes the tap.
  std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
    auto* ca = FindPart<engine::Canvas>(a, Part::Canvas);
    auto* cb = FindPart<engine::Canvas>(b, Part::Canvas);
    return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
  });
  for (GameObject* r : roots) node(c, r, -1, c.screen);
}

// alpha < 0: not yet under a canvas.
void Composer::node(Context& c, GameObject* obj, float alpha, PixelRect clip) {
  if (!obj->activeSelf()) return;
  engine::RectTransform* rt = nullptr;
  engine::RectMask2D* mask = nullptr;
  bool canvas = false;
  float groups = 1;
  bool ignoreParents = false;
  for (int i = 0; i < obj->componentCount(); ++i) {
    engine::Component* comp = obj->component(i);
    switch (PartOf(comp)) {
      case Part::Rect:
        rt = static_cast<engine::RectTransform*>(comp);
        break;
      case Part::Mask:
        mask = static_cast<engine::RectMask2D*>(comp);
        break;
      case Part::Canvas:
        canvas = true;
        break;
      case Part::Group:
        if (auto* g = static_cast<engine::CanvasGroup*>(comp); g->enabled()) {
          if (g->ignoreParentGroups) {
            groups = 1;
            ignoreParents = true;
          }
          groups *= g->alpha;
        }
        break;
      default:
        break;
    }
  }
  if (alpha < 0) {
    if (!canvas) {
      for (int i = 0; i < obj->childCount(); ++i) node(c, obj->child(i), -1, clip);
      return;
    }
    // Laid out as input lays the trees out before it hits a node, but only this canvas: the input's rebuild of
    // every tree walks the whole campus, twice.
    if (rt) engine::Layout::rebuildNow(rt);
    alpha = 1;
  }
  alpha = ignoreParents ? groups : alpha * groups;
  if (alpha <= 0.004f) return;
  const PixelRect rect = rt ? c.toPixels(rt->worldRect()) : c.screen;
  if (clip.empty()) return;
  const Look* nodeLook = looks_.node(obj->name());
  auto add = [&](DrawItem d) {
    d.clip = clip;
    if (d.source.empty()) d.source = obj->name();
    c.frame.items.push_back(std::move(d));
  };
  auto label = [&](const std::string& text, const PixelRect& r, bool onlyIfFits = false) {
    if (text.empty() || r.w < 24 || r.h < 12) return;
    const int px = std::clamp(int(r.h * 0.3f), Composer::kMinFontPixels, 16);
    DrawItem d = TextItem(r, Color::white().withAlpha(alpha), text, px);
    d.onlyIfFits = onlyIfFits;
    add(std::move(d));
  };
  auto shape = [&](const Look& look, const PixelRect& r, Color color) {
    if (look.shape == Shape::None) return;
    add(ShapeItem(look.shape, r, color));
    if (look.outline) add(OutlineItem(look.shape, r, Tint(*look.outline, Color::white(), alpha)));
  };
  if (nodeLook && nodeLook->backdrop) shape(*nodeLook, rect, nodeLook->color.withAlpha(nodeLook->color.a * alpha));

  for (int i = 0; i < obj->componentCount(); ++i) {
    engine::Component* comp = obj->component(i);
    if (!comp->enabled()) continue;
    const Part part = PartOf(comp);
    if (part == Part::Image) {
      auto* image = static_cast<engine::Image*>(comp);
      const Look* l = nodeLook && !nodeLook->backdrop ? nodeLook : nullptr;
      if (!l && !image->sprite.empty()) l = looks_.sprite(image->sprite);
      Look look;
      std::string name = image->sprite;
      if (l) {
        look = *l;
      } else if (!image->sprite.empty()) {
        std::string_view family = looks_.family(image->sprite);
        look = Looks::fallback(family.empty() ? image->sprite : family);
      } else {
        // An image with neither sprite nor look: its own colour, a faint frame while that is the plain white.
        look.shape = Shape::RoundRect;
        if (image->color == Color::white()) {
          look.color = Color::white().withAlpha(0.08f);
          look.outline = Color::white().withAlpha(0.3f);
        }
        look.label = "";
      }
      const Color color = Tint(look.color, image->color, alpha);
      if (look.shape == Shape::None || color.a <= 0.004f) continue;
      DrawItem d = ShapeItem(look.shape, rect, color);
      if (image->type == engine::ImageType::Filled) {
        d.fill = image->fillAmount();
        d.fillMethod = image->fillMethod;
      }
      add(d);
      if (look.outline || image->type == engine::ImageType::Sliced)
        add(OutlineItem(look.shape, rect,
                        look.outline ? Tint(*look.outline, Color::white(), alpha) : Color{0, 0, 0, 0.5f * alpha}));
      if (look.label != "*") {
        if (!TextOverMiddle(*obj)) label(look.label, rect);
      } else if (!ShowsContent(*obj)) {
        // A name stands in for art only on a node that shows nothing else, and only where it fits.
        label(name, rect, true);
      }
    } else if (part == Part::Text) {
      auto* text = static_cast<engine::Text*>(comp);
      std::string s = plainText(text->text);
      if (s.empty()) continue;
      const int px = std::max(Composer::kMinFontPixels, int(std::lround(float(text->fontSize) / c.view.scale)));
      add(TextItem(rect, Tint(text->color, Color::white(), alpha), std::move(s), px));
    } else if (part == Part::Mesh) {
      auto* mesh = static_cast<engine::MeshGraphic*>(comp);
      for (auto& q : mesh->quads()) add(ShapeItem(Shape::Rect, c.toPixels(q.rect), Tint(q.color, mesh->color, alpha)));
    } else if (part == Part::Skeleton) {
      auto* sk = static_cast<engine::Skeleton*>(comp);
      const Look* l = looks_.skeleton(sk->skeletonName());
      Look look = l ? *l : Looks::fallback(sk->skeletonName(), Shape::Figure);
      shape(look, rect, Tint(look.color, sk->color(), alpha));
    }
  }
  if (mask && mask->enabled()) clip = clip.intersect(rect);
  for (int i = 0; i < obj->childCount(); ++i) node(c, obj->child(i), alpha, clip);
}

}  // namespace display
