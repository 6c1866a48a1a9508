// One frame of the screen: the all-rooms academy with 300 soldiers walking and the training-room window open,
// composed from the scene graph and painted into a 1280 x 720 off-screen target, as the windowed academy draws it
// (its start-up, its scale, its look table and fonts), zoomed out so that the whole campus is drawn. The game's
// own frame is not in the figure; the compose part alone is reported beside it. One game per process: a game
// made after another in the same process still carries the first one's objects, so run the two parts as separate
// processes (--benchmark_filter=/0/ and /1/). The target: at most 4 ms a frame (half of the 8.3 ms of the
// 120-frame cap).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "academy/soldiers/SoldierManager.h"
#include "app/GameSession.h"
#include "core/windows/WindowRegistry.h"
#include "display/Frame.h"
#include "display/Painter.h"
#include "engine/kernel/Scenes.h"
#include "engine/presentation/Camera.h"
#include "engine/store/Resources.h"
#include "engine/store/SqlitePrefs.h"
#include "engine/ui/Screen.h"
#include "tests/support/AllRoomsSave.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Academy {
  std::unique_ptr<GameSession> session;
  std::string error;
  explicit Academy(int soldiers) {
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "academy-drawbench.sqlite";
    for (const char* suffix : {"", "-wal", "-shm", ".analytics.jsonl"}) std::filesystem::remove(save.string() + suffix);
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    {
      auto* store = new engine::SqlitePrefs(save);
      engine::Prefs::install(std::unique_ptr<engine::Prefs>(store));
      AllRoomsSave::Options options;
      options.soldiers = soldiers;
      AllRoomsSave::Write(*store, options);
    }
    RunnerOptions opt;
    opt.save = save;
    opt.data = ACADEMY_SOURCE_ASSETS;
    opt.seed = 11;
    session = std::make_unique<GameSession>(opt);
    if (!session->start()) {
      error = "the academy did not start";
      return;
    }
    auto& rt = session->runtime();
    if (!rt.runUntil(
            30, [] { return engine::Scenes::activeName() == "Game_0"; }, kFrame))
      error = "the game scene never started";
    // The crowd spreads out over the campus.
    for (int f = 0; f < 600; ++f) rt.step(kFrame);
    WindowRegistry::ShowWindow("TrainingRoomWindow", {5});
    for (int f = 0; f < 60; ++f) rt.step(kFrame);
    if (WindowRegistry::ShownWindows().empty()) error = "the training-room window did not open";
  }
  ~Academy() {
    if (session) session->finish();
  }
};

int Alive() {
  int n = 0;
  for (const auto& s : SoldierManager::SoldierList) n += s.alive() ? 1 : 0;
  return n;
}

void BM_DrawFrame(benchmark::State& state) {
  const bool paint = state.range(0) == 1;
  const display::View view =
      display::View::fitting(1280, 720, engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  display::Composer::applyView(view);
  Academy academy(300);
  if (!academy.error.empty()) {
    state.SkipWithError(academy.error.c_str());
    return;
  }
  display::OffscreenTarget target(view.width, view.height);
  display::Painter painter(display::Painter::defaultFonts());
  display::Composer composer(display::Looks::fromResources());
  // The whole campus in view, as a person zoomed out sees it: every room and soldier drawn.
  if (auto* cam = engine::Camera::main())
    if (auto* touch = cam->getComponent<engine::TouchCamera>()) touch->setCamZoom(touch->camZoomMax);
  display::Frame frame;
  auto& rt = academy.session->runtime();
  std::size_t items = 0;
  int read = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rt.step(kFrame);  // the soldiers move between frames, as they do on screen
    state.ResumeTiming();
    composer.compose(view, frame);
    if (paint) painter.paint(frame, {0.3f, 0.42f, 0.28f, 1}, target);
    items = frame.items.size();
    read = frame.skeletonsRead;
  }
  // The pixels the shapes cover (written, or blended over what is there), beside the whole target's clear.
  double opaque = 0, blended = 0;
  for (auto& d : frame.items) {
    if (d.kind != display::DrawItem::Kind::Shape) continue;
    const display::PixelRect r = d.rect.intersect(d.clip);
    (d.color.a >= 0.999f ? opaque : blended) += double(r.w) * r.h;
  }
  state.counters["opaque_px"] = opaque;
  state.counters["blended_px"] = blended;
  state.counters["soldiers"] = Alive();
  state.counters["items"] = double(items);
  state.counters["figures_read"] = read;
  state.counters["windows"] = double(WindowRegistry::ShownWindows().size());
}
// 0: compose only; 1: compose and paint.
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
