#include "app/GameSession.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierScene.h"
#include "app/Autoplay.h"
#include "app/Pacing.h"
#include "battle/BattleScene.h"
#include "bridge/BillingManager.h"
#include "bridge/BridgeServices.h"
#include "bridge/NativeBridge.h"
#include "bridge/StandInHost.h"
#include "core/effects/GameSceneMgr.h"
#include "core/services/GuideServices.h"
#include "core/startup/GameScenes.h"
#include "core/startup/SceneLoading.h"
#include "core/windows/UIManager.h"
#include "core/windows/WindowRegistry.h"
#include "data/economy/DatasManager.h"
#include "data/records/FullSave.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Scenes.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/Trace.h"
#include "engine/presentation/Device.h"
#include "engine/presentation/Tween.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/store/SqlitePrefs.h"
#include "engine/ui/Input.h"
#include "engine/values/Json.h"
#include "engine/values/Random.h"
#include "guide/GuideScene.h"
#include "hud/HudScene.h"
#include "hud/rewards/OffLineWindow.h"
#include "screens/ScreensScene.h"

namespace {

// Milliseconds since 1970-01-01 of the driven clock: the stand-in host's analytics time stamp.
long long unixMillis() {
  constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
  return (engine::Clock::now().ticks() - kUnixEpochTicks) / 10'000;
}

// Every random stream from one seed: gameplay, effects and tween shakes.
void seedAll(std::uint64_t seed) {
  engine::Random::shared().setSeed(seed);
  engine::Random::presentation().setSeed(seed ^ 0x5EEDu);
  engine::Tweens::seedPresentationRandom(std::uint32_t(seed ^ (seed >> 32) ^ 0x5EEDu));
}

std::string number(double v) { return engine::json::generalNumber(v); }

// Once the game scene has started, the saved soldiers are on the map and the paid total is counted there.
bool sceneStands() { return SoldierManager::Instance && engine::Scenes::activeName() == "Game_0"; }

// Before that, what the save holds: what the scene will go on from. Reads only; the scene keeps damaged values
// aside when it loads them.
double storedPaid() {
  return engine::json::parseDouble(engine::Prefs::current().getString(GameSceneMgr::PaidGoldKey)).value_or(0);
}
int storedSoldiers() {
  auto list =
      nlohmann::json::parse(engine::Prefs::current().getString(SoldierManager::SoldierStateKey), nullptr, false);
  return list.is_array() ? int(list.size()) : 0;
}

// Soldiers that a full save keeps: on the map, not leaving this frame, not fighting.
int savedSoldiers() {
  int n = 0;
  for (const auto& h : SoldierManager::SoldierList)
    if (auto* p = h.get(); p && !p->gameObject()->isDestroying() && p->CurrentTree != SoldierTreeName::Fight) ++n;
  return n;
}

// FNV-1a over the texts a full save must keep together: the chapter, the soldiers and the paid total.
std::string saveDigest(const engine::Prefs& prefs) {
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&](std::string_view text) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
    h = (h ^ 0xFF) * 1099511628211ULL;
  };
  mix(prefs.getString("BeanChapter" + std::to_string(DatasManager::CurrentScene)));
  mix(prefs.getString(SoldierManager::SoldierStateKey));
  mix(prefs.getString(GameSceneMgr::PaidGoldKey));
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// "saving n=.." once a full save is written and about to commit, "saved n=.." once it has landed, with the
// figures of the moment it was written.
void reportSaves() {
  FullSave::SetObserver([n = 0, figures = std::string()](bool committed) mutable {
    if (!committed) {
      ++n;
      const auto& prefs = engine::Prefs::current();
      figures = " n=" + std::to_string(n) + " t=" + formatSeconds(engine::Time::unscaledTime()) +
                " gold=" + number(DatasManager::PlayerGold()) + " paid=" + number(GameSceneMgr::TotalPaid()) +
                " soldiers=" + std::to_string(savedSoldiers()) + " digest=" + saveDigest(prefs);
    }
    std::printf("%s%s\n", committed ? "saved" : "saving", figures.c_str());
    std::fflush(stdout);
  });
}

}  // namespace

GameSession::GameSession(const RunnerOptions& options)
    : options_(options), earned_(std::make_unique<EarnedLastMinute>()) {}

GameSession::~GameSession() {
  if (hostInstalled_) Hosts::Install(nullptr);
}

