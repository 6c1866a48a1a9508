/*
 * Runs the build sign of a locked room, the region locks and walls around built areas, and a road
 * block tied to a soldier unlock. The sign caches the room's honor need and cost in Init, shows
 * one of two views, and turns a press into a build that marks the room, takes the gold, saves and
 * then notifies. Region locks listen for that notification and work out their visibility again
 * from the save. The connections made here use the object as their key and are dropped in
 * onDestroyed.
 */
#include "academy/build/BuildLockCtr.h"

#include "academy/build/BuildMgr.h"
#include "academy/rooms/RoomBase.h"
#include "academy/scene/AcademyServices.h"
#include "bridge/OrvMgr.h"
#include "core/util/Utils.h"
#include "core/windows/GameTips.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"

void BuildLockCtr::onCreated() {
  _data = DatasManager::GetUserData<DataBuilder>();
  _bean = DatasManager::GetUserData<BeanChapter>();
}

void BuildLockCtr::onStarted() {
  ChangeNotify::LanguageModifyHandle().connect(this, [this](int l) { ChangeNotifyOnLanguageModifyHandle(l); });
}

void BuildLockCtr::onDestroyed() { ChangeNotify::LanguageModifyHandle().disconnect(this); }

// Needs the data fetched in onCreated. Honor need and cost are cached before RefreshState and the
// listeners, since both work from the cached values.
void BuildLockCtr::Init(int buildId, RoomBase* roomBase) {
  _roomBase = roomBase;
  _buildId = buildId;
  for (auto& t : tBuildName)
    if (auto* text = t.get()) text->setText(_data->GetBuilderTips(buildId));
  _needHonor = _data->BuilderNeedHonor(buildId);
  // The fraction is dropped once here, so the price shown, checked and paid is the same whole
  // number: 99.9 becomes 99 in all three.
  _buildCost = int(_data->BuilderBuildCost(buildId));
  if (auto* t = tNeedHonerValue.get()) t->text = Utils::BigNumberToString(_needHonor);
  // Building 11 is free whatever its table cost says; any other building is free only at a cost of
  // 0.
  if (buildId != 11 && _buildCost != 0) {
    if (auto* t = tCostValue.get()) t->text = Utils::BigNumberToString(_buildCost);
  } else {
    ShowFreeCost();
  }
  RefreshState();
  RegisterListener();
}

void BuildLockCtr::ShowFreeCost() {
  if (auto* t = tCostValue.get()) t->text = GameServices::GetLanguage("key_free");
  // Clearing the cached cost makes the charge match the label: the later gold check and payment
  // then both work with 0.
  _buildCost = 0;
}

void BuildLockCtr::RefreshState() {
  // Both views are hidden first, so at most one is showing afterwards, even when an earlier call
  // had shown the other.
  if (auto* v = viewLackHoner.get()) v->setActive(false);
  if (auto* v = viewCanBuild.get()) v->setActive(false);
  if (DatasManager::PlayerHonor() < _needHonor) {
    if (auto* v = viewLackHoner.get()) v->setActive(true);
    return;
  }
  if (auto* v = viewCanBuild.get()) v->setActive(true);
  // Gold equal to the cost is enough, matching the check made on a press. When gold is short the
  // build view stays up, with a red price and no animation.
  bool affordable = DatasManager::PlayerGold() >= _buildCost;
  if (auto* t = tCostValue.get()) t->color = affordable ? cNormal : cRed;
  if (auto* s = skeletonBuild.get()) s->setActive(affordable);
}

void BuildLockCtr::RegisterListener() {
  // Init may run again (a scene reload of the same flag): one listener per button.
  if (auto* b = btLackClick.get()) {
    b->onClick.removeListener(lackListener_);
    lackListener_ = b->onClick.addListener([this] { OnClickBuildFlag(0); });
  }
  if (auto* b = btBuildClick.get()) {
    b->onClick.removeListener(buildListener_);
    buildListener_ = b->onClick.addListener([this] { OnClickBuildFlag(1); });
  }
}

void BuildLockCtr::onTap() {
  if (BuildMgr::IsCantClick()) return;
  // A tap on the sign follows whichever view is showing, so it does the same as that view's
  // button; with neither showing, nothing happens.
  if (auto* v = viewCanBuild.get(); v && v->activeSelf())
    OnClickBuildFlag(1);
  else if (auto* l = viewLackHoner.get(); l && l->activeSelf())
    OnClickBuildFlag(0);
}

