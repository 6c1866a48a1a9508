/*
 * Runs the speed-up from a single stored end time, so it goes on counting while the game is
 * closed. Begin writes the end, Remaining compares it with the clock, and Tick, called repeatedly,
 * turns that into text and closes a finished run. The begin and end notifications come after the
 * store has been saved.
 */
#include "academy/offers/TrainingSpeedUp.h"

#include <cstdio>

#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/tables/DataAdvert.h"
#include "engine/kernel/Clock.h"
#include "engine/store/Prefs.h"

namespace TrainingSpeedUp {

namespace {
std::optional<engine::DateTime> StoredEnd() {
  std::string text = engine::Prefs::current().getString(Key, "0");
  auto end = engine::DateTime::parseTickText(text);
  // Unreadable text and "0" both count as no speed-up running.
  if (!end || end->ticks() == 0) return std::nullopt;
  return end;
}

void Store(const std::string& text) {
  auto& prefs = engine::Prefs::current();
  prefs.setString(Key, text);
  prefs.save();
}
}  // namespace

double Length() {
  auto* t = DatasManager::GetUserData<DataAdvert>();
  // Without the advert table the length is 0, and a speed-up begun then is over at once.
  return t ? t->GetAdvertRewardNum(DataAdvert::SpeedOffer) : 0;
}

void Begin() {
  Store(engine::Clock::now().addSeconds(Length()).toTickText());
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedBegin);
}

std::optional<engine::TimeSpan> Remaining() {
  auto end = StoredEnd();
  if (!end) return std::nullopt;
  const engine::DateTime now = engine::Clock::now();
  engine::TimeSpan left = *end - now;
  const engine::TimeSpan full = engine::TimeSpan::fromSeconds(Length());
  if (left > full) {
    // The clock went back: the speed-up ends no later than its length from now, and stays so.
    left = full;
    Store((now + full).toTickText());
  }
  if (left.ticks() <= 0) return std::nullopt;
  return left;
}

std::optional<std::string> Tick() {
  if (auto left = Remaining()) return Clock(*left);
  // No time is left, so a key other than "0" means a run has ended but was not yet closed.
  // Resetting it makes the end notification fire once, and later idle ticks stay silent.
  if (engine::Prefs::current().getString(Key, "0") != "0") {
    Store("0");
    ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedEnd);
  }
  return std::nullopt;
}

std::string Clock(engine::TimeSpan left) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", left.minutes(), left.seconds());
  return buf;
}

}  // namespace TrainingSpeedUp
