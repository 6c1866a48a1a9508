/*
 * Sells office levels and runs the single recruiting campaign, whose type and end time live in the
 * chapter record. StartRecruitCampaign checks the request and hands it to RecruitCampaign::Begin,
 * either at once for gold or from the advert's callback. Begin writes the campaign down and calls
 * Listen, which joins the build manager's heartbeat; Beat then waits for the end time, clears the
 * record and leaves the heartbeat. As the end is a stored point in time and not a counter, a
 * countdown picked up again in onStarted needs no correction.
 */
#include "academy/management/RecruitOffice.h"

#include <algorithm>

#include "academy/build/BuildMgr.h"
#include "bridge/NativeBridge.h"
#include "bridge/OrvMgr.h"
#include "core/services/GuideServices.h"
#include "data/buildings/DataPublicity.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/Clock.h"
#include "engine/store/Prefs.h"

namespace {
const DataPublicity& Table() { return *DatasManager::GetUserData<DataPublicity>(); }
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
}  // namespace

namespace RecruitOffice {

int Level() { return Chapter().GetPublicityLv(); }
int TopLevel() { return Table().MaxLv(PublicityGroup); }

int CampaignCount() {
  const Publicity* row = Table().GetPublicity(PublicityGroup);
  // The types are the entries between semicolons: "10;20;30" has two separators and so three
  // types, 0 to 2. An empty text has to be caught first, as the formula would count it as one.
  if (!row || row->RecruitTime.empty()) return 0;
  return int(std::count(row->RecruitTime.begin(), row->RecruitTime.end(), ';')) + 1;
}

// A gold price follows the current income, so two calls can differ; Apply reads it once and uses
// that figure for both the payment and the report.
double CampaignPrice(int type) {
  return Table().RecruitCost(PublicityGroup, type, DatasManager::Instance->AllBuildfInCome());
}

int RunningType() { return IsRunning() ? Chapter().GetPublicityAdmissionsLv() : -1; }
// Tests whether an end time is stored, not whether time is left. A campaign past its end still
// counts as running until Beat clears it, and no new one can start before that.
bool IsRunning() { return Chapter().GetPublicityTime().ticks() > 0; }

}  // namespace RecruitOffice

// ---------------------------------------------------------------- office level

Refusal RecruitOfficeUpgrade::Validate() const {
  const int level = RecruitOffice::Level();
  // Tested before the price, so no cost is looked up for a step beyond the top level.
  if (level >= RecruitOffice::TopLevel()) return Refusal::NotOffered;
  if (!GuideServices::IsRunGuide() &&
      Table().LvUpCost(RecruitOffice::PublicityGroup, level) > DatasManager::PlayerGold())
    return Refusal::Gold;
  return Refusal::None;
}

Refusal RecruitOfficeUpgrade::Apply(ChangedGroups* changes) const {
  if (Refusal why = Validate(); why != Refusal::None) return why;
  const int level = RecruitOffice::Level();
  // The cost belongs to the level being left, so it is read before the new level is stored.
  const double price = Table().LvUpCost(RecruitOffice::PublicityGroup, level);
  GuideServices::SendEvent("ClickRecruitUpgrade");
  if (!GuideServices::IsRunGuide()) {
    DatasManager::SetPlayerGold(DatasManager::PlayerGold() - price);
    // The area id of this report is 2, as the analytics have always received it.
    OrvMgr::Event_coin_use(ResType::enrollment_upgrade, price, 2);
  }
  Chapter().SetPublicityLv(level + 1);
  if (changes) changes->Add(RecruitOffice::PublicityGroup);
  return Refusal::None;
}

// ---------------------------------------------------------------- campaign start

Refusal StartRecruitCampaign::Validate() const {
  // The type is checked against the count first, because the price lookup below needs an existing
  // entry.
  if (type_ < 0 || type_ >= RecruitOffice::CampaignCount() || RecruitOffice::IsRunning()) return Refusal::NotOffered;
  const double price = RecruitOffice::CampaignPrice(type_);
  // A negative price marks an advert campaign and isn't an amount, so it stays out of the gold
  // check.
  if (price >= 0 && price > DatasManager::PlayerGold()) return Refusal::Gold;
  return Refusal::None;
}

