/*
 * Counts dispatches against a quota and runs the cooldown that refills it. The first activation
 * starts the menu and creates its rows; a row calls ReSetData after a dispatch, which takes one
 * off and begins the cooldown when none is left. ShowOrHolden swaps the menu with the main HUD and
 * also begins the cooldown when a partly used quota is left behind. EnterCdTimer then repeats,
 * counts CDTime down and at the end restores the quota and frees the rows.
 */
#include "battle/BattleMenu.h"

#include "core/services/GuideServices.h"
#include "core/texts/ResourcesManager.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/tables/DataSolider.h"
#include "engine/kernel/GameObject.h"
#include "engine/values/Format.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {
using View::SetFill;
using View::SetText;
}  // namespace

std::string BattleMenu::RowPath(int group) {
  std::string path(Path::SoliderContent);
  path += "/SoliderItem_";
  path += std::to_string(group);
  return path;
}

BattleMenu* BattleMenu::Build(engine::GameObject& uiRoot) {
  engine::GameObject* canvas = uiRoot.find("Canvas");
  auto* root = WidgetTree::Column("BattleMenu", canvas ? canvas : &uiRoot, {1080, 400});
  auto* menu = Layout::Build(*root, Table());
  // Published at once: the menu's object stays inactive, and so unstarted, until the first fight.
  Instance = menu;
  root->setActive(false);
  return menu;
}

const engine::MethodTable* BattleMenu::methodTable() const {
  // invokeRepeating and cancelInvoke name the method by this string, so the three must stay the
  // same.
  static const auto table = engine::MethodTable::of<BattleMenu>({{"EnterCdTimer", &BattleMenu::EnterCdTimer}});
  return &table;
}

void BattleMenu::onCreated() { Instance = this; }

void BattleMenu::onDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void BattleMenu::onStarted() {
  ReadQuota();
  if (auto* content = SoliderContent.get()) {
    const auto& rows = DatasManager::GetUserData<DataSolider>()->GetAllSoliders();
    // Takes the first of every three rows: nine rows give items from rows 0, 3 and 6. That is one
    // item per group as long as each group fills three rows in a run.
    for (std::size_t i = 0; i < rows.size(); i += 3) {
      auto* item = SoliderItem::Create(*content, rows[i].Group);
      item->SetDate(rows[i].Group, true);
      // The handle lets the callback answer false once the menu is gone, instead of calling into a
      // destroyed object.
      item->AfterDispatch = [h = engine::Handle<BattleMenu>(this)] { return h ? h->ReSetData() : false; };
      Soliders.emplace_back(item);
    }
  }
  View::Bind(GoHome, this, &BattleMenu::OnGoHome);
  // Until this is set onEnabled does nothing, because the rows do not exist yet; the first showing
  // is handled from here.
  _started = true;
  OnShownAgain();
}

void BattleMenu::onEnabled() {
  if (_started) OnShownAgain();
}

void BattleMenu::OnShownAgain() {
  ReadQuota();
  if (CDTime <= 0) {
    CanFight = true;
    SetAllMarks(true);
    return;
  }
  // The bar fills as the wait runs out: 15 of 20 seconds left gives (20 - 15) / 20 = 0.25.
  SetFill(HasNumber, CDTimeConst > 0 ? float(CDTimeConst - CDTime) / float(CDTimeConst) : 0);
  SetText(HasNumberTxt, engine::format("{0:00}:{1:00}", 0, CDTime));
  CanFight = false;
  SetAllMarks(false);
}

void BattleMenu::ReadQuota() {
  auto* data = DatasManager::GetUserData<DataBuilder>();
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  if (!data || !chapter) return;
  const int level = chapter->GetBuilderLevel(BuildGroup);
  HasSoliderConst = data->RallyBuildCanFilghtSoliderNum(BuildGroup, level);
  CDTimeConst = data->RallyBuildCanFilghtCDTime(BuildGroup, level);
}

void BattleMenu::ShowLeft() {
  SetFill(HasNumber, HasSoliderConst > 0 ? float(HasSolider) / float(HasSoliderConst) : 0);
  SetText(HasNumberTxt, engine::format(ResourcesManager::Text("key_kepaiqianrenshu"), HasSolider));
}

void BattleMenu::SetAllMarks(bool canClick) {
  for (auto& h : Soliders)
    if (auto* item = h.get()) item->SetCDMark(canClick);
}

void BattleMenu::ShowOrHolden(bool show) {
  if (auto* hud = engine::GameObject::findGlobal(MainHud, true)) hud->setActive(!show);
  gameObject()->setActive(show);
  if (show) {
    ReadQuota();
    // During a cooldown the bar, the text and the rows belong to the timer, so they are not
    // overwritten here.
    if (_isCd) return;
    // An empty count, as at the first showing, is filled up to the quota; a count still above zero
    // is kept.
    if (HasSolider <= 0) HasSolider = HasSoliderConst;
    ShowLeft();
    for (auto& h : Soliders)
      if (auto* item = h.get()) item->SetDate(item->Group, true);
    return;
  }
  // Leaving with 3 of 5 left starts the cooldown and gives up the 3; leaving with 5 of 5 costs
  // nothing.
  if (!_isCd && HasSolider != HasSoliderConst) StartCooldown();
}

bool BattleMenu::ReSetData() {
  --HasSolider;
  if (HasSolider <= 0)
    StartCooldown();
  else
    CanFight = true;
  ShowLeft();
  // False only after the last dispatch, when SetCdState has cleared CanFight on the way.
  return CanFight;
}

void BattleMenu::StartCooldown() {
  SetCdState();
  invokeRepeating("EnterCdTimer", 0, 1);
}

void BattleMenu::SetCdState() {
  HasSolider = 0;
  CanFight = false;
  CDTime = CDTimeConst;
  SetAllMarks(false);
}

void BattleMenu::EnterCdTimer() {
  _isCd = true;
  // A CDTimeConst of 3 shows 3, 2 and 1 with the bar at 0, 1/3 and 2/3; the fourth call finds 0
  // and ends the cooldown.
  if (CDTime <= 0) {
    _isCd = false;
    CanFight = true;
    HasSolider = HasSoliderConst;
    SetFill(HasNumber, 1);
    SetText(HasNumberTxt, engine::format(ResourcesManager::Text("key_kepaiqianrenshu"), HasSolider));
    SetAllMarks(true);
    cancelInvoke("EnterCdTimer");
  } else {
    SetFill(HasNumber, CDTimeConst > 0 ? float(CDTimeConst - CDTime) / float(CDTimeConst) : 0);
    SetText(HasNumberTxt, engine::format("{0:00}:{1:00}", 0, CDTime));
  }
  // Also runs after the end branch and leaves CDTime at -1, which OnShownAgain reads as no
  // cooldown.
  --CDTime;
}

void BattleMenu::OnGoHome() {
  GuideServices::SendEvent("Click");
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::ExitBattleField);
}

const std::vector<Layout::Entry<BattleMenu>>& BattleMenu::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using M = BattleMenu;
  static const std::vector<Layout::Entry<M>> table = {
      {Path::GoHome, Button, {120, 120}, 8, &To<&M::GoHome>},
      {"Bar", Row, {600, 60}},
      {Path::HasNumber, Picture, {400, 30}, 8, &To<&M::HasNumber>},
      {Path::HasNumberTxt, Label, {200, 40}, 8, &To<&M::HasNumberTxt>},
      {Path::SoliderContent, Row, {1000, 220}, 8, &To<&M::SoliderContent>},
  };
  return table;
}
