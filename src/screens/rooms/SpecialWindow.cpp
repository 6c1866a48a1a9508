/*
 * Shows one special building with its current and next yield and sells its next level. Refresh
 * redraws everything from the tables and a fresh SpecialBuildingUpgrade, and it runs on showing
 * and after a purchase. A successful purchase also records the changed group, which is sent as
 * BuilderLvUp when the window hides.
 */
#include "screens/rooms/SpecialWindow.h"

#include "academy/actions/SpecialBuildingUpgrade.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "engine/values/Format.h"
#include "kit/View.h"

namespace {
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
// The fraction is cut off before shortening: 1234.9 is passed on as 1234.
std::string Short(double v) { return Utils::BigNumberToString(engine::truncateToInt64(v)); }
using View::SetActive;
using View::SetText;

// An empty handle is skipped, so callers need no check of their own.
void SetSprite(const engine::Handle<engine::Image>& image, std::string_view sprite) {
  if (auto* i = image.get()) i->sprite = std::string(sprite);
}
}  // namespace

SpecialWindow* SpecialWindow::Build(engine::GameObject& lists) {
  // The window is made from the table alone; its buttons get their handlers later, in onStarted.
  return Layout::BuildWindow(lists, WindowNames::SpecialWindow, {1000, 1400}, Table());
}

void SpecialWindow::onStarted() {
  View::WireClose(Close, *this);
  View::Bind(LvUpBtn, this, &SpecialWindow::OnLvUp);
  BuildingWindow::onStarted();
}

void SpecialWindow::OnShowSetData(const WindowArgs& args) {
  // The building already shown is the fallback when the arguments name none.
  BuildID = WindowArgInt(args, 0, BuildID);
  Refresh();
}

// Fills the level-up state and the top-level state alike, then picks the visible one by level. The
// upgrade object is made anew each time, so the level, price and honor need belong to the building
// now in BuildID.
void SpecialWindow::Refresh() {
  const int b = BuildID;
  SpecialBuildingUpgrade up(b);
  const int c = up.Level(), top = up.TopLevel(), n = up.NextLevel();
  const double yNow = Tables().SpecialBuildGetNumber(b, c), yNext = Tables().SpecialBuildGetNumber(b, n);
  const BuildType type = Tables().BuilderType(b);
  // The type picks the picture, the icons and the wording of the yield. For a type other than
  // these two, those parts keep what they had, while the title, levels and price below are drawn
  // for every type.
  if (type == BuildType::Runes) {
    SetActive(TreeGo, false);
    SetActive(StatueGo, true);
    for (auto* icon : {&CurrentResultIcon, &NextResultIcon, &LvMaxResultIcon}) SetSprite(*icon, Runes);
    SetText(DescResoult, engine::format(Text("key_rongliang"), Tables().SpecialBuildGetNumberMax(b, c)));
    // The "/M" is literal text after the number, so a yield of 5 reads "5/M".
    SetText(CurrentResultNum, engine::format("{0}/M", yNow));
    // The top-level state repeats the current yield, since there is no next one to set beside it.
    SetText(LvMaxResultNum, engine::format("{0}/M", yNow));
    SetText(NextResultNum, engine::format("{0}/M", yNext));
  } else if (type == BuildType::SoliderSoul) {
    SetActive(TreeGo, true);
    SetActive(StatueGo, false);
    for (auto* icon : {&CurrentResultIcon, &NextResultIcon, &LvMaxResultIcon}) SetSprite(*icon, Soul);
    // This type describes itself by its time interval, where the Runes branch gives a maximum
    // number.
    SetText(DescResoult, engine::format(Text("key_chanchushuliang"), Tables().SpecialBuildTimeInterval(b, c)));
    SetText(CurrentResultNum, engine::format(Text("key_shuliang"), yNow));
    SetText(LvMaxResultNum, engine::format(Text("key_shuliang"), yNow));
    SetText(NextResultNum, engine::format(Text("key_shuliang"), yNext));
  }
  SetText(Title, Text(Tables().BuilderName(b)));
  SetText(Desc, Text(Tables().BuilderDesc(b)));
  SetText(LvMaxLevel, engine::format("Lv.{0}", c));
  SetText(CurrentLv, engine::format("Lv.{0}", c));
  SetText(NextLv, engine::format("Lv.{0}", c + 1));
  SetText(NeedHonors, engine::format("{0}", up.NextHonorNeed()));
  // Splits the window in two: below the top the level-up state and button show, at the top the
  // finished mark and the top-level state. With a top of 10, level 9 still sells and level 10 does
  // not.
  const bool atMax = c >= top;
  const auto price = up.NextPrice();
  // The price may be absent, so it is tested before each use. Without one the label is empty and
  // the icon falls back to coins.
  SetText(LvUpNumber, price ? Short(price->amount) : "");
  SetSprite(PriceIcon, price && price->currency == Currency::Gems ? "currency_gems" : "currency_coins");
  SetActive(LvUpBtn, c < top);
  SetActive(Finish, atMax);
  SetActive(LvMaxStateGo, atMax);
  SetActive(LvUpStateGo, !atMax);
  // Greyed against the balance of the row's own currency.
  if (auto* btn = LvUpBtn.get()) btn->SetSpriteUnGray(up.Validate() == PurchaseRefusal::None);
  // The honor row appears only while honor is short: a need of 50 shows it at 49 and hides it at
  // 50. At the top level it is hidden whatever the need.
  SetActive(HonorsGo, c < top && up.NextHonorNeed() > DatasManager::PlayerHonor());
}

