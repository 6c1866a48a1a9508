// The frame as composed from a small scene: where things land in window pixels (and that a click there hits
// them), in which order, with which alpha and clip, and which figures are read.
#include "display/Frame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/Events.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;
using display::Composer;
using display::DrawItem;
using display::Frame;
using display::View;

struct ScreenScene {
  Runtime rt;
  View view;
  Composer composer{display::Looks()};
  Frame frame;
  GameObject* canvas = nullptr;
  explicit ScreenScene(View v = View::fitting(1280, 720, 1080, 1920)) : view(v) {
    Composer::applyView(view);
    canvas = RectTransform::create("Canvas")->gameObject();
    canvas->addComponent<Canvas>();
  }
  ~ScreenScene() { Screen::reset(); }
  RectTransform* node(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    auto* r = RectTransform::create(name, parent);
    r->anchoredPosition = at;
    r->sizeDelta = size;
    return r;
  }
  const Frame& compose() {
    composer.compose(view, frame);
    return frame;
  }
  const DrawItem& only(const std::string& source, DrawItem::Kind kind = DrawItem::Kind::Shape) {
    static DrawItem none;
    for (auto* d : frame.from(source))
      if (d->kind == kind) return *d;
    ADD_FAILURE() << "nothing drawn for " << source;
    return none;
  }
  int indexOf(const std::string& source) const {
    for (std::size_t i = 0; i < frame.items.size(); ++i)
      if (frame.items[i].source == source) return int(i);
    return -1;
  }
};

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = 0;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// What a person clicks is what the engine hits: a mouse press and release at a pixel of the drawn button click
// it, one pixel outside does not; at the fitting scale of a landscape window (not a whole number).
TEST(Composer, AClickOnTheDrawnButtonHitsIt) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{1000, 1000}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    ScreenScene s(View::fitting(w, h, 1080, 1920));
    auto* r = s.node("Btn", s.canvas, {200, -300}, {200, 100});
    r->gameObject()->addComponent<Image>();
    int clicks = 0;
    r->gameObject()->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    s.rt.step(1.0 / 60);
    s.compose();
    const DrawItem d = s.only("Btn");
    ASSERT_GT(d.rect.w, 10);
    display::EventPump pump(s.view);
    auto click = [&](int x, int y) {
      pump.handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y), 1080, 1920);
      pump.handle(Mouse(SDL_MOUSEBUTTONUP, x, y), 1080, 1920);
      s.rt.step(1.0 / 60);
    };
    click(int(d.rect.x + 1), int(d.rect.y + 1));
    EXPECT_EQ(clicks, 1);
    click(int(d.rect.x + d.rect.w - 2), int(d.rect.y + d.rect.h - 2));
    EXPECT_EQ(clicks, 2);
    click(int(d.rect.x + d.rect.w + 2), int(d.rect.y + d.rect.h / 2));
    click(int(d.rect.x + d.rect.w / 2), int(d.rect.y - 3));
    EXPECT_EQ(clicks, 2);
  }
}

