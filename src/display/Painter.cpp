#include "display/Painter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace display {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr engine::Color kShadow{20 / 255.0f, 20 / 255.0f, 28 / 255.0f, 1};
constexpr engine::Color kSkin{250 / 255.0f, 222 / 255.0f, 190 / 255.0f, 1};
constexpr engine::Color kNose{40 / 255.0f, 30 / 255.0f, 30 / 255.0f, 1};

struct Rgba {
  std::uint32_t r, g, b, a;
};

Rgba ToRgba(engine::Color c) {
  auto b = [](float v) { return std::uint32_t(std::clamp(int(std::lround(v * 255)), 0, 255)); };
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

// n pixels of one colour from p on; sixteen bytes a store where the machine has them.
void FillRow(std::uint32_t* p, int n, std::uint32_t v) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i c = _mm_set1_epi32(int(v));
  for (; x + 8 <= n; x += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x + 4), c);
  }
  for (; x + 4 <= n; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), c);
#endif
  for (; x < n; ++x) p[x] = v;
}

// The pixels one frame writes: the target's rows inside a clip rectangle.
struct Raster {
  std::uint32_t* pixels;
  int pitch;           // pixels per row
  int x0, y0, x1, y1;  // the clip, in whole pixels, end exclusive

  // Pixels whose centres lie in [left, right) on row y.
  void span(int y, float left, float right, Rgba c) const {
    int a = std::max(x0, int(std::ceil(left - 0.5f))), b = std::min(x1, int(std::ceil(right - 0.5f)));
    if (a >= b) return;
    std::uint32_t* row = pixels + std::ptrdiff_t(y) * pitch;
    if (c.a == 255) {
      FillRow(row + a, b - a, 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b);
      return;
    }
    // out = (dst * (256 - k) + src * k) >> 8 per channel, k in 0..256: the sum stays within 16 bits.
    const std::uint32_t k = c.a + (c.a >> 7), rest = 256 - k;
    int x = a;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(short(rest));
    const __m128i add = _mm_set_epi16(0, short(c.r * k), short(c.g * k), short(c.b * k), 0, short(c.r * k),
                                      short(c.g * k), short(c.b * k));
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= b; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
      lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, keep), add), 8);
      hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, keep), add), 8);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    const std::uint32_t srb = ((c.r << 16) | c.b) * k, sg = (c.g << 8) * k;
    for (; x < b; ++x) {
      const std::uint32_t d = row[x];
      const std::uint32_t rb = (((d & 0xFF00FFu) * rest + srb) >> 8) & 0xFF00FFu;
      const std::uint32_t g = (((d & 0x00FF00u) * rest + sg) >> 8) & 0x00FF00u;
      row[x] = 0xFF000000u | rb | g;
    }
  }
  // The rows whose centres lie in [top, bottom), within the clip.
  void rows(float top, float bottom, int& from, int& to) const {
    from = std::max(y0, int(std::ceil(top - 0.5f)));
    to = std::min(y1, int(std::ceil(bottom - 0.5f)));
  }
};

// A convex shape as its span on each row: the part of row centre `yc` inside it, false where there is none.
bool ShapeSpan(Shape shape, const PixelRect& r, float yc, float& left, float& right) {
  if (yc < r.y || yc >= r.y + r.h) return false;
  float inset = 0;
  switch (shape) {
    case Shape::RoundRect: {
      const float rad = std::min({r.w, r.h, 24.0f}) * 0.25f;
      const float t = yc < r.y + rad ? r.y + rad - yc : yc > r.y + r.h - rad ? yc - (r.y + r.h - rad) : 0;
      inset = rad - std::sqrt(std::max(0.0f, rad * rad - t * t));
      break;
    }
    case Shape::Ellipse: {
      const float dy = (yc - (r.y + r.h / 2)) / (r.h / 2);
      if (dy * dy >= 1) return false;
      inset = r.w / 2 * (1 - std::sqrt(1 - dy * dy));
      break;
    }
    case Shape::Diamond:
      inset = r.w / 2 * std::fabs(yc - (r.y + r.h / 2)) / (r.h / 2);
      break;
    default:
      break;
  }
  left = r.x + inset;
  right = r.x + r.w - inset;
  return left < right;
}

