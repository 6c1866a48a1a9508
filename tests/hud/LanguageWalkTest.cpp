// The chosen language in the running game: each language code the settings store shows its own column of the
// shipped table in a window opened from the HUD and in the HUD's own bubble, each entry of the settings list picks
// its language, and the choice outlives a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "academy/build/BuildLockCtr.h"
#include "academy/build/BuildMgr.h"
#include "academy/rooms/RoomBase.h"
#include "bridge/BillingManager.h"
#include "core/texts/NewTextEx.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSystemInfo.h"
#include "data/tables/DataAdvert.h"
#include "engine/ui/Input.h"
#include "engine/values/Format.h"
#include "hud/AdvertMenuItem.h"
#include "hud/PackageBarCtr.h"
#include "hud/offers/AdvertWindow.h"
#include "hud/settings/SettingWindow.h"
#include "tests/hud/HudFixture.h"

namespace {

// The shipped table read on its own, so the test does not see the text through the code it checks.
const std::map<std::string, nlohmann::json>& ShippedRows() {
  static const std::map<std::string, nlohmann::json> rows = [] {
    std::map<std::string, nlohmann::json> out;
    std::ifstream in(std::filesystem::path(ACADEMY_SOURCE_ASSETS) / "lang" / "Language.json");
    for (auto& r : nlohmann::json::parse(in)) out[r["Key"].get<std::string>()] = r;
    return out;
  }();
  return rows;
}

std::string Cell(const std::string& key, const char* column) { return ShippedRows().at(key).at(column); }

struct Language {
  int code;
  const char* column;
};
// Every code with a column of its own, English (10) and one without a column (30), which reads English.
constexpr Language kLanguages[] = {{6, "CnLanguage"},  {40, "CnLanguage"}, {41, "CtLanguage"}, {14, "French"},
                                   {15, "German"},     {21, "Italian"},    {22, "Japanese"},   {23, "Korean"},
                                   {28, "Portuguese"}, {34, "Spanish"},    {10, "EnLanguage"}, {30, "EnLanguage"}};

class LanguageWalkTest : public HudFixture {
 protected:
  LanguageWalkTest() {
    prefs->setInt("Guide1", 1);
    host.Answer("IsRewardAdLoaded", true);
  }
  static void Choose(int code) { DatasManager::GetUserData<BeanSystemInfo>()->SetLanguage(code); }
  static engine::GameObject* Advert(std::string_view path) { return WindowNode("AdvertWindow", path); }
  static std::string AdvertText(std::string_view path) { return TextAt(Advert(path), path); }
  void Tap(engine::GameObject* node) {
    engine::Input::tap(node);
    Run(0.05);
  }
  // The expansion offer opened by a tap on its HUD icon, as a player does.
  void OpenExpandOffer() {
    AdvertMenuItem::ShowADIcon(AdvertType::Expand);
    Run(0.3);
    Tap(AdvertMenuItem::Find(AdvertType::Expand)->gameObject());
  }
  void CloseOffer() {
    Tap(Advert(AdvertWindow::Path::Close));
    Run(0.5);
  }
  // The offer window's texts as the column says they read.
  void ExpectOfferIn(const Language& l) {
    const std::string at = std::to_string(l.code) + " " + l.column;
    EXPECT_EQ(AdvertText(AdvertWindow::Path::Title), Cell("key_advert1", l.column)) << at;
    EXPECT_EQ(AdvertText(AdvertWindow::Path::Desc), Cell("key_advertdesc1", l.column)) << at;
    EXPECT_EQ(AdvertText(AdvertWindow::Path::ButtonTitleTxt), Cell("key_kuozhao", l.column)) << at;
    const double recruits = DatasManager::GetUserData<DataAdvert>()->GetAdvertRewardNum(1);
    EXPECT_EQ(AdvertText(AdvertWindow::Path::RewardTxt),
              engine::format(Cell("key_kz", l.column), engine::format("{0:0}", recruits)))
        << at;
  }
  PackageBarCtr* Bar() {
    auto* obj = Hud("LeftMenu/PackageBar");
    return obj ? obj->getComponent<PackageBarCtr>() : nullptr;
  }
};

TEST_F(LanguageWalkTest, EachLanguageCodeShowsItsColumnInAWindowAndTheHud) {
  ASSERT_TRUE(StartGame());
  DatasManager::GetUserData<BeanShop>()->SetShopPacakgeIsBuy(11, true);
  BillingManager::PaySuccessHandle.raise();
  auto* bar = Bar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->gameObject()->activeSelf());

