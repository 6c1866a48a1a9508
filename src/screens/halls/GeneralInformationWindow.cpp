/*
 * Draws three tabs from the save and the data tables, and turns button presses into purchases.
 * onStarted creates the room rows and campaign buttons; from then on SelectTab sets the visible
 * tab and Refresh redraws that one alone, so a hidden tab keeps old values until it is selected.
 * Building a room or raising the office goes through a rule object whose Apply returns a Refusal.
 * On Refusal::None the changed groups collect in the static BuilderGroups, which OnBeforeHide
 * sends and empties. While the window is shown, a timer signal redraws the recruit tab, which
 * moves its countdown.
 */
#include "screens/halls/GeneralInformationWindow.h"

#include "academy/build/BuildMgr.h"
#include "academy/facilities/RewardCountdown.h"
#include "academy/management/AcademyStatistics.h"
#include "academy/management/BuildList.h"
#include "academy/management/RecruitOffice.h"
#include "bridge/NativeBridge.h"
#include "core/services/HudServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/texts/SpriteAsset.h"
#include "core/texts/SpriteType.h"
#include "core/util/Utils.h"
#include "core/windows/GameTips.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataPublicity.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/values/Format.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {
using View::SetActive;
using View::SetFill;
using View::SetText;
// These accessors dereference without a check, so the records must be loaded before anything is
// drawn. Refresh tests BeanChapter for that reason.
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataPublicity& Office() { return *DatasManager::GetUserData<DataPublicity>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
// The fraction is dropped before shortening: 1999.9 is formatted from 1999, so a price or income
// is not rounded up.
std::string Short(double v) { return Utils::BigNumberToString(engine::truncateToInt64(v)); }
constexpr const char* kTypeKeys[] = {"key_41", "key_42", "key_43", "key_44"};

// ---------------------------------------------------------------- build row

// The construction part both room rows show: the built mark, the lock while an earlier room stands unbuilt,
// and for a room that can be built next its price, its honor need and the construct button.
template <class Row>
void DrawConstruction(Row& row, bool chainOpen) {
  const auto& t = Tables();
  // Built and chainOpen together pick the look: built shows the mark and no button, unbuilt with
  // an open chain shows the button, and a closed chain shows the lock and the hint.
  const bool built = Chapter().GetBuilderHasBuilded(row.BuildID);
  const int need = t.BuilderNeedHonor(row.BuildID);
  SetActive(row.IsUnLock, built);
  SetText(row.UnlockNeedTxt, Short(t.BuilderBuildCost(row.BuildID)));
  SetText(row.NeedRongYaoTxt, engine::format("{0:N0}", need));
  SetActive(row.imgLock, !chainOpen);
  SetActive(row.tLastUnlock, !chainOpen);
  // The honor line also depends on size: a need below ShownHonorFrom stays hidden even for the
  // room that is next in the chain.
  SetActive(row.NeedRongYaoGo, need >= BuildList::ShownHonorFrom && chainOpen && !built);
  SetActive(row.UnlockBtn, chainOpen && !built);
  // Visibility and usability are separate: the button can be on screen but disabled because the
  // rule refuses. The answer is only as fresh as the last redraw.
  if (auto* b = row.UnlockBtn.get()) b->interactable = BuildRoom(row.BuildID).Validate() == Refusal::None;
}

// Builds the row's room; the window lists it for its close notification and redraws.
void Construct(int buildId, const engine::Handle<GeneralInformationWindow>& owner) {
  ChangedGroups changes;
  // A refusal leaves before the change list and the window are touched, so BuilderGroups holds
  // only groups from constructions that succeeded.
  if (BuildRoom(buildId).Apply(&changes) != Refusal::None) return;
  for (int g : changes.groups) GeneralInformationWindow::BuilderGroups.Add(g);
  // The change is already recorded here, so an empty owner handle costs only the redraw, not the
  // report on close.
  if (auto* w = owner.get()) w->Refresh();
}
}  // namespace