void FillShape(const Raster& ras, Shape shape, const PixelRect& r, Rgba c) {
  int from, to;
  ras.rows(r.y, r.y + r.h, from, to);
  float left, right;
  for (int y = from; y < to; ++y)
    if (ShapeSpan(shape, r, float(y) + 0.5f, left, right)) ras.span(y, left, right, c);
}

// The shape less the same shape `width` pixels inside it.
void OutlineShape(const Raster& ras, Shape shape, const PixelRect& r, Rgba c, float width) {
  const PixelRect inner{r.x + width, r.y + width, r.w - 2 * width, r.h - 2 * width};
  int from, to;
  ras.rows(r.y, r.y + r.h, from, to);
  float left, right, il, ir;
  for (int y = from; y < to; ++y) {
    const float yc = float(y) + 0.5f;
    if (!ShapeSpan(shape, r, yc, left, right)) continue;
    if (inner.w <= 0 || inner.h <= 0 || !ShapeSpan(shape, inner, yc, il, ir)) {
      ras.span(y, left, right, c);
    } else {
      ras.span(y, left, std::max(left + width, il), c);
      ras.span(y, std::min(right - width, ir), right, c);
    }
  }
}

// A radial fill: the part of the ellipse from the top, clockwise, up to `fill` of the turn.
void FillPie(const Raster& ras, const PixelRect& r, float fill, Rgba c) {
  int from, to;
  ras.rows(r.y, r.y + r.h, from, to);
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, end = fill * 2 * kPi;
  float left, right;
  for (int y = from; y < to; ++y) {
    const float yc = float(y) + 0.5f;
    if (!ShapeSpan(Shape::Ellipse, r, yc, left, right)) continue;
    // Below the centre every angle is past a quarter turn, left of it past half a turn: a fill short of those
    // needs no angle there.
    const float dy = cy - yc;
    if (end < 1.5f && dy < 0) continue;
    int a = std::max(ras.x0, int(std::ceil(left - 0.5f))), b = std::min(ras.x1, int(std::ceil(right - 0.5f)));
    // Each run of pixels inside the turn is one span.
    int run = -1;
    for (int x = a; x <= b; ++x) {
      bool in = false;
      const float dx = float(x) + 0.5f - cx;
      if (x < b && !(end < 3.0f && dx < 0)) {
        float angle = std::atan2(dx, dy);
        if (angle < 0) angle += 2 * kPi;
        in = angle <= end;
      }
      if (in && run < 0) run = x;
      if (!in && run >= 0) {
        ras.span(y, float(run), float(x), c);
        run = -1;
      }
    }
  }
}

void Fill(const Raster& ras, const DrawItem& d, const Veil& veil) {
  PixelRect r = d.rect;
  const Rgba c = ToRgba(veil.apply(d.color));
  if (c.a == 0) return;
  if (d.fill < 1) {
    if (d.fill <= 0) return;
    switch (d.fillMethod) {
      case engine::FillMethod::Horizontal:
        r.w *= d.fill;
        break;
      case engine::FillMethod::Vertical:
        r.y += r.h * (1 - d.fill);
        r.h *= d.fill;
        break;
      default:
        FillPie(ras, r, d.fill, c);
        return;
    }
  }
  if (d.shape == Shape::Figure) {
    // A body, a head, and a nose on the side it faces.
    FillShape(ras, Shape::RoundRect, {r.x + r.w * 0.1f, r.y + r.h * 0.38f, r.w * 0.8f, r.h * 0.62f}, c);
    const float head = std::min(r.w * 0.75f, r.h * 0.4f);
    const PixelRect h{r.x + (r.w - head) / 2, r.y, head, head};
    Rgba skin = ToRgba(veil.apply(kSkin)), dark = ToRgba(veil.apply(kNose));
    skin.a = dark.a = c.a;
    FillShape(ras, Shape::Ellipse, h, skin);
    const float nose = std::max(2.0f, head * 0.18f);
    FillShape(ras, Shape::Rect,
              {d.flip ? h.x + head * 0.12f : h.x + head * 0.88f - nose, h.y + head * 0.42f, nose, nose}, dark);
    return;
  }
  if (d.shape != Shape::None) FillShape(ras, d.shape, r, c);
}