void BuildLockCtr::OnClickBuildFlag(int state) {
  if (state != 0 && state != 1) return;
  // An already built room is never paid for again.
  if (_bean->GetBuilderHasBuilded(_buildId)) return;
  // The view may have been drawn before the balances changed, so a press on the build button has
  // its honor and gold checked again here.
  if (state == 0 || DatasManager::PlayerHonor() < _needHonor) {
    GameServices::PlayEffect("clickError");
    GameTips::ShowGameTips(_data->BuilderName(_buildId), GameServices::GetLanguage("key_156"), TitleIconEnum::HONRO,
                           InfoIconEnum::HONRO);
    return;
  }
  if (DatasManager::PlayerGold() < _buildCost) {
    GameServices::PlayEffect("clickError");
    GameTips::ShowGameTips(_data->BuilderName(_buildId), GameServices::GetLanguage("key_157"), TitleIconEnum::COINS,
                           InfoIconEnum::COINS);
    return;
  }
  GuideServices::SendEvent("ClickBuildRoom");
  // The built flag and the gold both change before the save below, so the save is taken with the
  // room and its payment in step. Setting the flag also makes a second press return early.
  _bean->SetBuilderHasBuilded(_buildId, true);
  DatasManager::SetPlayerGold(DatasManager::PlayerGold() - _buildCost);
  // A full save, not the chapter alone: a chapter from now beside soldiers from the last save would pay their
  // lessons since then a second time after a restart.
  if (DatasManager::Instance)
    DatasManager::Instance->SaveBeanEntity();
  else
    _bean->Save();
  OrvMgr::Event_coin_use(ResType::room_build, _buildCost, _buildId);
  auto* room = _roomBase.get();
  if (room)
    if (auto* v = room->viewLock.get()) v->setActive(false);
  if (_buildId == 13) GuideServices::DoStartGuide(GuideStep::GuideBar);
  if (_buildId == 8) GuideServices::DoStartGuide(GuideStep::GuideAdvanced);
  if (_buildId == 7 || _buildId == 28) GuideServices::DoStartGuide(GuideStep::GuideHolywater);
  // Sent once the room is marked as built, because RegionLockClr answers by reading that flag.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild);
  if (BuildMgr::Instance) BuildMgr::Instance->BuildAnimation(room);
  GameServices::PlayEffect("ui_button_basic");
}

void BuildLockCtr::ChangeNotifyOnLanguageModifyHandle(int /*language*/) {
  // An id of 0 means Init has not yet given the sign a room, so there is no name to translate.
  if (_buildId != 0)
    for (auto& t : tBuildName)
      if (auto* text = t.get()) text->setText(_data->GetBuilderTips(_buildId));
  // The word for free is translated text and must be set again, while a numeric price can stay as
  // it is.
  if (_buildId == 11 || _buildCost == 0) ShowFreeCost();
}

void RegionLockClr::onStarted() {
  _beanChapter = DatasManager::GetUserData<BeanChapter>();
  // The build notification is listened for both with and without its integer list. Its payload is
  // not used, as UpdateState reads the save instead.
  ChangeNotify::DataModifyHandleByIntArray().connect(this, [this](ChangeNotifys k, const std::vector<int>&) {
    if (k == ChangeNotifys::BuilderBuild) UpdateState();
  });
  ChangeNotify::DataModifyHandleSingle().connect(this, [this](ChangeNotifys k) {
    if (k == ChangeNotifys::BuilderBuild) UpdateState();
  });
  // Sets the first state from rooms that were already built, for which no notification will come.
  UpdateState();
}

void RegionLockClr::onDestroyed() {
  ChangeNotify::DataModifyHandleByIntArray().disconnect(this);
  ChangeNotify::DataModifyHandleSingle().disconnect(this);
}

void RegionLockClr::UpdateState() {
  auto built = [this](const std::string& g) { return _beanChapter->GetBuilderHasBuilded(g); };
  bool show = false;
  // A wall stands between built and unbuilt rooms. With heads A and B and build C, it appears once
  // A and B are both built and goes away when C is. Without heads it never shows.
  if (lockBuilds.isWall) {
    bool a = !lockBuilds.buildIdHeads.empty();
    for (auto& g : lockBuilds.buildIdHeads) a = a && built(g);
    bool b = false;
    for (auto& g : lockBuilds.buildIds) b = b || built(g);
    show = a && !b;
  } else {
    // A lock that is not a wall appears when all its listed rooms are built and then stays. The
    // empty test is needed because a loop over no rooms would otherwise leave the result true.
    bool c = !lockBuilds.buildIds.empty();
    for (auto& g : lockBuilds.buildIds) c = c && built(g);
    show = c;
  }
  if (auto* l = buildLock.get()) l->setActive(show);
  // The camera range is touched only when the lock is shown; hiding it does not take the range
  // back.
  if (show && isSetCamBound) SetCameraBound();
}

void RegionLockClr::SetCameraBound() {
  if (BuildMgr::Instance)
    if (auto* cam = BuildMgr::Instance->mtCamera.get()) BuildMgr::WidenCameraBound(*cam, boundaryMin, boundaryMax);
}

void RoadBlockCtr::onCreated() {
  _beanSolider = DatasManager::GetUserData<BeanSolider>();
  // Refresh may deactivate this very object, so the connection is made once at creation and kept
  // until onDestroyed rather than following the block's visibility.
  ChangeNotify::DataModifyHandleByInteger().connect(this, [this](ChangeNotifys k, int v) {
    if (k == ChangeNotifys::RefreshWarBlock && v == 2) Refresh();
  });
}

void RoadBlockCtr::onStarted() { Refresh(); }

void RoadBlockCtr::onDestroyed() { ChangeNotify::DataModifyHandleByInteger().disconnect(this); }

void RoadBlockCtr::Refresh() {
  // The block stands while soldier 2 is locked. Without soldier data the object keeps the state it
  // had.
  if (_beanSolider) gameObject()->setActive(!_beanSolider->GetSoliderIsUnlock(2));
}