void GeneralInformationBuildItem::SetData(int buildID, bool chainOpen) {
  BuildID = buildID;
  const auto& t = Tables();
  SetText(TitleTxt, Text(t.BuilderName(BuildID)));
  SetText(DescTxt, Text(t.BuilderDesc(BuildID)));
  // The go-to button needs a built room, while the construct button needs an unbuilt one, so the
  // two are not shown together.
  SetActive(GoBtn, Chapter().GetBuilderHasBuilded(BuildID));
  DrawConstruction(*this, chainOpen);
}

void GeneralInformationBuildItem::OnUnlockBtn() { Construct(BuildID, Owner); }

void GeneralInformationBuildItem::OnGoBtn() {
  // The id is copied first so that the jump does not read this row after CloseWindow has run.
  const int build = BuildID;
  if (auto* w = Owner.get()) w->CloseWindow();
  BuildList::GoToRoom(build);
}

// ---------------------------------------------------------------- statistics row

void GeneralInformationStatisticsItem::SetData(int buildID, bool chainOpen) {
  BuildID = buildID;
  isLastBuildUnlock = chainOpen;
  const auto& t = Tables();
  SetText(TitleTxt, Text(t.BuilderName(BuildID)));
  // Without an icon widget, a resource manager or a matching sprite the old picture simply stays;
  // the rest of the row is still filled.
  if (auto* icon = IconImg.get(); icon && ResourcesManager::Instance) {
    if (const Sprite* sprite =
            ResourcesManager::Instance->GetSprite(SpriteType::BuildIconSprite, t.FuncBuildType(BuildID))) {
      icon->sprite = sprite->name;
      // Sizing follows the sprite change so that it takes the measure of the new picture, not the
      // previous one.
      icon->setNativeSize();
    }
  }
  // One level feeds the lesson gold, the success rate and the level label, so the three figures
  // always describe the same state.
  const int level = Chapter().GetBuilderLevel(BuildID);
  SetText(InCome, Short(DatasManager::FuncBuilderStudyCost(BuildID, level)));
  SetText(SuccessRate, engine::format("{0} %", DatasManager::FuncBuilderStudySuccessOdds(BuildID, level)));
  SetText(LevelTxt, std::to_string(level));
  // Having exactly the needed honor counts as enough: a need of 500 with 500 honor gives cSatisfy,
  // with 499 cNotEnough.
  if (auto* honor = NeedRongYaoTxt.get())
    honor->color = t.BuilderNeedHonor(BuildID) <= DatasManager::PlayerHonor() ? cSatisfy : cNotEnough;
  DrawConstruction(*this, chainOpen);
}

void GeneralInformationStatisticsItem::OnUnlockBtn() { Construct(BuildID, Owner); }

// ---------------------------------------------------------------- window

void GeneralInformationWindow::onStarted() {
  View::WireClose(Close, *this, "ClickRecruitClose");
  View::BindWith(BuildTab, this, [](GeneralInformationWindow& w) { w.SelectTab(Tab::Build); });
  View::BindWith(StatisticsTab, this, [](GeneralInformationWindow& w) { w.SelectTab(Tab::Statistics); });
  View::BindWith(RecruitTab, this, [](GeneralInformationWindow& w) { w.SelectTab(Tab::Recruit); });
  View::Bind(LvUpBtn, this, &GeneralInformationWindow::OnLvUp);
  View::Bind(RecruitSelectBtn, this, &GeneralInformationWindow::OnSelectRecruitSelectBtn);
  // Each training room gets two rows, one in the build list and one in the statistics list. Their
  // names end in the room id, which RowPath and StatisticsRowPath rely on.
  for (int g : BuildList::TrainingRooms()) {
    auto* obj = WidgetTree::Row("BuildItem_" + std::to_string(g), List.get(), {900, 160});
    auto* item = Layout::Build(*obj, GeneralInformationBuildItem::Table());
    View::Bind(item->UnlockBtn, item, &GeneralInformationBuildItem::OnUnlockBtn);
    View::Bind(item->GoBtn, item, &GeneralInformationBuildItem::OnGoBtn);
    // The id must be set before the first redraw, because RefreshBuild reads it from the row and
    // passes it back to SetData. Left at 0, the row would draw room 0.
    item->BuildID = g;
    item->Owner = this;
    BuilderList.emplace_back(item);
    auto* statObj = WidgetTree::Row("StatisticsItem_" + std::to_string(g), StatisticsList.get(), {900, 160});
    auto* row = Layout::Build(*statObj, GeneralInformationStatisticsItem::Table());
    View::Bind(row->UnlockBtn, row, &GeneralInformationStatisticsItem::OnUnlockBtn);
    row->BuildID = g;
    row->Owner = this;
    itemList.emplace_back(row);
  }
  for (int k = 0; k < RecruitOffice::CampaignCount(); ++k) {
    auto* b = WidgetTree::Button("RecruitType_" + std::to_string(k), Types.get(), {200, 90});
    // k is captured by value, so the button keeps its own type after the loop has moved on.
    View::BindWith(engine::Handle<ButtonEx>(b), this, [k](GeneralInformationWindow& w) { w.RecruitTypSelect(k); });
    // Overlays are added in type order, so the index in RecruitTypeGo is the campaign type;
    // DrawType depends on that when it dims them.
    RecruitTypeGo.emplace_back(WidgetTree::Picture("RecruitTypeGo", b->gameObject(), {200, 90})->gameObject());
  }
  SetActive(taskFinger, false);
  // Selecting a tab draws it, so this has to follow the loops that create the rows.
  SelectTab(Tab::Statistics);
  BuildingWindow::onStarted();
}