// Whether a rectangle fills every pixel of the target: its span rule (pixel centres) for the shape, whole pixels
// for the clip, as Raster reads them. A backdrop a fraction of a pixel short of the edge, from the screen's scale,
// still covers it.
bool CoversTarget(const DrawItem& d, int w, int h) {
  const PixelRect& r = d.rect;
  const PixelRect& c = d.clip;
  const bool shape = std::ceil(r.x - 0.5f) <= 0 && std::ceil(r.y - 0.5f) <= 0 &&
                     std::ceil(r.x + r.w - 0.5f) >= float(w) && std::ceil(r.y + r.h - 0.5f) >= float(h);
  const bool clip = std::floor(c.x) <= 0 && std::floor(c.y) <= 0 && std::ceil(c.x + c.w) >= float(w) &&
                    std::ceil(c.y + c.h) >= float(h);
  return d.kind == DrawItem::Kind::Shape && d.shape == Shape::Rect && d.fill >= 1 && shape && clip;
}

// Whole pixels, end exclusive.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  PixelBox intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// The pixels whose centres lie in a rectangle shrunk by `inset` on the left and right, as spans paint them.
PixelBox CentresIn(const PixelRect& r, float inset) {
  return {int(std::ceil(r.x + inset - 0.5f)), int(std::ceil(r.y - 0.5f)), int(std::ceil(r.x + r.w - inset - 0.5f)),
          int(std::ceil(r.y + r.h - 0.5f))};
}

PixelBox ClipBox(const PixelRect& c, int w, int h) {
  return {std::max(0, int(std::floor(c.x))), std::max(0, int(std::floor(c.y))), std::min(w, int(std::ceil(c.x + c.w))),
          std::min(h, int(std::ceil(c.y + c.h)))};
}

// The pixels a shape or an outline may touch (a figure's nose, at least two pixels, may stand out of a tiny one).
PixelBox Reach(const DrawItem& d, int w, int h) {
  PixelBox b = CentresIn(d.rect, 0);
  if (d.shape == Shape::Figure) b = {b.x0 - 2, b.y0 - 2, b.x1 + 2, b.y1 + 2};
  return b.intersect(ClipBox(d.clip, w, h));
}

// The pixels an opaque rectangle or rounded rectangle surely covers: every row of it, inside the corners' inset.
PixelBox Covered(const DrawItem& d, int w, int h) {
  if (d.kind != DrawItem::Kind::Shape || d.fill < 1 || d.color.a < 1) return {};
  float inset = 0;
  if (d.shape == Shape::RoundRect)
    inset = std::min({d.rect.w, d.rect.h, 24.0f}) * 0.25f;
  else if (d.shape != Shape::Rect)
    return {};
  return CentresIn(d.rect, inset).intersect(ClipBox(d.clip, w, h));
}

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() { SDL_FreeSurface(surface_); }

std::uint32_t OffscreenTarget::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + std::ptrdiff_t(y) * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

bool OffscreenTarget::saveBmp(const std::string& path) const { return SDL_SaveBMP(surface_, path.c_str()) == 0; }

std::vector<std::string> Painter::defaultFonts() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
}

Painter::Painter(std::vector<std::string> fontFiles) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  std::error_code ec;
  for (auto& f : fontFiles)
    if (std::filesystem::exists(f, ec)) fonts_.push_back({f, {}});
}