TEST(Composer, TheTreeIsDrawnInCanvasOrderWithItsAlphaAndMasks) {
  ScreenScene s;
  s.canvas->getComponent<Canvas>()->sortingOrder = 1;
  s.node("Over", s.canvas, {}, {100, 100})->gameObject()->addComponent<Image>()->color = {1, 0, 0, 1};
  auto* below = RectTransform::create("Below")->gameObject();
  below->addComponent<Canvas>();
  s.node("Under", below, {}, {100, 100})->gameObject()->addComponent<Image>()->color = {0, 0, 1, 1};

  auto* faded = s.node("Faded", s.canvas, {0, 300}, {400, 400})->gameObject();
  faded->addComponent<CanvasGroup>()->alpha = 0.5f;
  faded->addComponent<RectMask2D>();
  auto* inner = s.node("Inner", faded, {0, 150}, {200, 200})->gameObject()->addComponent<Image>();
  inner->color = {0, 1, 0, 0.8f};
  auto* text = s.node("Label", faded, {}, {200, 40})->gameObject()->addComponent<Text>();
  text->text = "<color=#FFD800>12</color> gold";
  s.node("Hidden", faded, {}, {50, 50})->gameObject()->addComponent<Image>();
  faded->find("Hidden")->setActive(false);
  s.rt.step(1.0 / 60);
  s.compose();

  EXPECT_LT(s.indexOf("Under"), s.indexOf("Over"));  // a lower canvas first
  EXPECT_LT(s.indexOf("Over"), s.indexOf("Inner"));  // then the tree in order
  EXPECT_EQ(s.indexOf("Hidden"), -1);
  EXPECT_NEAR(s.only("Inner").color.a, 0.4f, 1e-6);  // its own alpha times the group's
  const DrawItem& label = s.only("Label", DrawItem::Kind::Text);
  EXPECT_EQ(label.text, "12 gold");
  EXPECT_NEAR(label.color.a, 0.5f, 1e-6);
  // The mask's rectangle clips what lies under it; the inner image reaches past its top.
  const display::PixelRect mask = s.only("Inner").clip;
  const auto& maskRect = faded->getComponent<RectTransform>()->worldRect();
  EXPECT_NEAR(mask.h, maskRect.height / s.view.scale, 1e-3);
  EXPECT_NEAR(mask.y, (s.view.screenHeight() - maskRect.yMax()) / s.view.scale, 1e-3);
  EXPECT_LT(s.only("Inner").rect.y, mask.y);
  EXPECT_EQ(s.only("Over").clip, (display::PixelRect{0, 0, float(s.view.width), float(s.view.height)}));
  // Texts never shrink below the readable size, whatever the scale.
  EXPECT_GE(label.fontPixels, Composer::kMinFontPixels);
}

