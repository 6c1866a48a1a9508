#include "display/Painter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace display {
namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Color ToSdl(engine::Color c) {
  auto b = [](float v) { return Uint8(std::clamp(int(std::lround(v * 255)), 0, 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Next code point of UTF-8 text; malformed bytes read as themselves.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
  for (; extra > 0 && i < s.size(); --extra) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

void Ellipse(std::vector<SDL_FPoint>& ring, const PixelRect& r, float from, float sweep, int segments) {
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  for (int i = 0; i <= segments; ++i) {
    const float a = from + sweep * float(i) / float(segments);
    ring.push_back({cx + std::sin(a) * r.w / 2, cy - std::cos(a) * r.h / 2});
  }
}

void RoundRect(std::vector<SDL_FPoint>& ring, const PixelRect& r) {
  const float rad = std::min({r.w, r.h, 24.0f}) * 0.25f;
  const float cx[4] = {r.x + r.w - rad, r.x + r.w - rad, r.x + rad, r.x + rad};
  const float cy[4] = {r.y + rad, r.y + r.h - rad, r.y + r.h - rad, r.y + rad};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= 3; ++i) {
      const float a = float(k) * kPi / 2 + float(i) * kPi / 6;
      ring.push_back({cx[k] + std::sin(a) * rad, cy[k] - std::cos(a) * rad});
    }
}

void Diamond(std::vector<SDL_FPoint>& ring, const PixelRect& r) {
  ring.push_back({r.x + r.w / 2, r.y});
  ring.push_back({r.x + r.w, r.y + r.h / 2});
  ring.push_back({r.x + r.w / 2, r.y + r.h});
  ring.push_back({r.x, r.y + r.h / 2});
}

}  // namespace

std::vector<std::string> Painter::defaultFonts() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
}

Painter::Painter(SDL_Renderer* renderer, std::vector<std::string> fontFiles) : renderer_(renderer) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  std::error_code ec;
  for (auto& f : fontFiles)
    if (std::filesystem::exists(f, ec)) fonts_.push_back({f, {}});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& f : fonts_)
    for (auto& [px, font] : f.sizes) TTF_CloseFont(font);
}

TTF_Font* Painter::font(std::size_t index, int pixels) {
  Font& f = fonts_[index];
  auto it = f.sizes.find(pixels);
  if (it != f.sizes.end()) return it->second;
  TTF_Font* opened = TTF_OpenFont(f.file.c_str(), pixels);
  f.sizes[pixels] = opened;
  return opened;
}

std::size_t Painter::fontFor(const std::string& text, int pixels) {
  for (std::size_t i = 0; i + 1 < fonts_.size(); ++i) {
    TTF_Font* f = font(i, pixels);
    if (!f) continue;
    bool all = true;
    for (std::size_t k = 0; k < text.size() && all;) {
      char32_t cp = NextCodePoint(text, k);
      if (cp > ' ' && !TTF_GlyphIsProvided32(f, Uint32(cp))) all = false;
    }
    if (all) return i;
  }
  return fonts_.size() - 1;
}

const Painter::Cached* Painter::textTexture(const std::string& text, int pixels, int wrap) {
  std::string key = text;
  key += '\0';
  key += std::to_string(pixels) + "/" + std::to_string(wrap);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.used = frame_;
    return &it->second;
  }
  TTF_Font* f = font(fontFor(text, pixels), pixels);
  if (!f) return nullptr;
  // White glyphs, tinted at draw time: one texture serves the text and its shadow.
  SDL_Surface* s = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, Uint32(wrap))
                            : TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255});
  if (!s) return nullptr;
  Cached c{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h, frame_};
  SDL_FreeSurface(s);
  if (!c.texture) return nullptr;
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  return &texts_.emplace(std::move(key), c).first->second;
}

