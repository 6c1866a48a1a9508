/*
 * Turns the running total DatasManager::GoldEarned into two figures by subtracting an earlier
 * reading: gold over a sliding 60 seconds for the status line, and gold between consecutive CSV
 * rows. GameSession drives both afterFrame methods with unscaled time, once per frame.
 */
#include "app/Pacing.h"

#include <string>

#include "academy/build/BuildMgr.h"
#include "academy/rooms/RoomBase.h"
#include "app/GameSession.h"
#include "core/services/GuideServices.h"
#include "data/economy/DatasManager.h"
#include "engine/values/Json.h"

void EarnedLastMinute::afterFrame(double now) {
  if (now < next_) return;
  next_ = now + 1;
  // The trim below keeps as front the newest sample at least 60 s old: at now=100 with samples at
  // 39, 40 and later, 39 goes and value() subtracts the reading at 40.
  samples_.emplace_back(now, DatasManager::GoldEarned());
  while (samples_.size() > 1 && samples_[1].first <= now - 60) samples_.pop_front();
}

double EarnedLastMinute::value() const {
  return samples_.empty() ? 0 : DatasManager::GoldEarned() - samples_.front().second;
}

Pacing::Pacing(const std::filesystem::path& file) : out_(file, std::ios::out | std::ios::trunc) {
  if (out_) out_ << Header << "\n";
  earnedAtLastRow_ = DatasManager::GoldEarned();
}

void Pacing::afterFrame(double now) {
  if (now < next_ || !BuildMgr::Instance) return;
  // After a long gap one row stands for all minutes missed: with next_=60 and now=185 it is
  // labelled 60, and next_ moves to 240.
  const double minute = next_;
  while (next_ <= now) next_ += 60;
  int rooms = 0, levels = 0;
  for (auto& h : BuildMgr::Instance->buildList)
    if (auto* room = h.get(); room && room->IsBuild()) {
      ++rooms;
      levels += room->GetBuildLv();
    }
  const int soldiers = GameSession::aliveSoldiers();
  const double earned = DatasManager::GoldEarned();
  auto n = [](double v) { return engine::json::generalNumber(v); };
  const std::string guide =
      GuideServices::IsRunGuide() ? GuideStepName(GuideServices::CurrGuideStep()) : std::string("none");
  out_ << n(minute) << "," << n(DatasManager::PlayerGold()) << "," << n(DatasManager::PlayerGems()) << ","
       << n(DatasManager::PlayerHonor()) << "," << n(earned - earnedAtLastRow_) << ","
       << n(DatasManager::OnLineInComeByMinute(1)) << "," << soldiers << "," << rooms << "," << levels << "," << guide
       << "\n";
  out_.flush();
  earnedAtLastRow_ = earned;
}