void GeneralInformationWindow::OnShowSetData(const WindowArgs& args) {
  // Argument 1 is the task type and must be stored before SelectTab, which reads it to decide on
  // the finger. With fewer than two arguments the current value is kept.
  if (args.size() >= 2) _taskType = WindowArgInt(args, 1, _taskType);
  const int tab = args.empty() ? -1 : WindowArgInt(args, 0, -1);
  // Argument 0 is the tab number: 2 opens Recruit, while 3, a negative number or no argument
  // reopens the tab shown last. The range check has to grow with the Tab enum.
  SelectTab(tab >= 0 && tab <= 2 ? Tab(tab) : Shown);
}

void GeneralInformationWindow::SelectTab(Tab tab) {
  // Set first because Refresh chooses what to draw from Shown.
  Shown = tab;
  SetActive(BuildGo, tab == Tab::Build);
  SetActive(StatisticsGo, tab == Tab::Statistics);
  SetActive(RecruitGo, tab == Tab::Recruit);
  SetActive(taskFinger, tab == Tab::Recruit && _taskType > 0);
  // The recruit tab opens on the running campaign, else on the first type.
  if (tab == Tab::Recruit && DatasManager::GetUserData<BeanChapter>()) {
    // RunningType is negative when no campaign runs, so max turns -1 into type 0, while a running
    // type 2 stays 2.
    RecruitTypSelect(std::max(RecruitOffice::RunningType(), 0));
    // RecruitTypSelect redraws the tab itself; going on to Refresh would draw it a second time.
    return;
  }
  Refresh();
}

void GeneralInformationWindow::Refresh() {
  // Without the save record nothing is drawn and the widgets keep their contents; the tab choice
  // itself still holds.
  if (!DatasManager::GetUserData<BeanChapter>()) return;
  switch (Shown) {
    case Tab::Build:
      RefreshBuild();
      break;
    case Tab::Statistics:
      RefreshStatistics();
      break;
    case Tab::Recruit:
      RefreshRecruit();
      break;
  }
}

void GeneralInformationWindow::RefreshBuild() {
  // The same room list serves the count and the chain test, so the "built/total" label and the
  // locks agree within one redraw.
  const auto rooms = BuildList::TrainingRooms();
  SetText(BuilderFinishNum,
          engine::format("{0}: {1}/{2}", Text("key_28"), BuildList::BuiltCount(rooms), int(rooms.size())));
  for (auto& h : BuilderList)
    if (auto* item = h.get()) item->SetData(item->BuildID, BuildList::ChainOpen(item->BuildID, rooms));
}

