/*
 * Decides whether today's sign-in is open, works out the reward of a day and pays it. Due is the
 * gate for all claims, and Claim moves the day counter, pays and saves in one go. The advert route
 * ends in the same Claim with the reward doubled.
 */
#include "academy/rewards/DailySignIn.h"

#include <stdexcept>

#include "academy/rewards/Currencies.h"
#include "bridge/NativeBridge.h"
#include "core/services/GuideServices.h"
#include "data/economy/DatasManager.h"
#include "data/economy/Required.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/tables/DataSignIn.h"
#include "engine/store/Prefs.h"
#include "engine/values/Format.h"

namespace DailySignIn {

namespace {
BeanPlayerInfo& Profile() { return RequiredData<BeanPlayerInfo>("the profile record"); }
const DataSignIn* Table() { return DatasManager::GetUserData<DataSignIn>(); }
}  // namespace

int NextDay() { return Profile().SignDays() + 1; }

bool Due() {
  const BeanPlayerInfo& p = Profile();
  const DataSignIn* t = Table();
  // The next day must also have a row in the table: after 3 signed days, the row of day 4 is
  // looked up.
  return !p.IsTodaySign() && p.SignDays() < Days && t && t->GetSignIn(p.SignDays() + 1);
}

bool AutoOpenAllowed() {
  if (GuideServices::IsRunGuide()) return false;
  // The setting defaults to 0, so the window does not open by itself until something has set it.
  if (engine::Prefs::current().getInt("ShowSignIn", 0) == 0) return false;
  return Due();
}

Reward RewardOf(int day, bool doubled) {
  const DataSignIn* t = Table();
  const SignIn* row = t ? t->GetSignIn(day) : nullptr;
  if (!row) return {};
  // Doubling comes before the conversion below, so for type 6 it doubles the minutes: 30 pays the
  // gold of 60.
  const int value = doubled ? row->RewardValue * 2 : row->RewardValue;
  switch (row->RewardType) {
    case 0:
    case 1:
    case 2:
    case 3:
      return {row->RewardType, double(value)};
    case 6:
      return {0, double(engine::truncateToInt64(DatasManager::OnLineInComeByMinute(value)))};
    default:
      return {};
  }
}

bool Claim(bool byAdvert) {
  if (!Due()) return false;
  BeanPlayerInfo& p = Profile();
  const int day = p.SignDays() + 1;
  // The day is marked before the payment, so Due already refuses a second claim by then.
  p.SetSignDays(day);
  p.SetIsTodaySign(true);
  const Reward r = RewardOf(day, byAdvert);
  const AdsPage page = byAdvert ? AdsPage::sign_in : AdsPage::None;
  Currencies::Pay(r.currency, r.amount, ResType::sign_in, page);
  if (auto* dm = DatasManager::Instance; dm && dm->BeanEntity()) dm->SaveBeanEntity();
  return true;
}

void ClaimByAdvert(std::function<void()> done) {
  auto* bridge = NativeBridge::Instance;
  if (!bridge || !Due()) return;
  bridge->TryPlayRewardAd(AdsPage::sign_in, [done = std::move(done)](const std::string& result) {
    // Doubled only for an earned advert.
    if (result != "success") return;
    // Claim checks Due again, because the day may have been claimed while the advert played; done
    // runs only if this claim went through.
    if (Claim(true) && done) done();
  });
}

}  // namespace DailySignIn
