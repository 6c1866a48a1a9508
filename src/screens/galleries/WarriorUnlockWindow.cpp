/*
 * Builds and drives three popups, two of which play a skeleton animation. Each Build makes the
 * nodes from the window's Table, and the skeleton component is added afterwards to a node the
 * table has bound. The unlock popup checks its type in AcceptArgs, stores it in SoldierGroup and
 * fills the hidden text in OnShowSetData, then lets the Reveal routine show effect, text and new
 * skin in turn. WindowHided puts the effect and the backdrop lock back for the next showing. The
 * glory popup chains an intro into a loop, and the last popup only wires its close button.
 */
#include "screens/galleries/WarriorUnlockWindow.h"

#include "academy/scene/GameSkeletons.h"
#include "core/effects/UIEffectMgr.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/WindowNames.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataSolider.h"
#include "engine/values/Format.h"
#include "kit/View.h"

namespace {
using View::SetActive;
using View::SetText;
// May be null, and the callers here test it: AcceptArgs then refuses the window, Refresh does
// nothing and OnShowSetData leaves the skin alone.
const DataSolider* SoldierTable() { return DatasManager::GetUserData<DataSolider>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
// The type whose road block on the battlefield path falls once it is announced.
constexpr int kBattlefieldType = 2;

// Adds an interface skeleton to a node of the table and returns it.
engine::SkeletonGraphic* SkeletonOn(engine::GameObject* node, std::string_view skeleton) {
  // A missing node gives a null skeleton, which SetSkin and the glory window's methods check for,
  // so the popup still opens without its animation.
  return node ? node->addComponent<engine::SkeletonGraphic>(std::string(skeleton)) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- new type

void WarriorUnlockWindow::onStarted() {
  View::WireClose(Close, *this);
  BaseWindow::onStarted();
  SetActive(effNewSoldier, false);
}

bool WarriorUnlockWindow::AcceptArgs(const WindowArgs& args, std::string& why) const {
  // With no argument the type shown last is checked again, or 0 before the first showing.
  // OnShowSetData uses the same fallback, so the type accepted here is the one displayed.
  const int group = WindowArgInt(args, 0, SoldierGroup);
  const DataSolider* table = SoldierTable();
  // A type counts as existing when it has a row for star level 0. For [3] the lookup is (3, 0),
  // and a miss refuses the window with the reason in why.
  if (table && table->GetSolderByStarLv(group, 0)) return true;
  why = engine::format("no soldier type {0} in the soldier table", group);
  return false;
}

void WarriorUnlockWindow::OnShowSetData(const WindowArgs& args) {
  SoldierGroup = WindowArgInt(args, 0, SoldierGroup);
  auto* soldiers = DatasManager::GetUserData<BeanSolider>();
  // The flag is written only if the type is still locked, so showing the same type again leaves
  // the record alone.
  if (soldiers && !soldiers->GetSoliderIsUnlock(SoldierGroup)) soldiers->SetSoliderIsUnlock(SoldierGroup, true);
  Refresh();
  // This is the skin seen before the effect. Reveal replaces it with the one numbered SoldierGroup
  // + 1.
  if (const DataSolider* table = SoldierTable()) SetSkin(table->SoldierOrigGroup(SoldierGroup));
  // Hidden only after Refresh has filled the labels, so the text is ready when Reveal turns the
  // panel on.
  SetActive(viewInfo, false);
}

void WarriorUnlockWindow::Refresh() {
  const DataSolider* table = SoldierTable();
  if (!table) return;
  SetText(InfoTxt, Text(table->SoliderName(SoldierGroup)));
  SetText(DescTxt, Text(table->SoliderDesc(SoldierGroup)));
  // The tip's key is built from the type: type 2 reads "key_tips_2".
  SetText(tInfo, Text(engine::format("key_tips_{0}", SoldierGroup)));
}

void WarriorUnlockWindow::SetSkin(int skin) {
  auto* s = skeletonSoldier.get();
  if (!s) return;
  s->setSkin(engine::format("lv_{0}", skin));
  // Changing the skin does not by itself replace attachments already set on the slots. Resetting
  // them makes the new skin show before the idle animation restarts on track 0.
  s->setSlotsToSetupPose();
  s->setAnimation(0, GameSkeletons::SoldierIdle, true);
}

void WarriorUnlockWindow::WindowShowed() { startRoutine(Reveal()); }

// With the current constants the effect and sound come 0.1 s after the window is shown, and the
// text, the new skin and the backdrop's close at about 0.37 s.
engine::Routine WarriorUnlockWindow::Reveal() {
  co_await engine::wait(RevealDelay);
  SetActive(effNewSoldier, true);
  GameServices::PlayEffect("ui_level_up");
  co_await engine::wait(RevealLength);
  CanClickShieldClose = true;
  SetActive(viewInfo, true);
  // Type 2, for example, ends on skin "lv_3".
  SetSkin(SoldierGroup + 1);
}

void WarriorUnlockWindow::WindowHided() {
  // The next showing cannot be tapped away before its reveal.
  CanClickShieldClose = false;
  SetActive(effNewSoldier, false);
  if (UIEffectMgr::Instance) UIEffectMgr::Instance->ShowNewSoldierTrail();
  // Raised when the popup closes, not when OnShowSetData unlocks the type, so listeners react
  // after the announcement.
  if (SoldierGroup == kBattlefieldType) ChangeNotify::OnDataModifyHandle(ChangeNotifys::RefreshWarBlock, SoldierGroup);
}

const std::vector<Layout::Entry<WarriorUnlockWindow>>& WarriorUnlockWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = WarriorUnlockWindow;
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // skeleton's row binds skeletonObj, the bare node, because the skeleton component does not exist
  // until Build adds it.
  static const std::vector<Layout::Entry<W>> table = {
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::skeletonSoldier, Node, {400, 500}, 8, &To<&W::skeletonObj>},
      {Path::effNewSoldier, Picture, {600, 600}, 8, &To<&W::effNewSoldier>, Layout::Loose},
      {Path::viewInfo, Column, {800, 400}, 8, &To<&W::viewInfo>},
      {Path::InfoTxt, Label, {700, 80}, 8, &To<&W::InfoTxt>},
      {Path::DescTxt, Label, {700, 160}, 8, &To<&W::DescTxt>},
      {Path::tInfo, Label, {700, 80}, 8, &To<&W::tInfo>},
  };
  return table;
}

WarriorUnlockWindow* WarriorUnlockWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::WarriorUnlockWindow, {1000, 1200}, Table());
  w->skeletonSoldier = SkeletonOn(w->skeletonObj.get(), GameSkeletons::Soldier);
  return w;
}