TEST(Composer, ANodeLookDrawsABackdropUnderTheNodesOwnGraphics) {
  display::Looks looks;
  looks.loadLooks(R"({"nodes": {"Panel": {"color": "#123456", "backdrop": true}, "Mask": {"shape": "none"}}})", "t");
  ScreenScene s;
  s.composer = Composer(looks);
  auto* panel = s.node("Panel", s.canvas, {}, {600, 800})->gameObject();
  s.node("Title", panel, {0, 300}, {300, 60})->gameObject()->addComponent<Text>()->text = "Classroom";
  s.node("Mask", s.canvas, {}, {2000, 2000})->gameObject()->addComponent<Image>();
  s.rt.step(1.0 / 60);
  s.compose();
  ASSERT_EQ(s.frame.from("Panel").size(), 1u);  // no image of its own: the backdrop alone
  EXPECT_NEAR(s.only("Panel").color.b, 0x56 / 255.0f, 1e-6);
  EXPECT_LT(s.indexOf("Panel"), s.indexOf("Title"));
  EXPECT_EQ(s.indexOf("Mask"), -1);
}

// A shape's label stands in for art: a name label only on a node that shows nothing else (and marked to be painted
// only where it fits), an authored label only where no text of the node's own lies over its middle.
TEST(Composer, AShapesLabelGivesWayToTheNodesOwnTexts) {
  display::Looks looks;
  looks.loadLooks(R"({"sprites": {"Close": {"shape": "ellipse", "color": "#C0392B", "label": "X"}}})", "t");
  ScreenScene s;
  s.composer = Composer(looks);
  auto picture = [&](const std::string& name, Vec2 at, const std::string& sprite) {
    auto* obj = s.node(name, s.canvas, at, {200, 120})->gameObject();
    obj->addComponent<Image>()->sprite = sprite;
    return obj;
  };
  auto text = [&](const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& words) {
    s.node(name, parent, at, size)->gameObject()->addComponent<Text>()->text = words;
  };
  picture("Icon", {-300, 600}, "facility_1");
  text("Price", picture("Buy", {0, 600}, "buy_button"), {}, {180, 60}, "$1.99");
  auto* card = picture("Card", {300, 600}, "card_bg");
  picture("Pic", {300, 200}, "inner")->setParent(card);
  text("CloseTxt", picture("Collect", {-300, 200}, "Close"), {}, {180, 80}, "Collect");
  text("Timer", picture("Offer", {0, 200}, "Close"), {0, -45}, {180, 30}, "01:00");
  s.rt.step(1.0 / 60);
  s.compose();
  auto labels = [&](const std::string& source) {
    std::vector<std::string> out;
    for (auto* d : s.frame.from(source))
      if (d->kind == DrawItem::Kind::Text) out.push_back(d->text + (d->onlyIfFits ? " (if it fits)" : ""));
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(labels("Icon"), V{"facility_1 (if it fits)"});
  EXPECT_EQ(labels("Buy"), V{});
  EXPECT_EQ(labels("Price"), V{"$1.99"});
  EXPECT_EQ(labels("Card"), V{});
  EXPECT_EQ(labels("Collect"), V{});
  EXPECT_EQ(labels("CloseTxt"), V{"Collect"});
  EXPECT_EQ(labels("Offer"), V{"X"});
}

struct World {
  ScreenScene s{View{500, 500, 2}};  // an engine screen of 1000 x 1000
  Camera* cam = nullptr;
  World() {
    auto* c = GameObject::create("Main Camera");
    c->setTag("MainCamera");
    cam = c->addComponent<Camera>();
    cam->orthographicSize = 5;  // 100 screen units, 50 window pixels per world unit
    c->transform().setPosition({0, 0, -10});
  }
};

TEST(Composer, WorldThingsStandWhereTheCameraShowsThem) {
  World w;
  auto* room = GameObject::create("Room_5");
  room->transform().setPosition({1, 1, 0});
  room->addComponent<TapCollider2D>()->size = {2, 1};
  auto* far = GameObject::create("FarRoom");
  far->transform().setPosition({40, 0, 0});
  far->addComponent<TapCollider2D>();
  w.s.rt.step(1.0 / 60);
  w.s.compose();
  EXPECT_EQ(w.s.only("Room_5").rect, (display::PixelRect{250, 175, 100, 50}));
  EXPECT_EQ(w.s.only("Room_5", DrawItem::Kind::Text).text, "Room_5");  // an undescribed place shows its name
  EXPECT_EQ(w.s.indexOf("FarRoom"), -1);
  // The world lies under the interface.
  w.s.node("Hud", w.s.canvas, {}, {100, 100})->gameObject()->addComponent<Image>();
  w.s.compose();
  EXPECT_LT(w.s.indexOf("Room_5"), w.s.frame.worldItems);
  EXPECT_GE(w.s.indexOf("Hud"), w.s.frame.worldItems);
}

// Figures are read (their animation's time) only inside the view; a quiet skeleton read by the screen shows the
// time it played, the same as one that stepped every frame, and stays quiet.
TEST(Composer, OnlyFiguresInViewAreReadAndTheyShowTheTimePlayed) {
  SkeletonData data;
  data.animations["walk"].length = 1.2;  // a loop without events: its steps are quiet
  AnimationLibrary::add("walker", data);
  auto run = [](bool quiet, int frames, bool* wasQuiet, int* read) {
    Skeleton::quietAllowed = quiet;
    World w;
    w.cam->orthographicSize = 1;  // 250 pixels per unit: the step of the walk shows
    auto* near = GameObject::create("near")->addComponent<Skeleton>("walker");
    auto* far = GameObject::create("far")->addComponent<Skeleton>("walker");
    far->gameObject()->transform().setPosition({30, 0, 0});
    near->setAnimation(0, "walk", true);
    far->setAnimation(0, "walk", true);
    for (int i = 0; i < frames; ++i) w.s.rt.step(1.0 / 60);
    *wasQuiet = near->isQuiet();
    w.s.compose();
    *read = w.s.frame.skeletonsRead;
    display::PixelRect r = w.s.only("walker").rect;
    EXPECT_EQ(near->isQuiet(), *wasQuiet);  // reading does not bring it back to the update list
    Skeleton::quietAllowed = true;
    return r;
  };
  for (int frames : {40, 61, 100}) {
    SCOPED_TRACE(frames);
    bool quiet = false, stepped = true;
    int read = 0, readStepped = 0;
    display::PixelRect q = run(true, frames, &quiet, &read);
    display::PixelRect ref = run(false, frames, &stepped, &readStepped);
    EXPECT_TRUE(quiet);
    EXPECT_FALSE(stepped);
    EXPECT_EQ(q, ref);
    EXPECT_EQ(read, 1);
    EXPECT_EQ(readStepped, 1);
  }
  AnimationLibrary::clear();
}

}  // namespace