// These are the balances the drawing depends on: a price in coins or gems, and the honor need. A
// price in a further currency would need its own kind here, or the button's grey state would go
// stale.
bool SpecialWindow::RefreshesOn(ChangeNotifys kind) const {
  return kind == ChangeNotifys::GoldChange || kind == ChangeNotifys::HonorChange || kind == ChangeNotifys::GemsChange;
}

// A refused purchase leaves the window and the change list untouched. The group is recorded only
// after success, so hiding the window reports real changes.
void SpecialWindow::OnLvUp() {
  SpecialBuildingUpgrade up(BuildID);
  if (RunPurchase(up) != PurchaseRefusal::None) return;
  Refresh();
  BuildGroups.Add(up.ChangedGroup());
}

// Several levels bought in one visit are held back until here and sent together; clearing the list
// keeps them out of the next visit's report.
void SpecialWindow::OnBeforeHide(const WindowArgs&) { BuildGroups.SendAndClear(ChangeNotifys::BuilderLvUp); }

const std::vector<Layout::Entry<SpecialWindow>>& SpecialWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = SpecialWindow;
  // Listed from parent to child, so each state row comes before the labels and icons inside it.
  // The header row has no member because nothing here changes it after building.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Title, Label, {500, 90}, 8, &To<&W::Title>},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {"Panel/TreeGo", Picture, {300, 300}, 8, &To<&W::TreeGo>},
      {"Panel/StatueGo", Picture, {300, 300}, 8, &To<&W::StatueGo>},
      {Path::Desc, Label, {800, 60}, 8, &To<&W::Desc>},
      {Path::DescResoult, Label, {800, 40}, 8, &To<&W::DescResoult>},
      {Path::LvUpState, Row, {968, 120}, 8, &To<&W::LvUpStateGo>},
      {Path::CurrentLv, Label, {120, 40}, 8, &To<&W::CurrentLv>},
      {"Panel/LvUpStateGo/CurrentResultIcon", Picture, {60, 60}, 8, &To<&W::CurrentResultIcon>},
      {Path::CurrentResultNum, Label, {160, 40}, 8, &To<&W::CurrentResultNum>},
      {Path::NextLv, Label, {120, 40}, 8, &To<&W::NextLv>},
      {"Panel/LvUpStateGo/NextResultIcon", Picture, {60, 60}, 8, &To<&W::NextResultIcon>},
      {Path::NextResultNum, Label, {160, 40}, 8, &To<&W::NextResultNum>},
      {Path::LvMaxState, Row, {968, 120}, 8, &To<&W::LvMaxStateGo>},
      {Path::LvMaxLevel, Label, {120, 40}, 8, &To<&W::LvMaxLevel>},
      {"Panel/LvMaxStateGo/LvMaxResultIcon", Picture, {60, 60}, 8, &To<&W::LvMaxResultIcon>},
      {Path::LvMaxResultNum, Label, {160, 40}, 8, &To<&W::LvMaxResultNum>},
      {Path::HonorsGo, Row, {400, 40}, 8, &To<&W::HonorsGo>},
      {Path::NeedHonors, Label, {160, 40}, 8, &To<&W::NeedHonors>},
      {Path::LvUpBtn, Button, {240, 80}, 8, &To<&W::LvUpBtn>},
      {"Panel/LvUpBtn/PriceIcon", Picture, {40, 40}, 8, &To<&W::PriceIcon>},
      {Path::LvUpNumber, Label, {160, 40}, 8, &To<&W::LvUpNumber>},
      {Path::Finish, Picture, {120, 60}, 8, &To<&W::Finish>},
  };
  return table;
}
