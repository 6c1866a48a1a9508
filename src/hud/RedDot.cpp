/*
 * Runs one check a second for a HUD button, with the rule chosen by the button's type. RunCheck
 * checks at once and then repeats Checking until Stop, which RemoveButton calls when the button
 * has no more use. The task rule is the widest: it compares progress with the dot's own visibility
 * to spot a change, then starts the banner held by MenuPanel, the animation and the finger.
 */
#include "hud/RedDot.h"

#include <cmath>

#include "academy/scene/AcademyServices.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataTasks.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/ui/Input.h"
#include "engine/values/Format.h"
#include "hud/MenuPanel.h"
#include "hud/TaskBar.h"

// The list is indexed by the enum's value, so it must keep the enum's order; a value outside 0 to
// 16 gives an empty view.
std::string_view ButtonTypeName(ButtonTypes type) {
  static constexpr std::string_view names[] = {"Settings", "Action1", "Action2",      "Action3", "Action4", "Shop",
                                               "Tujian",   "Guanli",  "Ditu",         "Fuwen",   "NoAd",    "Task",
                                               "Debugger", "HideUI",  "DoubleIncome", "Newbie",  "SignIn"};
  int i = int(type);
  return i >= 0 && i < int(std::size(names)) ? names[i] : std::string_view{};
}

const engine::MethodTable* RedDot::methodTable() const {
  static const auto table = engine::MethodTable::of<RedDot>(
      {{"Checking", &RedDot::Checking}, {"TaskDisableFinger", &RedDot::TaskDisableFinger}});
  return &table;
}

void RedDot::RunCheck() {
  // The starting point for IdleTick, which compares each later input snapshot with this one.
  if (ButtonTypes == ::ButtonTypes::Task) _tempS = engine::Input::snapshot();
  // Set before the first check, since Checking returns at once without it. That check may already
  // remove the button and clear the flag, and then no repeat is scheduled.
  checking_ = true;
  Checking();
  // Invokes keep firing while the dot's object is hidden.
  if (checking_) invokeRepeating("Checking", 1, 1);
}

void RedDot::Stop() {
  checking_ = false;
  cancelInvoke("Checking");
}

void RedDot::RemoveButton() {
  if (auto* b = btParentButton.get()) b->setActive(false);
  Stop();
}

namespace {
// Missing shop data or a failed lookup counts as not bought, so the button stays and the next
// check asks again.
bool ShopItemBought(int item) {
  auto* shop = DatasManager::GetUserData<BeanShop>();
  if (!shop) return false;
  try {
    auto* attr = shop->GetShopAttr(item);
    return attr && attr->IsBuy;
  } catch (const std::exception& e) {
    engine::Log::error(std::string("RedDot: ") + e.what());
    return false;
  }
}
}  // namespace

void RedDot::Checking() {
  if (!checking_) return;
  auto* self = gameObject();
  switch (ButtonTypes) {
    case ::ButtonTypes::Tujian: {
      auto* soldiers = DatasManager::GetUserData<BeanSolider>();
      bool show = soldiers && soldiers->ShowLvUpMark();
      if (self->activeSelf() != show) self->setActive(show);
      break;
    }
    case ::ButtonTypes::NoAd: {
      auto* player = DatasManager::GetUserData<BeanPlayerInfo>();
      // Without player data the span is zero, which takes the same way as an expired offer and
      // removes the button.
      _timeSpan = player ? player->NoadsPackTimeLeft() - engine::Clock::now() : engine::TimeSpan{};
      if (_timeSpan.totalSeconds() > 0) {
        if (auto* t = tTime.get()) {
          // Total hours, not the hours part of a day: 1 day, 2 hours, 5 minutes and 9 seconds left
          // reads "26:05:09".
          auto hours = std::int64_t(std::trunc(_timeSpan.totalHours()));
          t->text = engine::format("{0:00}:{1:00}:{2:00}", hours, _timeSpan.minutes(), _timeSpan.seconds());
        }
      } else {
        RemoveButton();
      }
      // Buying either item ends the offer even with time left. After an expiry this may call
      // RemoveButton a second time, which just hides and cancels again.
      if (ShopItemBought(10) || ShopItemBought(17)) RemoveButton();
      break;
    }
    case ::ButtonTypes::Task:
      TaskRules();
      break;
    case ::ButtonTypes::Newbie: {
      auto* shop = DatasManager::GetUserData<BeanShop>();
      bool bought = false;
      try {
        bought = shop && shop->GetShopPackageIsBuy(13);
      } catch (const std::exception& e) {
        engine::Log::error(std::string("RedDot: ") + e.what());
      }
      if (bought) RemoveButton();
      break;
    }
    case ::ButtonTypes::SignIn: {
      auto* player = DatasManager::GetUserData<BeanPlayerInfo>();
      // With 6 days signed the button stays until today is signed; with 7 it goes at once.
      if (player && (player->SignDays() > 6 || player->IsTodaySign())) RemoveButton();
      break;
    }
    default:
      break;
  }
}

