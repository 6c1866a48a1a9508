/*
 * Fills a scrolling list with chapter cards and turns taps on them into unlock and enter actions.
 * Refresh drives the data: it adds the cards the table still lacks, then gives each one its row
 * number and chapter, from which SetData derives all that the card shows. Taps travel the other
 * way, from a card through its action, and an accepted unlock comes back to the window through
 * Owner to redraw the list. RefreshItem tells cards apart by the Index that SetData stored, so
 * cards have to be filled before a tap can single one out.
 */
#include "screens/halls/SceneChangeWindow.h"

#include "academy/management/ChapterMap.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/tables/DataScenes.h"
#include "engine/values/Format.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {
using View::SetActive;
using View::SetText;
const DataScenes& ChapterTable() { return *DatasManager::GetUserData<DataScenes>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
}  // namespace

void SceneChangeItem::SetData(int idx, int groupID) {
  GroupID = groupID;
  Index = idx;
  const ChapterCard card = ChapterMap::CardOf(GroupID);
  SetText(Title, Text(ChapterTable().SceneName(GroupID)));
  SetText(Desc, Text(ChapterTable().SceneDesc(GroupID)));
  SetText(NeedHonor, engine::format("{0}/{1}", card.honor, card.need));
  // Cards are reused by later refreshes, so the optional parts are hidden before the state decides
  // which return. DescBg comes back for the current chapter alone, which means a refresh also
  // closes a description opened by a tap.
  SetActive(TagGo, false);
  SetActive(TitleGo, false);
  SetActive(DescBg, false);
  SetActive(UnlockBtn, false);
  if (auto* img = SelfImg.get())
    img->material = card.unlocked ? "" : ResourcesManager::Instance ? ResourcesManager::Instance->matGray : "UI/Gray";
  SetActive(NeedHonorBg, !card.unlocked);
  SetActive(TitleGo, card.unlocked);
  SetActive(UnlockBtn, card.UnlockOffered());
  SetActive(TagGo, card.current);
  if (card.current) SetActive(DescBg, true);
  // OnSelectItem reads this stored answer instead of asking ChapterMap again, so it is as fresh as
  // the last SetData.
  CanEnterScene = card.CanEnter();
}

void SceneChangeItem::OnSelectItem() {
  // The other cards' descriptions close first, then this one opens. A locked card still opens its
  // description; the flag holds back only the entering.
  if (auto* w = Owner.get()) w->RefreshItem(Index);
  SetActive(DescBg, true);
  if (CanEnterScene) EnterChapter(GroupID).Apply();
}

void SceneChangeItem::OnUnlockClick() {
  if (UnlockChapter(GroupID).Apply() != Refusal::None) return;
  if (auto* w = Owner.get()) w->Refresh();
}

void SceneChangeWindow::onStarted() {
  View::WireClose(Close, *this);
  BaseWindow::onStarted();
}

void SceneChangeWindow::OnShowSetData(const WindowArgs&) { Refresh(); }

void SceneChangeWindow::Refresh() {
  const auto& rows = ChapterTable().GetAllScenes();
  // Counting starts at the cards already made, so a repeated call adds just the missing ones: with
  // 3 cards and 5 rows it builds rows 3 and 4.
  for (std::size_t i = SceneChangeItems.size(); i < rows.size(); ++i) {
    auto* obj = WidgetTree::Column("SceneChangeItem_" + std::to_string(rows[i].Group), Content.get(), {900, 400});
    auto* item = Layout::Build(*obj, SceneChangeItem::Table());
    View::Bind(item->SelfBtn, item, &SceneChangeItem::OnSelectItem);
    View::Bind(item->UnlockBtn, item, &SceneChangeItem::OnUnlockClick);
    item->Owner = this;
    SceneChangeItems.emplace_back(item);
  }
  for (std::size_t i = 0; i < SceneChangeItems.size() && i < rows.size(); ++i)
    if (auto* item = SceneChangeItems[i].get()) item->SetData(int(i), rows[i].Group);
}

void SceneChangeWindow::RefreshItem(int idx) {
  // The card at idx is skipped rather than opened; its caller does that itself.
  for (auto& h : SceneChangeItems)
    if (auto* item = h.get(); item && item->Index != idx) SetActive(item->DescBg, false);
}

// The name has to match the one Refresh gives a new card. It carries the row's Group, not its
// position in the list.
std::string SceneChangeWindow::CardPath(int chapter) {
  return Layout::Under(Path::Content, "SceneChangeItem_" + std::to_string(chapter));
}

const std::vector<Layout::Entry<SceneChangeItem>>& SceneChangeItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = SceneChangeItem;
  static const std::vector<Layout::Entry<I>> table = {
      {Path::SelfBtn, Button, {800, 300}, 8, &To<&I::SelfBtn>},
      {"SelfBtn/SelfImg", Picture, {800, 300}, 8, &To<&I::SelfImg>},
      {Path::TitleGo, Node, {400, 60}, 8, &To<&I::TitleGo>},
      {"TitleGo/Title", Label, {400, 60}, 8, &To<&I::Title>},
      {Path::TagGo, Picture, {80, 80}, 8, &To<&I::TagGo>, Layout::Loose},
      {Path::DescBg, Node, {600, 150}, 8, &To<&I::DescBg>, Layout::Loose},
      {"DescBg/Desc", Label, {600, 150}, 8, &To<&I::Desc>},
      {Path::NeedHonorBg, Node, {300, 60}, 8, &To<&I::NeedHonorBg>},
      {Path::NeedHonor, Label, {300, 60}, 8, &To<&I::NeedHonor>},
      {Path::UnlockBtn, Button, {200, 90}, 8, &To<&I::UnlockBtn>},
  };
  return table;
}

const std::vector<Layout::Entry<SceneChangeWindow>>& SceneChangeWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = SceneChangeWindow;
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Content, Column, {968, 1500}, 8, &To<&W::Content>},
  };
  return table;
}

SceneChangeWindow* SceneChangeWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::SceneChangeWindow, {1000, 1700}, Table());
}
