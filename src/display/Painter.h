// Paints a composed frame with SDL2: shapes as triangle geometry, texts through SDL2_ttf (a Latin font first; a
// font with CJK glyphs for a text the first lacks), each text rendered once and kept while it is drawn.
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

class Painter {
 public:
  // Opens the fonts it finds of `fontFiles` (missing ones are skipped; with none, texts are not drawn).
  Painter(SDL_Renderer* renderer, std::vector<std::string> fontFiles);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void paint(const Frame& frame, engine::Color background);
  bool hasFonts() const { return !fonts_.empty(); }
  // Texts kept as textures (tests watch it stay bounded).
  std::size_t cachedTexts() const { return texts_.size(); }

  // DejaVu Sans, then WenQuanYi Micro Hei and Noto Sans CJK, at their Debian paths.
  static std::vector<std::string> defaultFonts();

 private:
  struct Font {
    std::string file;
    std::map<int, TTF_Font*> sizes;
  };
  struct Cached {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t used = 0;
  };
  TTF_Font* font(std::size_t index, int pixels);
  std::size_t fontFor(const std::string& text, int pixels);
  const Cached* textTexture(const std::string& text, int pixels, int wrap);
  void setClip(const PixelRect& clip);
  void fill(const DrawItem& d);
  void outline(const DrawItem& d);
  void text(const DrawItem& d);
  void polygon(const std::vector<SDL_FPoint>& ring, SDL_FPoint centre, SDL_Color color);

  SDL_Renderer* renderer_;
  std::vector<Font> fonts_;
  std::unordered_map<std::string, Cached> texts_;
  std::uint64_t frame_ = 0;
  PixelRect clip_{-1, -1, -1, -1};
  std::vector<SDL_Vertex> vertices_;
  std::vector<SDL_FPoint> ring_;
};

// A frame drawn into memory instead of a window (the benchmark, the tests, screenshots).
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // 0xRRGGBB of a pixel.
  std::uint32_t pixel(int x, int y) const;
  bool saveBmp(const std::string& path) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace display