Painter::~Painter() {
  for (auto& f : fonts_)
    for (auto& [px, font] : f.sizes)
      if (font) TTF_CloseFont(font);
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

const Painter::Cached* Painter::textMask(const std::string& text, int pixels, int wrap) {
  std::string key = text;
  key += '\0';
  key += std::to_string(pixels) + "/" + std::to_string(wrap);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.used = frame_;
    return &it->second;
  }
  TTF_Font* f = font(fontFor(text, pixels), pixels);
  if (!f) return nullptr;
  SDL_Surface* s = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, Uint32(wrap))
                            : TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Surface* argb =
      s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb != s) SDL_FreeSurface(s);
  if (!argb) return nullptr;
  Cached c{argb->w, argb->h, std::vector<std::uint8_t>(std::size_t(argb->w) * std::size_t(argb->h)), frame_};
  if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                             std::ptrdiff_t(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      c.alpha[std::size_t(y) * std::size_t(argb->w) + std::size_t(x)] = std::uint8_t(row[x] >> 24);
  }
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return &texts_.emplace(std::move(key), std::move(c)).first->second;
}

namespace {

// A glyph mask tinted `c` over the target at (left, top), inside the clip, blended as SDL blends a surface with
// colour and alpha modulation: coverage * alpha / 255 of the colour over the rest of what lies there.
void BlendMask(const std::uint8_t* mask, int w, int h, int left, int top, Rgba c, std::uint32_t* pixels, int pitch,
               const SDL_Rect& clip) {
  const int x0 = std::max(left, clip.x), x1 = std::min(left + w, clip.x + clip.w);
  const int y0 = std::max(top, clip.y), y1 = std::min(top + h, clip.y + clip.h);
  if (x0 >= x1 || y0 >= y1 || c.a == 0) return;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* m = mask + std::ptrdiff_t(y - top) * w - left;
    std::uint32_t* row = pixels + std::ptrdiff_t(y) * pitch;
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t cover = m[x];
      if (cover == 0) continue;
      const std::uint32_t a = cover * c.a / 255, rest = 255 - a;
      const std::uint32_t d = row[x];
      const std::uint32_t r = c.r * a / 255 + ((d >> 16) & 0xFF) * rest / 255;
      const std::uint32_t g = c.g * a / 255 + ((d >> 8) & 0xFF) * rest / 255;
      const std::uint32_t b = c.b * a / 255 + (d & 0xFF) * rest / 255;
      row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace

const Painter::Cached* Painter::textFor(const DrawItem& d) {
  if (fonts_.empty() || d.text.empty()) return nullptr;
  const Cached* t = textMask(d.text, d.fontPixels, 0);
  // Too wide for a box of two lines or more: wrapped to the box.
  if (t && float(t->w) > d.rect.w * 1.05f && d.rect.h >= 2.2f * float(d.fontPixels) &&
      d.rect.w >= 4 * float(d.fontPixels))
    t = textMask(d.text, d.fontPixels, int(d.rect.w));
  if (t && d.onlyIfFits && float(t->w) > d.rect.w) return nullptr;
  return t;
}

PixelRect Painter::textBox(const DrawItem& d) {
  const Cached* t = textFor(d);
  if (!t) return {};
  return {float(std::lround(d.rect.x + (d.rect.w - float(t->w)) / 2)),
          float(std::lround(d.rect.y + (d.rect.h - float(t->h)) / 2)), float(t->w), float(t->h)};
}

void Painter::text(const DrawItem& d, engine::Color color, engine::Color shadowColor, SDL_Surface* target,
                   const SDL_Rect& clip) {
  const Cached* t = textFor(d);
  if (!t) return;
  const int x = int(std::lround(d.rect.x + (d.rect.w - float(t->w)) / 2));
  const int y = int(std::lround(d.rect.y + (d.rect.h - float(t->h)) / 2));
  const PixelBox reach =
      PixelBox{x, y, x + t->w + 1, y + t->h + 1}.intersect({clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
  if (hidden(reach.x0, reach.y0, reach.x1, reach.y1)) return;
  Rgba c = ToRgba(color), sh = ToRgba(shadowColor);
  // A dark shadow keeps light text readable on light shapes.
  sh.a = c.a * 3 / 4;
  auto* pixels = static_cast<std::uint32_t*>(target->pixels);
  const int pitch = target->pitch / 4;
  BlendMask(t->alpha.data(), t->w, t->h, x + 1, y + 1, sh, pixels, pitch, clip);
  BlendMask(t->alpha.data(), t->w, t->h, x, y, c, pixels, pitch, clip);
}

bool Painter::hidden(int x0, int y0, int x1, int y1) const {
  if (x0 >= x1 || y0 >= y1) return true;
  for (const Cover& c : cover_)
    if (c.item > drawing_ && x0 >= c.x0 && y0 >= c.y0 && x1 <= c.x1 && y1 <= c.y1) return true;
  return false;
}

void Painter::paint(const Frame& frame, engine::Color background, OffscreenTarget& out) {
  ++frame_;
  SDL_Surface* target = out.surface();
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  auto* pixels = static_cast<std::uint32_t*>(target->pixels);
  const int pitch = target->pitch / 4;
  // From the last item back: the veils over each item, and the last opaque full-screen rectangle, before which
  // nothing shows.
  const std::size_t n = frame.items.size();
  veils_.assign(n, {});
  std::size_t first = 0;
  Veil over;
  for (std::size_t i = n; i-- > 0;) {
    veils_[i] = over;
    const DrawItem& d = frame.items[i];
    if (!CoversTarget(d, target->w, target->h)) continue;
    if (d.color.a >= 1) {
      first = i;
      break;
    }
    over = over.under(d.color);
  }
  // Large opaque rectangles, which hide whatever was drawn before them inside.
  cover_.clear();
  for (std::size_t i = first; i < n; ++i) {
    const PixelBox b = Covered(frame.items[i], target->w, target->h);
    if (!b.empty() && (b.x1 - b.x0) * (b.y1 - b.y0) >= kLargeCover) cover_.push_back({b.x0, b.y0, b.x1, b.y1, i});
  }
  if (first == 0) {
    const Rgba bg = ToRgba(over.apply(background));
    const std::uint32_t fill = 0xFF000000u | (bg.r << 16) | (bg.g << 8) | bg.b;
    for (int y = 0; y < target->h; ++y) FillRow(pixels + std::ptrdiff_t(y) * pitch, target->w, fill);
  }
  for (std::size_t i = first; i < n; ++i) {
    const DrawItem& d = frame.items[i];
    const Veil& veil = veils_[i];
    if (d.color.a < 1 && CoversTarget(d, target->w, target->h)) continue;  // folded into what lies under it
    Raster ras{pixels,
               pitch,
               std::max(0, int(std::floor(d.clip.x))),
               std::max(0, int(std::floor(d.clip.y))),
               std::min(target->w, int(std::ceil(d.clip.x + d.clip.w))),
               std::min(target->h, int(std::ceil(d.clip.y + d.clip.h)))};
    if (ras.x0 >= ras.x1 || ras.y0 >= ras.y1) continue;
    drawing_ = i;
    if (d.kind != DrawItem::Kind::Text) {
      const PixelBox reach = Reach(d, target->w, target->h);
      if (hidden(reach.x0, reach.y0, reach.x1, reach.y1)) continue;
    }
    switch (d.kind) {
      case DrawItem::Kind::Shape:
        Fill(ras, d, veil);
        break;
      case DrawItem::Kind::Outline:
        OutlineShape(ras, d.shape == Shape::Figure || d.shape == Shape::None ? Shape::Rect : d.shape, d.rect,
                     ToRgba(veil.apply(d.color)), d.shape == Shape::Rect ? 2.0f : 1.5f);
        break;
      case DrawItem::Kind::Text:
        text(d, veil.apply(d.color), veil.apply(kShadow), target, {ras.x0, ras.y0, ras.x1 - ras.x0, ras.y1 - ras.y0});
        break;
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  // Texts not drawn for a while go; a counter that ticks makes a new text every second.
  if (frame_ % 60 == 0)
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame_ - it->second.used > 120) {
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
}

}  // namespace display