// ---------------------------------------------------------------- glory

void WarriorGloryWindow::onStarted() {
  View::WireClose(Close, *this);
  if (auto* s = SkAnimation.get()) {
    s->setSkin("default");
    s->setToSetupPose();
    // The intro turns into the loop when it ends.
    s->completed.connect(this, [h = SkAnimation](const engine::TrackEntry& e) {
      // A looping animation also reports completion at the end of each pass. Without this test
      // every pass of the loop would set the loop again from its start.
      if (e.animation != GameSkeletons::GloryIntro) return;
      if (auto* sk = h.get()) sk->setAnimation(0, GameSkeletons::GloryLoop, true);
    });
  }
  BaseWindow::onStarted();
}

void WarriorGloryWindow::OnShowSetData(const WindowArgs&) {
  // The node stays hidden until WindowShowed, so the pop-in does not show the intro half played.
  SetActive(SkAnimationObj, false);
  if (auto* s = SkAnimation.get()) s->setAnimation(0, GameSkeletons::GloryIntro, false);
}

// The intro starts again once the pop-in has ended, so it plays from its beginning in view.
void WarriorGloryWindow::WindowShowed() {
  if (auto* s = SkAnimation.get()) s->setAnimation(0, GameSkeletons::GloryIntro, false);
  SetActive(SkAnimationObj, true);
}

const std::vector<Layout::Entry<WarriorGloryWindow>>& WarriorGloryWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = WarriorGloryWindow;
  static const std::vector<Layout::Entry<W>> table = {
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::SkAnimation, Node, {800, 800}, 8, &To<&W::SkAnimationObj>},
  };
  return table;
}

WarriorGloryWindow* WarriorGloryWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::WarriorGloryWindow, {1000, 1200}, Table());
  // Has to follow BuildWindow, which binds SkAnimationObj. onStarted tests the handle before it
  // connects the intro's end.
  w->SkAnimation = SkeletonOn(w->SkAnimationObj.get(), GameSkeletons::Glory);
  return w;
}

// ---------------------------------------------------------------- new soldier frame

void NewSoldierWindow::onStarted() {
  View::WireClose(Close, *this);
  BaseWindow::onStarted();
}

const std::vector<Layout::Entry<NewSoldierWindow>>& NewSoldierWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = NewSoldierWindow;
  // The SoldieLabel row binds no field; it is there as the parent of SoldierName.
  static const std::vector<Layout::Entry<W>> table = {
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {"Panel/SoldieLabel", Row, {800, 90}},
      {Path::SoldierName, Label, {700, 90}, 8, &To<&W::SoldierName>},
      {Path::SoldierInfo, Label, {800, 300}, 8, &To<&W::SoldierInfo>},
  };
  return table;
}

NewSoldierWindow* NewSoldierWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::NewSoldierWindow, {1000, 800}, Table());
}