Refusal StartRecruitCampaign::Apply() const {
  if (Refusal why = Validate(); why != Refusal::None) return why;
  const double price = RecruitOffice::CampaignPrice(type_);
  if (price < 0) {
    // Validate doesn't look at the bridge, so an advert campaign can pass it and still be refused
    // here.
    if (!NativeBridge::Instance) return Refusal::NotOffered;
    // The callback takes a copy of the type, not this object, which may be gone by the time the
    // advert ends.
    const int type = type_;
    NativeBridge::Instance->TryPlayRewardAd(AdsPage::national_recruit, [type](const std::string& result) {
      // The answer may come late: start only what is still startable.
      if (result != "success" || StartRecruitCampaign(type).Validate() != Refusal::None) return;
      RecruitCampaign::Begin(type);
      // Counted each time a watched advert starts a campaign.
      OrvMgr::OnEvent("", "", NativeBridge::Adjust(AdvertCampaignToken), AdjustType::Count);
    });
    // Here None means that the advert was requested; whether the campaign starts is decided in the
    // callback.
    return Refusal::None;
  }
  // The price was taken above, before the start, and Validate has already confirmed the gold, so
  // nothing between start and payment can refuse.
  RecruitCampaign::Begin(type_);
  DatasManager::SetPlayerGold(DatasManager::PlayerGold() - price);
  OrvMgr::Event_coin_use(ResType::recruit, price, RecruitOffice::PublicityGroup);
  return Refusal::None;
}

// ---------------------------------------------------------------- countdown

RecruitCampaign::~RecruitCampaign() {
  // Cleared only if it still points here, so that a component created later keeps its registration
  // when an older one goes.
  if (Instance == this) Instance = nullptr;
}

void RecruitCampaign::onCreated() { Instance = this; }

void RecruitCampaign::onDestroyed() {
  // Without this the heartbeat would go on calling Beat on a destroyed component.
  BuildMgr::ActionTimerRefreshForSecond().disconnect(this);
  if (Instance == this) Instance = nullptr;
}

// The heartbeat's list is emptied when the build manager is created, so the countdown joins it at start.
void RecruitCampaign::onStarted() {
  // The second condition picks up a type left in the record without an end time: Listen beats
  // once, finds no time remaining and resets the type to -1.
  if (RecruitOffice::IsRunning() || Chapter().GetPublicityAdmissionsLv() != -1) Listen();
}

void RecruitCampaign::Listen() {
  // Both onStarted and Begin come through here; the flag keeps the countdown from joining the
  // heartbeat twice.
  if (!_listening) BuildMgr::ActionTimerRefreshForSecond().connect(this, [this] { Beat(); });
  // Set before the beat, because Beat may end the campaign at once and clear the flag. Set
  // afterwards, it would stay true without a connection, and the next campaign would never be
  // counted down.
  _listening = true;
  Beat();
}

engine::TimeSpan RecruitCampaign::Remaining() {
  if (!RecruitOffice::IsRunning()) return {};
  const engine::TimeSpan left = Chapter().GetPublicityTime() - engine::Clock::now();
  // An end time already past gives zero, never a negative span, which is what Beat takes as the
  // end.
  return left.ticks() > 0 ? left : engine::TimeSpan{};
}

float RecruitCampaign::Fill() {
  const float length = engine::Prefs::current().getFloat(RecruitOffice::DurationKey, 0);
  // No stored length means an empty bar and avoids a division by zero.
  if (length <= 0) return 0;
  // With a length of 600 seconds and 150 left the share is 0.25. The clamp holds it at 1 if the
  // clock was set back and more time remains than the campaign's length.
  return std::clamp(float(Remaining().totalSeconds()) / length, 0.0f, 1.0f);
}

void RecruitCampaign::Beat() {
  auto& chapter = Chapter();
  if (Remaining().ticks() > 0) return;
  chapter.SetPublicityAdmissionsLv(-1);
  chapter.SetPublicityTime(engine::DateTime::minValue());
  BuildMgr::ActionTimerRefreshForSecond().disconnect(this);
  _listening = false;
}

// Makes no check of its own and overwrites whatever campaign is stored, so callers validate first.
// The table gives minutes: 30 become 1800 seconds.
void RecruitCampaign::Begin(int type) {
  auto& prefs = engine::Prefs::current();
  const float seconds =
      float(DatasManager::GetUserData<DataPublicity>()->RecruitTime(RecruitOffice::PublicityGroup, type)) * 60;
  prefs.setFloat(RecruitOffice::DurationKey, seconds);
  prefs.save();
  auto& chapter = Chapter();
  chapter.SetPublicityAdmissionsLv(type);
  chapter.SetPublicityTime(engine::Clock::now() + engine::TimeSpan::fromSeconds(seconds));
  // Comes last, since the beat inside Listen would find no time remaining and clear the campaign
  // if the end time weren't stored yet. Without a component the record alone is kept, and
  // onStarted takes it up later.
  if (Instance) Instance->Listen();
}