void GeneralInformationWindow::RefreshStatistics() {
  SetText(tTotalIncome, Short(AcademyStatistics::IncomePerMinute()) + "/" + Text("key_min"));
  // The text under key_137 is itself the format string, so a translation has to keep the
  // placeholder for the rate.
  SetText(RecruitEfficiencyTxt, engine::format(Text("key_137"), AcademyStatistics::RecruitRate()));
  SetText(QueueCountTxt, std::to_string(AcademyStatistics::QueueCount()));
  SetText(DormitoryCountTxt, std::to_string(AcademyStatistics::DormitoryBeds()));
  const auto rooms = BuildList::TrainingRooms();
  // Rows are redrawn in place with the id given in onStarted; a handle whose row is gone is
  // skipped.
  for (auto& h : itemList)
    if (auto* row = h.get()) row->SetData(row->BuildID, BuildList::ChainOpen(row->BuildID, rooms));
}

void GeneralInformationWindow::RefreshRecruit() {
  const int running = RecruitOffice::RunningType();
  const int level = RecruitOffice::Level();
  const int top = RecruitOffice::TopLevel();
  // The displayed level is capped, so level 12 with a top of 10 reads "Lv.10/10" and the bar does
  // not overfill.
  const int shown = std::min(level, top);
  // The two tests are opposites, so exactly one of the maximum mark and the upgrade button is
  // visible.
  SetActive(LvUpMaxGo, level >= top);
  SetActive(LvUpBtn, level < top);
  SetText(LvUpText, engine::format("Lv.{0}/{1}", shown, top));
  // The casts keep the fraction: level 3 of 10 fills 0.3, where integer division would give 0. A
  // top of 0 shows a full bar instead of dividing by zero.
  SetFill(LvUpProgressImg, top > 0 ? float(shown) / float(top) : 1.0f);
  // The price is looked up only below the top level; at the top the label is emptied.
  SetText(LvUpCostText, level < top ? Short(Office().LvUpCost(RecruitOffice::PublicityGroup, level)) : "");
  // The bonus belongs to the running campaign only. When none runs, the coloured span below is
  // left empty.
  const std::string bonus =
      running < 0 ? "" : engine::format("+{0}%", Office().RecruitAdd(RecruitOffice::PublicityGroup, running));
  SetText(RecruitEfficiencyText,
          engine::format(Text("key_38"), Office().RecruitEfficiency(RecruitOffice::PublicityGroup, level)) +
              " <color=#54B231>" + bonus + "</color>");
  DrawType();
}

void GeneralInformationWindow::RecruitTypSelect(int type) {
  const int count = RecruitOffice::CampaignCount();
  // With no campaigns the upper bound below would be -1, which std::clamp does not allow, hence
  // the early return.
  if (count == 0) return;
  // An out-of-range choice is pulled to the nearest type: with four campaigns, 7 becomes 3.
  SelectRecruitType = std::clamp(type, 0, count - 1);
  // Reported when chosen, not on every redraw of the tab.
  if (!RecruitOffice::IsRunning() && RecruitOffice::CampaignPrice(SelectRecruitType) < 0 && NativeBridge::Instance)
    NativeBridge::Instance->EventShowAdsButton(AdsPage::national_recruit);
  RefreshRecruit();
}