void Painter::setClip(const PixelRect& clip) {
  if (clip == clip_) return;
  clip_ = clip;
  SDL_Rect r{int(std::floor(clip.x)), int(std::floor(clip.y)), int(std::ceil(clip.w)), int(std::ceil(clip.h))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::polygon(const std::vector<SDL_FPoint>& ring, SDL_FPoint centre, SDL_Color color) {
  vertices_.clear();
  for (std::size_t i = 0; i + 1 < ring.size() + 1; ++i) {
    const SDL_FPoint& a = ring[i];
    const SDL_FPoint& b = ring[(i + 1) % ring.size()];
    vertices_.push_back({centre, color, {0, 0}});
    vertices_.push_back({a, color, {0, 0}});
    vertices_.push_back({b, color, {0, 0}});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), nullptr, 0);
}

void Painter::fill(const DrawItem& d) {
  PixelRect r = d.rect;
  const SDL_Color color = ToSdl(d.color);
  if (d.fill < 1) {
    switch (d.fillMethod) {
      case engine::FillMethod::Horizontal:
        r.w *= d.fill;
        break;
      case engine::FillMethod::Vertical:
        r.y += r.h * (1 - d.fill);
        r.h *= d.fill;
        break;
      default: {
        // Radial fills: a pie from the top, clockwise.
        if (d.fill <= 0) return;
        ring_.clear();
        Ellipse(ring_, r, 0, 2 * kPi * d.fill, std::max(4, int(32 * d.fill)));
        const SDL_FPoint centre{r.x + r.w / 2, r.y + r.h / 2};
        if (d.fill < 1) ring_.push_back(centre);
        polygon(ring_, centre, color);
        return;
      }
    }
    if (r.empty()) return;
  }
  const SDL_FPoint centre{r.x + r.w / 2, r.y + r.h / 2};
  ring_.clear();
  switch (d.shape) {
    case Shape::Rect: {
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      SDL_FRect fr{r.x, r.y, r.w, r.h};
      SDL_RenderFillRectF(renderer_, &fr);
      return;
    }
    case Shape::RoundRect:
      RoundRect(ring_, r);
      break;
    case Shape::Ellipse:
      Ellipse(ring_, r, 0, 2 * kPi, 24);
      break;
    case Shape::Diamond:
      Diamond(ring_, r);
      break;
    case Shape::Figure: {
      // A body and a head, and a nose on the side it faces.
      PixelRect body{r.x + r.w * 0.1f, r.y + r.h * 0.38f, r.w * 0.8f, r.h * 0.62f};
      RoundRect(ring_, body);
      polygon(ring_, {body.x + body.w / 2, body.y + body.h / 2}, color);
      ring_.clear();
      const float head = std::min(r.w * 0.75f, r.h * 0.4f);
      PixelRect h{r.x + (r.w - head) / 2, r.y, head, head};
      Ellipse(ring_, h, 0, 2 * kPi, 16);
      SDL_Color skin{250, 222, 190, color.a};
      polygon(ring_, {h.x + h.w / 2, h.y + h.h / 2}, skin);
      const float nose = std::max(2.0f, head * 0.18f);
      SDL_SetRenderDrawColor(renderer_, 40, 30, 30, color.a);
      SDL_FRect n{d.flip ? h.x + head * 0.12f : h.x + head * 0.88f - nose, h.y + head * 0.42f, nose, nose};
      SDL_RenderFillRectF(renderer_, &n);
      return;
    }
    case Shape::None:
      return;
  }
  polygon(ring_, centre, color);
}

void Painter::outline(const DrawItem& d) {
  const SDL_Color c = ToSdl(d.color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  ring_.clear();
  switch (d.shape) {
    case Shape::Ellipse:
      Ellipse(ring_, d.rect, 0, 2 * kPi, 24);
      break;
    case Shape::Diamond:
      Diamond(ring_, d.rect);
      break;
    case Shape::RoundRect:
      RoundRect(ring_, d.rect);
      break;
    default: {
      SDL_FRect fr{d.rect.x, d.rect.y, d.rect.w, d.rect.h};
      SDL_RenderDrawRectF(renderer_, &fr);
      fr = {d.rect.x + 1, d.rect.y + 1, d.rect.w - 2, d.rect.h - 2};
      SDL_RenderDrawRectF(renderer_, &fr);
      return;
    }
  }
  ring_.push_back(ring_.front());
  SDL_RenderDrawLinesF(renderer_, ring_.data(), int(ring_.size()));
}

void Painter::text(const DrawItem& d) {
  if (fonts_.empty() || d.text.empty()) return;
  const Cached* t = textTexture(d.text, d.fontPixels, 0);
  // Too wide for a box of two lines or more: wrapped to the box.
  if (t && t->w > d.rect.w * 1.05f && d.rect.h >= 2.2f * float(d.fontPixels) && d.rect.w >= 4 * float(d.fontPixels))
    t = textTexture(d.text, d.fontPixels, int(d.rect.w));
  if (!t) return;
  SDL_FRect dst{d.rect.x + (d.rect.w - float(t->w)) / 2, d.rect.y + (d.rect.h - float(t->h)) / 2, float(t->w),
                float(t->h)};
  const SDL_Color c = ToSdl(d.color);
  // A dark shadow keeps light text readable on light shapes.
  SDL_SetTextureColorMod(t->texture, 20, 20, 28);
  SDL_SetTextureAlphaMod(t->texture, Uint8(c.a * 3 / 4));
  SDL_FRect shadow{dst.x + 1, dst.y + 1, dst.w, dst.h};
  SDL_RenderCopyF(renderer_, t->texture, nullptr, &shadow);
  SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t->texture, c.a);
  SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

void Painter::paint(const Frame& frame, engine::Color background) {
  ++frame_;
  clip_ = {-1, -1, -1, -1};
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color bg = ToSdl(background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  for (const DrawItem& d : frame.items) {
    if (d.clip.empty() || !d.rect.overlaps(d.clip)) {
      if (d.kind != DrawItem::Kind::Text) continue;
    }
    setClip(d.clip);
    switch (d.kind) {
      case DrawItem::Kind::Shape:
        fill(d);
        break;
      case DrawItem::Kind::Outline:
        outline(d);
        break;
      case DrawItem::Kind::Text:
        text(d);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Texts not drawn for a while go; a counter that ticks makes a new text every second.
  if (frame_ % 60 == 0)
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame_ - it->second.used > 120) {
        SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
}

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  }
}

OffscreenTarget::~OffscreenTarget() {
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

std::uint32_t OffscreenTarget::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + std::ptrdiff_t(y) * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

bool OffscreenTarget::saveBmp(const std::string& path) const { return SDL_SaveBMP(surface_, path.c_str()) == 0; }

}  // namespace display