  std::set<std::string> titles;
  for (const auto& l : kLanguages) {
    Choose(l.code);
    OpenExpandOffer();
    ASSERT_NE(AdvertWindow::Instance, nullptr);
    ASSERT_TRUE(Advert("")->activeSelf()) << l.code;
    ExpectOfferIn(l);
    titles.insert(AdvertText(AdvertWindow::Path::Title));
    CloseOffer();

    Tap(bar->gameObject());
    ASSERT_TRUE(bar->viewInfo->gameObject()->activeSelf()) << l.code;
    EXPECT_EQ(bar->tPackageName->text, Cell("key_shop11", l.column)) << l.code;
    EXPECT_EQ(bar->tPackageInfo->text, engine::format(Cell("key_onlineincomeColor", l.column), 50)) << l.code;
    Tap(bar->gameObject());
    Run(0.5);
  }
  // Ten columns, ten different titles: no language falls back to another's text.
  EXPECT_EQ(titles.size(), 10u);
}

TEST_F(LanguageWalkTest, TheChosenLanguageOutlivesARestart) {
  ASSERT_TRUE(StartGame());
  Choose(22);
  DatasManager::Instance->SaveBeanEntity();
  Restart();
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(DatasManager::GetUserData<BeanSystemInfo>()->Language(), 22);
  OpenExpandOffer();
  ASSERT_NE(AdvertWindow::Instance, nullptr);
  ExpectOfferIn({22, "Japanese"});
}

// The player's path: the settings window opened from the HUD, each language of its list picked; the build flag
// standing on the map retranslates at once, and the offer window opened next reads that language's column.
TEST_F(LanguageWalkTest, EachLanguageOfTheSettingsListRetranslatesTheGame) {
  ASSERT_TRUE(StartGame());
  using P = SettingWindow::Path;
  constexpr int SecondClassroom = 6;  // locked in a new game: its flag shows the building's tip
  RoomBase* room = BuildMgr::Instance->GetBuild(SecondClassroom);
  ASSERT_NE(room, nullptr);
  const auto flags = room->gameObject()->getComponentsInChildren<BuildLockCtr>(true);
  ASSERT_EQ(flags.size(), 1u);
  ASSERT_FALSE(flags[0]->tBuildName.empty());
  NewTextEx* flagName = flags[0]->tBuildName[0].get();
  ASSERT_NE(flagName, nullptr);
  std::set<std::string> titles;
  for (int position = 0; position < SettingWindow::Languages; ++position) {
    const int code = SettingWindow::LanguageCode(position);
    const auto* language = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                        [code](const Language& l) { return l.code == code; });
    ASSERT_NE(language, std::end(kLanguages)) << code;
    auto* button = Hud("TopMenu/Setting");
    button->setActive(true);
    TapNode(button, "TopMenu/Setting");
    Run(0.1);
    ASSERT_TRUE(WindowNode("SettingWindow", "")->activeSelf()) << position;
    TapNode(WindowNode("SettingWindow", P::Dropdown), P::Dropdown);
    TapNode(WindowNode("SettingWindow", SettingWindow::LanguagePath(position)), SettingWindow::LanguagePath(position));
    EXPECT_EQ(DatasManager::GetUserData<BeanSystemInfo>()->Language(), code);
    EXPECT_EQ(flagName->text, Cell("key_build_tips_6", language->column)) << code;
    TapNode(WindowNode("SettingWindow", P::Close), P::Close);
    Run(0.5);

    OpenExpandOffer();
    ASSERT_NE(AdvertWindow::Instance, nullptr);
    ExpectOfferIn(*language);
    titles.insert(AdvertText(AdvertWindow::Path::Title));
    CloseOffer();
  }
  EXPECT_EQ(titles.size(), 10u) << "each entry of the list shows its own language";
}

}  // namespace