void GeneralInformationWindow::DrawType() {
  const int count = RecruitOffice::CampaignCount();
  if (count == 0) return;
  const bool running = RecruitOffice::IsRunning();
  // A running campaign overrides the player's choice, and its type stays selected once it has
  // ended.
  if (running) SelectRecruitType = std::clamp(RecruitOffice::RunningType(), 0, count - 1);
  const int t = std::clamp(SelectRecruitType, 0, count - 1);
  // There are four names, so the index stops at 3: a campaign of type 5 would show the text of
  // key_44.
  SetText(RecruitTypeText, Text(kTypeKeys[std::min(t, 3)]));
  // A negative price marks a campaign offered for an advert instead of gold; the icons below
  // depend on its sign.
  const double price = RecruitOffice::CampaignPrice(t);
  SetText(RecruitCost, Short(price));
  // The buttons are found by the names onStarted gave them, so a changed name must be changed here
  // and in TypePath too. They are locked during a campaign, which keeps the selection on the
  // running type.
  for (int k = 0; k < count; ++k)
    if (auto* b = Types ? Types->find("RecruitType_" + std::to_string(k)) : nullptr)
      if (auto* button = b->getComponent<ButtonEx>()) button->interactable = !running;
  // The overlay dims every type but the selected (or running) one.
  for (std::size_t k = 0; k < RecruitTypeGo.size(); ++k) SetActive(RecruitTypeGo[k], int(k) != t);
  if (auto* b = RecruitSelectBtn.get()) b->interactable = !running;
  // Exactly one of these three shows: the cancel object while running, otherwise the advert icon
  // for a price of -1 or the gold icon for a price of 0 or more.
  SetActive(CancelRecruitGo, running);
  SetActive(viewAds, !running && price < 0);
  SetActive(RecruitGoldGo, !running && price >= 0);
  if (running) {
    Countdown();
  } else {
    // An idle type shows its full length, with a fixed 0 as the second part: a RecruitTime of 30
    // reads "30:00". The colour tag opened here is closed after the bonus, so the pieces must stay
    // together.
    SetText(tTimeInfo, engine::format("{0}: {1:00}:{2:00}<color=#78A219>", Text("key_45"),
                                      Office().RecruitTime(RecruitOffice::PublicityGroup, t), 0) +
                           " (" + Text("key_liuliang") +
                           engine::format(" +{0}%)</color>", Office().RecruitAdd(RecruitOffice::PublicityGroup, t)));
    // Reset here because Countdown is the only other writer; otherwise the bar would keep the last
    // fraction of an ended campaign.
    SetFill(RecruitTimeProgress, 0);
  }
}

void GeneralInformationWindow::Countdown() {
  auto* campaign = RecruitCampaign::Instance;
  // Without a campaign object or a running campaign the text and the bar stay as they are.
  if (!campaign || !RecruitOffice::IsRunning()) return;
  // Hours are shown from an hour on: a long campaign never reads as a short one.
  SetText(tTimeInfo, Text("key_timeleft") + ": " + RewardCountdown::FormatCountdown(campaign->Remaining(), false));
  SetFill(RecruitTimeProgress, campaign->Fill());
}

void GeneralInformationWindow::OnSelectRecruitSelectBtn() {
  const StartRecruitCampaign start(SelectRecruitType);
  const Refusal why = start.Apply();
  // Only a lack of gold is explained to the player; after another refusal the tab is just redrawn.
  if (why == Refusal::Gold) GameTips::ShowGameTips("", Text("key_136"), TitleIconEnum::NONE, InfoIconEnum::NONE);
  // Redrawn on success and on refusal alike; after a start this switches the tab from price to
  // countdown and disables the type buttons.
  RefreshRecruit();
}

void GeneralInformationWindow::OnLvUp() {
  // The finger goes away on the press, even if the upgrade is refused. _taskType is kept, so
  // selecting the recruit tab again brings the finger back until the window closes.
  SetActive(taskFinger, false);
  ChangedGroups changes;
  const Refusal why = RecruitOfficeUpgrade().Apply(&changes);
  // The gold tip must come before the general return below, which ends the other refusals
  // silently.
  if (why == Refusal::Gold) HudServices::ShowGameTips(InfoIconEnum::COINS);
  if (why != Refusal::None) return;
  // The groups wait in the static list until the window hides, so several upgrades in one visit
  // are reported together.
  for (int g : changes.groups) BuilderGroups.Add(g);
  GameServices::PlayEffect("ui_level_up");
  RefreshRecruit();
}

void GeneralInformationWindow::WindowShowed() {
  BuildMgr::ActionTimerRefreshForSecond().connect(this, [this] {
    // The whole tab is redrawn, not just the countdown, so that the buttons, price and bonus
    // change over when the campaign ends.
    if (Shown == Tab::Recruit) RefreshRecruit();
  });
}

// Uses the same key as the connect in WindowShowed. Left connected, the callback would go on
// redrawing a hidden window through its captured pointer.
void GeneralInformationWindow::WindowHided() { BuildMgr::ActionTimerRefreshForSecond().disconnect(this); }

