// The academy in a desktop window: the game's start-up as the runner does it, then one frame per display refresh
// (up to the game's frame cap) on a clock that follows the wall clock, drawn by the screen backend.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/SystemLanguage.h"
#include "app/WindowOptions.h"
#include "core/windows/WindowRegistry.h"
#include "display/Events.h"
#include "display/Frame.h"
#include "display/Painter.h"
#include "engine/kernel/Time.h"
#include "engine/store/Resources.h"
#include "engine/ui/Screen.h"

namespace {

// The screen the game's interface is laid out for; the window fits it whole at any size.
constexpr int kReferenceWidth = engine::Screen::kDefaultWidth;
constexpr int kReferenceHeight = engine::Screen::kDefaultHeight;
// Longest simulated step: a slow frame or a high speed is played as several steps of at most this.
constexpr double kMaxStep = 1.0 / 60;
// A frame that waited longer (a stall, a debugger) is not caught up.
constexpr double kMaxFrameWall = 0.25;
constexpr engine::Color kGround{0.30f, 0.42f, 0.28f, 1};

// "t=<s> opened=<window>" and "t=<s> closed=<window>" for each change of the shown windows.
void reportWindows(std::vector<std::string>& shown) {
  std::vector<std::string> now = WindowRegistry::ShownWindows();
  const std::string t = formatSeconds(engine::Time::unscaledTime());
  for (auto& w : shown)
    if (std::find(now.begin(), now.end(), w) == now.end()) std::printf("t=%s closed=%s\n", t.c_str(), w.c_str());
  for (auto& w : now)
    if (std::find(shown.begin(), shown.end(), w) == shown.end()) std::printf("t=%s opened=%s\n", t.c_str(), w.c_str());
  if (now != shown) std::fflush(stdout);
  shown = std::move(now);
}

// The window, and the frame's pixels shown in it through a streaming texture of the window's size.
struct Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::unique_ptr<display::OffscreenTarget> pixels;
  void fit(int w, int h) {
    if (pixels && pixels->width() == w && pixels->height() == h) return;
    if (texture) SDL_DestroyTexture(texture);
    pixels = std::make_unique<display::OffscreenTarget>(w, h);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  }
  void show() {
    SDL_Surface* s = pixels->surface();
    SDL_UpdateTexture(texture, nullptr, s->pixels, s->pitch);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  ~Sdl() {
    pixels.reset();
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
};

int run(const WindowOptions& wopt) {
  RunnerOptions opt = wopt.runner;
  // The player at the window collects the offline income with the window's own buttons.
  opt.takeOfflineIncome = false;
  // A new profile starts in the desktop's language, as on a phone.
  if (!opt.language) opt.language = DesktopLanguage(std::getenv);
  Sdl sdl;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "academy-window: no display to open a window on (" << SDL_GetError() << ")\n";
    return 3;
  }
  display::View view = display::View::fitting(wopt.width, wopt.height, kReferenceWidth, kReferenceHeight);
  display::Composer::applyView(view);
  // The look table before the game starts: a broken one ends the run with its name and leaves the save alone.
  engine::Resources::setRoot(opt.data);
  display::Composer composer(display::Looks::fromResources());

  if (!GameSession::BuyKindKnown(opt)) return 2;
  GameSession session(opt);
  if (!session.start()) return 1;
  engine::Runtime& runtime = session.runtime();

  sdl.window = SDL_CreateWindow("Academy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, wopt.width, wopt.height,
                                SDL_WINDOW_RESIZABLE);
  if (!sdl.window) {
    std::cerr << "academy-window: the window does not open (" << SDL_GetError() << ")\n";
    session.finish();
    return 3;
  }
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) {
    std::cerr << "academy-window: no renderer (" << SDL_GetError() << ")\n";
    session.finish();
    return 3;
  }
  display::Painter painter(display::Painter::defaultFonts());
  if (!painter.hasFonts()) std::cerr << "academy-window: no font found; texts are not drawn (see scripts/deps.sh)\n";
  display::EventPump pump(view);
  display::Frame frame;

  const std::int64_t end = wopt.untilClosed ? INT64_MAX : engine::Time::toTicks(opt.seconds);
  std::vector<std::string> shown;
  const double frequency = double(SDL_GetPerformanceFrequency());
  std::uint64_t last = SDL_GetPerformanceCounter();
  bool open = true;
  while (open && !runtime.quitRequested() && engine::Time::unscaledTicks() < end) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (pump.handle(e, kReferenceWidth, kReferenceHeight) == display::EventResult::Quit) open = false;
    if (!open) break;

    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double wall = std::min(kMaxFrameWall, double(now - last) / frequency);
    last = now;
    double simulated = wall * wopt.speed;
    // Never past the end asked for.
    simulated = std::min(simulated, engine::Time::toSeconds(end - engine::Time::unscaledTicks()));
    const int steps = std::max(1, int(std::ceil(simulated / kMaxStep - 1e-9)));
    for (int i = 0; i < steps && !runtime.quitRequested(); ++i) runtime.step(simulated / steps);
    session.afterFrame(end);
    reportWindows(shown);

    composer.compose(pump.view(), frame);
    sdl.fit(pump.view().width, pump.view().height);
    painter.paint(frame, kGround, *sdl.pixels);
    sdl.show();

    // Without a display's refresh to wait on, the game's frame cap paces the loop.
    const int cap = std::max(1, runtime.targetFrameRate() > 0 ? runtime.targetFrameRate() : 60);
    const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
    if (spent < 1.0 / cap) SDL_Delay(Uint32((1.0 / cap - spent) * 1000));
  }
  session.finish();
  reportWindows(shown);
  session.printStatus();
  return session.lastSaveWritten() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  WindowParseResult parsed = parseWindowOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::cerr << "academy-window: " << parsed.error << "\n" << windowUsage();
    return 2;
  }
  if (parsed.options->runner.help) {
    std::cout << windowUsage();
    return 0;
  }
  try {
    return run(*parsed.options);
  } catch (const std::exception& e) {
    std::cerr << "academy-window: " << e.what() << "\n";
    return 1;
  }
}