bool GameSession::start() {
  const RunnerOptions& opt = options_;
  {
    std::error_code ec;
    if (!std::filesystem::exists(opt.data, ec)) {
      std::cerr << "academy: the assets folder " << opt.data.string() << " does not exist (see --data)\n";
      return false;
    }
    if (!std::filesystem::is_directory(opt.data, ec)) {
      std::cerr << "academy: " << opt.data.string() << " is a file, not an assets folder (see --data)\n";
      return false;
    }
  }
  engine::Resources::setRoot(opt.data);
  // Before the save loads: a new profile takes the device's language.
  if (opt.language) engine::Device::setSystemLanguage(*opt.language);
  if (opt.seed) seedAll(*opt.seed);
  UIManager::AutoSaveSeconds = opt.autosaveEvery;
  if (opt.reportSaves) reportSaves();
  // The trace serves tests; a long run would only grow it.
  engine::Trace::setEnabled(false);

  runtime_.emplace();
  // "Now" starts at the real local time and moves with simulated time, so a second run sees the time passed.
  engine::Clock::set(engine::Clock::systemNow());

  try {
    engine::Prefs::install(std::make_unique<engine::SqlitePrefs>(opt.save));
    // Analytics calls go to a JSON-lines file beside the save file.
    StandInHost::Options hostOptions{opt.save.string() + ".analytics.jsonl", false, opt.adverts != "none", unixMillis};
    hostOptions.advertsSucceed = opt.adverts == "succeed";
    hostOptions.payments = *StandInHost::ParsePayments(opt.payments);
    hostOptions.ordersFile = opt.save.string() + ".orders";
    host_ = std::make_unique<StandInHost>(std::move(hostOptions));
  } catch (const std::exception& e) {
    std::cerr << "academy: " << e.what() << "\n";
    return false;
  }
  Hosts::Install(host_.get());
  hostInstalled_ = true;
  if (opt.awayMinutes > 0) StartAfterAbsence(opt.awayMinutes);

  // The real start: "Star" builds the lasting root (game manager, data manager, bridge), whose start routine
  // goes through "Loading" to "Game_0". The tutorial runs unless skipped; until its first step is done the
  // loading screen starts every run over, so a second run continues the game only once that step is done (or
  // with --skip-guide, where the bridge marks the tutorial as done).
  AcademyScene::Register();
  SoldierScene::Register();
  BattleScene::Register();
  HudScene::Register();
  ScreensScene::Register();
  // Last: its layer lies over the HUD and the windows, and its targets are built by then.
  GuideScene::Register();
  GameScenes::Register(StartSettings{.isSkipGuide = opt.skipGuide});
  engine::Scenes::load("Star");
  // Start-up frames take no simulated time: the chapter is loaded before t=0 is reported.
  for (int i = 0; i < 8 && !(DatasManager::Instance && DatasManager::Instance->BeanEntity()); ++i) {
    runtime_->step(0);
    if (SceneLoading::Instance && !SceneLoading::Instance->Failure().empty()) break;
  }
  if (!(DatasManager::Instance && DatasManager::Instance->BeanEntity())) {
    std::string why = SceneLoading::Instance ? SceneLoading::Instance->Failure() : "the loading screen never ran";
    std::cerr << "academy: loading chapter " << DatasManager::CurrentScene << " failed: " << why << "\n";
    return false;
  }

  reporters_.push_back([](StatusLine& line) {
    line.add("gold", number(DatasManager::PlayerGold()))
        .add("gems", number(DatasManager::PlayerGems()))
        .add("honor", number(DatasManager::PlayerHonor()))
        .add("soul", number(DatasManager::PlayerSoliderSoul()))
        .add("runes", number(DatasManager::PlayerRunes()));
  });
  // The academy's income per minute at full seats, which every upgrade of a room raises, and what it really earned
  // in the last minute.
  reporters_.push_back([this](StatusLine& line) {
    line.add("income", number(DatasManager::OnLineInComeByMinute(1))).add("earned", number(earned_->value()));
  });
  reporters_.push_back([](StatusLine& line) {
    const bool stands = sceneStands();
    line.add("paid", number(stands ? GameSceneMgr::TotalPaid() : storedPaid()))
        .add("soldiers", stands ? GameSession::aliveSoldiers() : storedSoldiers());
  });
  reporters_.push_back([](StatusLine& line) {
    // The HUD buttons whose red dot shows and the open windows, by name; "none" for an empty list.
    auto names = [](const std::vector<std::string>& list) {
      std::string out;
      for (const auto& n : list) out += (out.empty() ? "" : ",") + n;
      return out.empty() ? std::string("none") : out;
    };
    line.add("dots", names(HudScene::ShownDots())).add("windows", names(WindowRegistry::ShownWindows()));
  });
  // The tutorial step that runs.
  reporters_.push_back([](StatusLine& line) {
    line.add("guide", GuideServices::IsRunGuide() ? GuideStepName(GuideServices::CurrGuideStep()) : "none");
  });
  // The offline income the start paid, on the first line only.
  reporters_.push_back([this](StatusLine& line) {
    if (!offlineReported_) line.add("offline", number(offlinePaid_));
    offlineReported_ = true;
  });
  loadReported_ = !opt.reportSaves;
  nextStatus_ = engine::Time::toTicks(opt.statusEvery);
  if (!opt.pacing.empty()) {
    pacing_ = std::make_unique<Pacing>(opt.pacing);
    if (!pacing_->good()) {
      std::cerr << "academy: --pacing: cannot write " << opt.pacing.string() << "\n";
      return false;
    }
  }
  if (opt.autoplay) autoplay_ = std::make_unique<Autoplay>(opt.autoplayLog);
  return true;
}