void GeneralInformationWindow::OnBeforeHide(const WindowArgs&) {
  // Cleared so that the next opening without a task argument does not show the finger again.
  _taskType = 0;
  SetActive(taskFinger, false);
  BuilderGroups.SendAndClear(ChangeNotifys::BuilderBuild);
}

std::string GeneralInformationWindow::RowPath(int buildId) {
  // The prefix must match the row name given in onStarted, or the path leads to no widget. The
  // same holds for the two paths below.
  return Layout::Under(Path::BuildList, "BuildItem_" + std::to_string(buildId));
}
std::string GeneralInformationWindow::StatisticsRowPath(int buildId) {
  return Layout::Under(Path::StatisticsList, "StatisticsItem_" + std::to_string(buildId));
}
std::string GeneralInformationWindow::TypePath(int type) {
  return Layout::Under(Path::Types, "RecruitType_" + std::to_string(type));
}

const std::vector<Layout::Entry<GeneralInformationBuildItem>>& GeneralInformationBuildItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = GeneralInformationBuildItem;
  // The table is created on the first call and shared by the rows, which is why the paths are
  // relative to a row and the targets are member pointers.
  static const std::vector<Layout::Entry<I>> table = {
      {"TitleTxt", Label, {300, 40}, 8, &To<&I::TitleTxt>},
      {"DescTxt", Label, {300, 40}, 8, &To<&I::DescTxt>},
      {Path::UnlockBtn, Button, {200, 90}, 8, &To<&I::UnlockBtn>},
      {Path::UnlockNeedTxt, Label, {150, 40}, 8, &To<&I::UnlockNeedTxt>},
      {Path::NeedRongYaoGo, Row, {200, 40}, 8, &To<&I::NeedRongYaoGo>},
      {"NeedRongYaoGo/NeedRongYaoTxt", Label, {150, 40}, 8, &To<&I::NeedRongYaoTxt>},
      {Path::IsUnLock, Picture, {90, 90}, 8, &To<&I::IsUnLock>},
      {Path::GoBtn, Button, {150, 90}, 8, &To<&I::GoBtn>},
      {Path::imgLock, Picture, {90, 90}, 8, &To<&I::imgLock>},
      {"tLastUnlock", Picture, {200, 40}, 8, &To<&I::tLastUnlock>},
  };
  return table;
}

const std::vector<Layout::Entry<GeneralInformationStatisticsItem>>& GeneralInformationStatisticsItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = GeneralInformationStatisticsItem;
  // Close to the build row's table, but with level, income and success labels and without a go-to
  // button. DrawConstruction needs the same construction members in both, so a change to one of
  // those belongs in both tables.
  static const std::vector<Layout::Entry<I>> table = {
      {"IconImg", Picture, {120, 120}, 8, &To<&I::IconImg>},
      {"TitleTxt", Label, {240, 40}, 8, &To<&I::TitleTxt>},
      {Path::LevelTxt, Label, {80, 40}, 8, &To<&I::LevelTxt>},
      {Path::InCome, Label, {140, 40}, 8, &To<&I::InCome>},
      {Path::SuccessRate, Label, {100, 40}, 8, &To<&I::SuccessRate>},
      {Path::UnlockBtn, Button, {200, 90}, 8, &To<&I::UnlockBtn>},
      {Path::UnlockNeedTxt, Label, {150, 40}, 8, &To<&I::UnlockNeedTxt>},
      {Path::NeedRongYaoGo, Row, {200, 40}, 8, &To<&I::NeedRongYaoGo>},
      {Path::NeedRongYaoTxt, Label, {150, 40}, 8, &To<&I::NeedRongYaoTxt>},
      {Path::IsUnLock, Picture, {90, 90}, 8, &To<&I::IsUnLock>},
      {Path::imgLock, Picture, {90, 90}, 8, &To<&I::imgLock>},
      {Path::tLastUnlock, Picture, {200, 40}, 8, &To<&I::tLastUnlock>},
  };
  return table;
}

