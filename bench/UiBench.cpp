// The cost of a UI hit test now that input lays out the UI first: a scroll view of N laid-out rows against the
// same N rows placed by hand (no layout group), so the ratio shows what the layout pass adds to a tap.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"

namespace {

void BuildRows(int n, bool laidOut) {
  auto* canvas = engine::RectTransform::create("Canvas");
  canvas->gameObject()->addComponent<engine::Canvas>();
  auto* view = engine::ScrollView::create("Scroll View", canvas->gameObject());
  view->gameObject()->getComponent<engine::RectTransform>()->sizeDelta = {600, 800};
  auto* content = view->content->gameObject();
  if (laidOut) {
    content->addComponent<engine::VerticalLayoutGroup>()->childControlWidth = true;
    content->addComponent<engine::ContentSizeFitter>();
  }
  for (int i = 0; i < n; ++i) {
    auto* row = engine::RectTransform::create("Row" + std::to_string(i), content);
    row->sizeDelta = {600, 100};
    if (!laidOut) {
      row->anchorMin = row->anchorMax = {0, 1};
      row->anchoredPosition = {300, -50.f - 100.f * float(i)};
    }
    row->gameObject()->addComponent<engine::Image>();
    auto* btn = engine::RectTransform::create("Button", row->gameObject());
    btn->gameObject()->addComponent<engine::Image>();
    btn->gameObject()->addComponent<engine::Button>();
  }
}

void HitTest(benchmark::State& state, bool laidOut) {
  engine::Runtime runtime;
  BuildRows(int(state.range(0)), laidOut);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Input::raycastUI({540, 1200}));
}

void BM_HitTestPlacedRows(benchmark::State& state) { HitTest(state, false); }
void BM_HitTestLaidOutRows(benchmark::State& state) { HitTest(state, true); }

BENCHMARK(BM_HitTestPlacedRows)->Arg(30)->Arg(300);
BENCHMARK(BM_HitTestLaidOutRows)->Arg(30)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