void GameSession::StartAfterAbsence(double minutes) {
  // The leave time the last run stored; a text no game wrote counts as none.
  std::int64_t left = 0;
  const std::string stored = engine::Prefs::current().getString("offlinetime", "0");
  std::from_chars(stored.data(), stored.data() + stored.size(), left);
  const engine::DateTime from = std::max(engine::Clock::now(), engine::DateTime(std::max<std::int64_t>(left, 0)));
  engine::Clock::set(from + engine::TimeSpan::fromMinutes(minutes));
}

// A headless player takes the offline income the start offers, plain (x1), as soon as the window shows; the tap is
// handled in the next frame, and the window closes once it paid.
void GameSession::collectOffline() {
  auto* window = OffLineWindow::Instance;
  if (!options_.takeOfflineIncome || !window || offlineCollected_) return;
  if (offlineTapped_) {
    if (!window->IsWindowShowed || window->GetIsCloseClicked()) {
      offlineCollected_ = true;
      offlinePaid_ = offlineOffered_;
    }
    return;
  }
  if (!window->IsWindowShowed) return;
  auto* close = window->Close.get();
  if (!close || !close->gameObject()->activeInHierarchy()) return;
  offlineTapped_ = true;
  offlineOffered_ = window->InCome;
  engine::Input::tap(close->gameObject());
}

int GameSession::aliveSoldiers() {
  // The list keeps handles of soldiers already gone.
  int alive = 0;
  for (const auto& soldier : SoldierManager::SoldierList) alive += soldier.alive() ? 1 : 0;
  return alive;
}

void GameSession::step() {
  runtime_->step(Frame);
  reportLoad();
}

void GameSession::afterFrame(std::int64_t endTicks) {
  reportLoad();
  buy();
  const double t = engine::Time::unscaledTime();
  earned_->afterFrame(t);
  if (pacing_) pacing_->afterFrame(t);
  if (autoplay_) autoplay_->afterFrame();
  collectOffline();
  const std::int64_t now = engine::Time::unscaledTicks();
  if (now >= nextStatus_ && now < endTicks) {
    printStatus();
    const std::int64_t every = engine::Time::toTicks(options_.statusEvery);
    while (nextStatus_ <= now) nextStatus_ += every;
  }
}

// Once the game scene has started (the saved soldiers are on the map): what the run continues from.
void GameSession::reportLoad() {
  if (loadReported_ || !sceneStands()) return;
  loadReported_ = true;
  std::printf("loaded t=%s gold=%s paid=%s soldiers=%d digest=%s\n",
              formatSeconds(engine::Time::unscaledTime()).c_str(), number(DatasManager::PlayerGold()).c_str(),
              number(GameSceneMgr::TotalPaid()).c_str(), savedSoldiers(), saveDigest(engine::Prefs::current()).c_str());
  std::fflush(stdout);
}

bool GameSession::BuyKindKnown(const RunnerOptions& opt) {
  if (opt.buy.empty()) return true;
  const auto kinds = BillingManager::Kinds();
  if (std::find(kinds.begin(), kinds.end(), opt.buy) != kinds.end()) return true;
  std::cerr << "academy: --buy: '" << opt.buy << "' is no product kind\n";
  return false;
}

// The purchase asked for, once the game scene grants purchases; the host confirms it in a later frame.
void GameSession::buy() {
  if (bought_ || options_.buy.empty() || !BridgeServices::GrantsReady()) return;
  bought_ = true;
  BillingManager::OnPay(BillingManager::ProductId(options_.buy));
}

std::string GameSession::status() {
  if (options_.reportSaves) {
    try {
      FullSave::Settle(true);
    } catch (const engine::PrefsError& e) {
      engine::Log::error(std::string("Auto-save failed, the next save retries: ") + e.what());
    }
  }
  return statusLine(engine::Time::unscaledTime(), reporters_);
}

void GameSession::printStatus() {
  std::printf("%s\n", status().c_str());
  std::fflush(stdout);
}

void GameSession::finish() {
  runtime_->focus(false);
  // Quit waits for a save that another process's lock deferred (GameManager's last save).
  if (!runtime_->quitRequested()) runtime_->quit();
}

bool GameSession::lastSaveWritten() const {
  if (!engine::Prefs::current().saveDeferred()) return true;
  std::cerr << "academy: the save " << options_.save.string()
            << " is in use by another game; the last save could not be written\n";
  return false;
}