const std::vector<Layout::Entry<GeneralInformationWindow>>& GeneralInformationWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = GeneralInformationWindow;
  // Entries without a member pointer, such as the header and the tab bar, are containers the code
  // keeps no handle to. Room rows and campaign buttons are absent because their number comes from
  // BuildList and RecruitOffice; onStarted adds them under List, StatisticsList and Types.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {"Panel/Tabs", Row, {968, 90}},
      {Path::BuildTab, Button, {300, 90}, 8, &To<&W::BuildTab>},
      {Path::StatisticsTab, Button, {300, 90}, 8, &To<&W::StatisticsTab>},
      {Path::RecruitTab, Button, {300, 90}, 8, &To<&W::RecruitTab>},
      {Path::BuildGo, Column, {968, 1400}, 8, &To<&W::BuildGo>},
      {Path::BuilderFinishNum, Label, {400, 40}, 8, &To<&W::BuilderFinishNum>},
      {Path::BuildList, Column, {968, 1300}, 8, &To<&W::List>},
      {Path::StatisticsGo, Column, {968, 1400}, 8, &To<&W::StatisticsGo>},
      {"Panel/StatisticsGo/tTotalIncome", Label, {400, 40}, 8, &To<&W::tTotalIncome>},
      {Path::RecruitEfficiencyTxt, Label, {400, 40}, 8, &To<&W::RecruitEfficiencyTxt>},
      {"Panel/StatisticsGo/QueueCountTxt", Label, {400, 40}, 8, &To<&W::QueueCountTxt>},
      {Path::DormitoryCountTxt, Label, {400, 40}, 8, &To<&W::DormitoryCountTxt>},
      {Path::StatisticsList, Column, {968, 1200}, 8, &To<&W::StatisticsList>},
      {Path::RecruitGo, Column, {968, 1400}, 8, &To<&W::RecruitGo>},
      {Path::LvUpText, Label, {300, 40}, 8, &To<&W::LvUpText>},
      {"Panel/RecruitGo/LvUpProgressImg", Picture, {500, 30}, 8, &To<&W::LvUpProgressImg>},
      {Path::LvUpBtn, Button, {200, 90}, 8, &To<&W::LvUpBtn>},
      {"Panel/RecruitGo/LvUpBtn/LvUpCostText", Label, {150, 40}, 8, &To<&W::LvUpCostText>},
      {"Panel/RecruitGo/LvUpMaxGo", Picture, {90, 90}, 8, &To<&W::LvUpMaxGo>},
      {"Panel/RecruitGo/RecruitEfficiencyText", Label, {500, 40}, 8, &To<&W::RecruitEfficiencyText>},
      {Path::Types, Row, {968, 100}, 8, &To<&W::Types>},
      {"Panel/RecruitGo/RecruitTypeText", Label, {300, 40}, 8, &To<&W::RecruitTypeText>},
      {Path::tTimeInfo, Label, {600, 40}, 8, &To<&W::tTimeInfo>},
      {"Panel/RecruitGo/RecruitTimeProgress", Picture, {500, 30}, 8, &To<&W::RecruitTimeProgress>},
      {Path::RecruitSelectBtn, Button, {250, 90}, 8, &To<&W::RecruitSelectBtn>},
      {Path::RecruitCost, Label, {150, 40}, 8, &To<&W::RecruitCost>},
      {Path::viewAds, Picture, {60, 60}, 8, &To<&W::viewAds>},
      {Path::RecruitGoldGo, Picture, {60, 60}, 8, &To<&W::RecruitGoldGo>},
      {Path::CancelRecruitGo, Picture, {250, 90}, 8, &To<&W::CancelRecruitGo>},
      {Path::taskFinger, Picture, {80, 80}, 8, &To<&W::taskFinger>, Layout::Loose | Layout::Hidden},
  };
  return table;
}

GeneralInformationWindow* GeneralInformationWindow::Build(engine::GameObject& lists) {
  // Only the fixed widgets of the table are laid out here; the lists get their rows in onStarted.
  return Layout::BuildWindow(lists, WindowNames::GeneralInformationWindow, {1000, 1700}, Table());
}
