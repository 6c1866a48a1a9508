// Paints a composed frame into a 32-bit surface in memory: shapes as spans of pixels (written when opaque,
// blended otherwise), texts rendered by SDL2_ttf (a Latin font first; a font with CJK glyphs for a text the first
// lacks) once into a glyph mask, kept while it is drawn and blended from it. The window shows the surface; the
// benchmark and the tests read it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "display/Frame.h"

namespace display {

// A frame's pixels: ARGB, 32 bits each.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  SDL_Surface* surface() const { return surface_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // 0xRRGGBB of a pixel; 0 outside.
  std::uint32_t pixel(int x, int y) const;
  bool saveBmp(const std::string& path) const;

 private:
  SDL_Surface* surface_ = nullptr;
};

// A full-screen translucent rectangle (a window's dimming backdrop) changes every colour drawn before it the same
// way, X -> X * (1 - a) + S * a, and compositing commutes with that map: instead of blending the whole screen once
// more, the colours drawn before it are changed as they are drawn. A veil is that map, for all such rectangles
// drawn after an item.
struct Veil {
  float keep = 1;
  engine::Color add{0, 0, 0, 0};
  engine::Color apply(engine::Color x) const {
    return {x.r * keep + add.r, x.g * keep + add.g, x.b * keep + add.b, x.a};
  }
  // This map after another rectangle of colour s.
  Veil under(engine::Color s) const {
    return {keep * (1 - s.a), {add.r + keep * s.a * s.r, add.g + keep * s.a * s.g, add.b + keep * s.a * s.b, 0}};
  }
};

class Painter {
 public:
  // Opens the fonts it finds of `fontFiles` (missing ones are skipped; with none, texts are not drawn).
  explicit Painter(std::vector<std::string> fontFiles);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void paint(const Frame& frame, engine::Color background, OffscreenTarget& target);
  bool hasFonts() const { return !fonts_.empty(); }
  // Texts kept rendered (tests watch it stay bounded).
  std::size_t cachedTexts() const { return texts_.size(); }

  // Where a text item's glyphs land in window pixels, before its clip (wrapped as painted); empty without fonts.
  PixelRect textBox(const DrawItem& d);

  // DejaVu Sans, then WenQuanYi Micro Hei and Noto Sans CJK, at their Debian paths.
  static std::vector<std::string> defaultFonts();

 private:
  struct Font {
    std::string file;
    std::map<int, TTF_Font*> sizes;
  };
  // A rendered text as the coverage of its glyphs, one byte a pixel: tinted as it is drawn, so one mask serves
  // the text and its shadow.
  struct Cached {
    int w = 0, h = 0;
    std::vector<std::uint8_t> alpha;
    std::uint64_t used = 0;
  };
  TTF_Font* font(std::size_t index, int pixels);
  std::size_t fontFor(const std::string& text, int pixels);
  const Cached* textMask(const std::string& text, int pixels, int wrap);
  // The mask a text item is painted with.
  const Cached* textFor(const DrawItem& d);
  void text(const DrawItem& d, engine::Color color, engine::Color shadow, SDL_Surface* target, const SDL_Rect& clip);

  std::vector<Font> fonts_;
  std::unordered_map<std::string, Cached> texts_;
  std::uint64_t frame_ = 0;
  std::vector<Veil> veils_;
  // Opaque rectangles large enough to be worth looking at, each with its place in the frame: what is drawn before
  // one and lies wholly inside it is not drawn at all.
  struct Cover {
    int x0, y0, x1, y1;  // whole pixels, end exclusive
    std::size_t item;
  };
  static constexpr int kLargeCover = 4096;  // pixels
  std::vector<Cover> cover_;
  std::size_t drawing_ = 0;  // the item being painted
  // Whether the pixels [x0, x1) x [y0, y1) show nothing of the item being painted (none, or all under a cover).
  bool hidden(int x0, int y0, int x1, int y1) const;
};

}  // namespace display