void RedDot::TaskRules() {
  auto* self = gameObject();
  auto* player = DatasManager::GetUserData<BeanPlayerInfo>();
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  auto* tasks = DatasManager::GetUserData<DataTasks>();
  auto setMark = [this](bool show) {
    if (auto* m = taskMark.get()) m->setActive(show);
  };
  // This reward state takes precedence: the dot shows, the mark is hidden and the task itself is
  // not looked at.
  if (player && player->GetAdsRewardState() == 1) {
    self->setActive(true);
    setMark(false);
    return;
  }
  if (!chapter || !tasks) return;
  int current = chapter->GetChapterCurrentMainTask();
  // A position outside the task table means there is no task to report, so dot and mark both go.
  if (current < 0 || current >= int(tasks->GetAllTasks().size())) {
    self->setActive(false);
    setMark(false);
    return;
  }
  // The position addresses the chain's row; its group is the task's key (equal to the position in a table whose
  // groups count from 0, and still the right row in one that counts from 1).
  bool finished = chapter->GetMainTaskFinish(tasks->GetAllTasks()[std::size_t(current)].Group);
  // The dot's visibility is the memory of the last check. Finished while hidden means newly
  // finished, so banner and finger start once; a second later the dot is visible and this branch
  // is passed over.
  if (finished && !self->activeSelf()) {
    self->setActive(true);
    setMark(false);
    Play("renwu_move");
    auto* bar = MenuPanel::Instance ? MenuPanel::Instance->TaskBar.get() : nullptr;
    // A banner still on its way leaves early, so neither the finger nor its timer is restarted.
    if (bar && bar->IsShow) return;
    if (bar) bar->ShowTaskBar();
    if (!GuideServices::IsRunGuide()) SetFinger(true);
    // Drops an older timeout first, which could otherwise take the new finger down before its 6 s
    // are over.
    cancelInvoke("TaskDisableFinger");
    invoke("TaskDisableFinger", FingerTimeout);
  } else if (!finished && self->activeSelf()) {
    Play("renwu_daiji");
    self->setActive(false);
    // The visible mark is also what lets later checks reach IdleTick.
    setMark(true);
  } else if (auto* m = taskMark.get(); m && m->activeSelf()) {
    IdleTick();
  }
}

// Counts checks with unchanged input. Nine of them bring the count to 9; the tenth makes it 10,
// above IdleChecks - 1, so the finger shows and counting starts over. Changed input sets the count
// to 0 and hides the finger. At 300 honor or more it returns before touching either.
void RedDot::IdleTick() {
  if (DatasManager::PlayerHonor() >= IdleHonorLimit) return;
  ++_timeCount;
  std::string now = engine::Input::snapshot();
  if (now != _tempS) {
    _timeCount = 0;
    SetFinger(false);
  }
  if (_timeCount > IdleChecks - 1) {
    _timeCount = 0;
    SetFinger(true);
  }
  _tempS = now;
}

void RedDot::TaskDisableFinger() {
  // A tap on the task button also comes here, so the pending timeout is cancelled lest it hide a
  // finger shown later.
  cancelInvoke("TaskDisableFinger");
  SetFinger(false);
}

void RedDot::SetFinger(bool show) {
  if (auto* f = skeletonTaskFinishFinger.get(); f && f->activeSelf() != show) f->setActive(show);
}

void RedDot::Play(const char* animation) {
  if (auto* s = skeletonAnim.get()) s->setAnimation(0, animation, true);
}
