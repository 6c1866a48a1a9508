/*
 * Creates a DatasManager on a game object, loads chapters into it and checks what its static
 * getters and setters do to the records, the store, the sounds and the reports. The currency
 * setters change records in memory, so most tests need a load first, and a value reaches the store
 * when SaveBeanEntity runs. Tests clear the recorded host calls and sounds after setting up, so
 * that the exact lists they compare hold just the calls of the step under test. The same fixture
 * state is used to play a later start: store keys are set before creation, or Restart is followed
 * by another load.
 */
#include "data/economy/DatasManager.h"

#include <functional>

#include "bridge/AdjustTokens.h"
#include "bridge/OrvMgr.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/tables/DataShop.h"
#include "engine/kernel/GameObject.h"
#include "tests/data/DataFixture.h"

namespace {

class DatasManagerTest : public DataFixture {
 protected:
  // Creating the component is enough to set Instance, the first-start keys and CurrentScene. No
  // record is loaded yet, so currencies read 0 and their setters throw until LoadEntity has run.
  DatasManager& Create() {
    auto* root = engine::GameObject::create("GameManager");
    return *root->addComponent<DatasManager>();
  }
  // Loads chapter 1 and then empties the recorders, because a load itself sends three
  // Event_UserSet lines that would otherwise show up in every exact comparison. The store is left
  // as the load wrote it.
  DatasManager& Loaded() {
    DatasManager& dm = Create();
    dm.LoadEntity(1);
    host.clear();
    sound.played.clear();
    return dm;
  }
  // Kinds announced on the single event while it lives.
  std::vector<ChangeNotifys> kinds;
  // Declared after kinds and therefore destroyed before it; the connected callback captures this
  // and writes to kinds.
  engine::Lifetime listener;
  void Listen() {
    ChangeNotify::DataModifyHandleSingle().connect(listener, [this](ChangeNotifys k) { kinds.push_back(k); });
  }
};

TEST_F(DatasManagerTest, FirstCreationMarksTheFirstStartAndLoadWritesTheNewGamesRecords) {
  DatasManager& dm = Create();
  EXPECT_EQ(DatasManager::Instance, &dm);
  // saved() holds what has been flushed, while the getters on prefs also see values that are still
  // pending. Checking here proves that creation alone flushes the first-start keys.
  EXPECT_EQ(prefs->saved().at("PLAYERFIRSTENTER"), engine::Prefs::Value(1));
  EXPECT_EQ(prefs->saved().at("FirstInGame"), engine::Prefs::Value(FixtureNow().toTickText()));
  EXPECT_EQ(DatasManager::CurrentScene, 1);
  dm.LoadEntity(1);
  for (const char* key : {"BeanPlayerInfo", "BeanSystemInfo", "BeanSolider", "BeanShop", "BeanChapter1"})
    EXPECT_TRUE(prefs->saved().count(key)) << key;
  EXPECT_FALSE(prefs->hasUnsavedChanges());
  EXPECT_NE(DatasManager::GetUserData<DataShop>(), nullptr);
  EXPECT_NE(DatasManager::GetUserData<BeanShop>(), nullptr);
  EXPECT_EQ(DatasManager::PlayerGold(), 500);
}

TEST_F(DatasManagerTest, ALaterStartKeepsTheFirstStartTimeAndReadsTheSavedChapter) {
  // With this flag present the creation counts as a later start, so the start time "42" must
  // survive instead of being replaced by the fixture's clock.
  prefs->setInt("PLAYERFIRSTENTER", 1);
  prefs->setString("FirstInGame", "42");
  prefs->setInt("PLAYERCURRENTSCENE", 2);
  Create();
  EXPECT_EQ(Text("FirstInGame"), "42");
  EXPECT_EQ(DatasManager::CurrentScene, 2);
  EXPECT_EQ(DatasManager::FirstInGame(), engine::DateTime(42));
  prefs->setString("FirstInGame", "77");
  EXPECT_EQ(DatasManager::FirstInGame(), engine::DateTime(42));  // kept from the first read
}

TEST_F(DatasManagerTest, LoadingAnotherChapterStoresItAndSwapsTheChapterCurrenciesButNotGems) {
  DatasManager& dm = Loaded();
  DatasManager::SetPlayerGems(12);
  // Setters leave the store alone, so the 12 gems are saved before the second load. Gold comes
  // from the chapter's own record and therefore changes to chapter 2's 9000.
  dm.SaveBeanEntity();
  dm.LoadEntity(2);
  EXPECT_EQ(DatasManager::CurrentScene, 2);
  EXPECT_EQ(prefs->saved().at("PLAYERCURRENTSCENE"), engine::Prefs::Value(2));
  EXPECT_EQ(DatasManager::PlayerGold(), 9000);
  EXPECT_EQ(DatasManager::PlayerGems(), 12);
  EXPECT_TRUE(prefs->hasKey("BeanChapter2"));
}

TEST_F(DatasManagerTest, LoadReannouncesTheLoadedCurrenciesWithoutSoundsOrCounters) {
  Listen();
  Create().LoadEntity(1);
  EXPECT_EQ(kinds, (std::vector<ChangeNotifys>{ChangeNotifys::GemsChange, ChangeNotifys::GoldChange,
                                               ChangeNotifys::HonorChange, ChangeNotifys::Runes,
                                               ChangeNotifys::SoliderSoulChange}));
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(host.count("Event_UserAdd"), 0u);
  EXPECT_EQ(host.count("Event_UserSet"), 3u);  // last_gem, last_treasure, last_essence
}

TEST_F(DatasManagerTest, SpendingGemsReportsTheFallAndTheNewAmount) {
  Loaded();
  // Reached before Listen and the clears, so the rise from 0 to 100 stays out of the lists and
  // just the fall of 100 - 70 = 30 is compared.
  DatasManager::SetPlayerGems(100);
  Listen();
  host.clear();
  sound.played.clear();
  DatasManager::SetPlayerGems(70);
  EXPECT_EQ(host.lines(),
            (std::vector<std::string>{R"(Event_UserAdd("total_use_gem",30))", R"(Event_UserSet("last_gem",70))"}));
  EXPECT_EQ(kinds, std::vector<ChangeNotifys>{ChangeNotifys::GemsChange});
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(DatasManager::GetUserData<BeanPlayerInfo>()->PlayerGems(), 70);
}

// One row per currency that shares the same pattern of sound, gained or spent counter, last value
// and notification. Gold and honor are tested apart, since their setters also run task checks.
struct AmountCase {
  const char* name;
  void (*set)(double);
  double (*get)();
  const char* sound;
  const char* gained;
  const char* spent;
  const char* last;
  ChangeNotifys kind;
  // GoogleTest finds this by argument-dependent lookup and prints the name; without it a failing
  // case would be shown as raw bytes.
  friend void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }
};

class DatasManagerAmounts : public DatasManagerTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(DatasManagerAmounts, ARisePlaysItsSoundAndEveryChangeReportsAndAnnounces) {
  const AmountCase& c = GetParam();
  Loaded();
  // Fixes the starting amount at 10, whatever the chapter table gave, so that the differences
  // below are the same for each currency.
  c.set(10);
  Listen();
  host.clear();
  sound.played.clear();
  c.set(25.9);  // rise of 15.9, counted as 15
  EXPECT_EQ(sound.played, std::vector<std::string>{c.sound});
  EXPECT_EQ(host.lines(), (std::vector<std::string>{"Event_UserAdd(\"" + std::string(c.gained) + "\",15)",
                                                    "Event_UserSet(\"" + std::string(c.last) + "\",25)"}));
  host.clear();
  sound.played.clear();
  c.set(25.9);  // unchanged: no sound, no counter, still the last value and the notification
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(host.lines(), (std::vector<std::string>{"Event_UserSet(\"" + std::string(c.last) + "\",25)"}));
  host.clear();
  // The fall from 25.9 to 10 is again 15.9 and counted as 15. The spent counter is sent ahead of
  // the last value, hence front().
  c.set(10);
  EXPECT_EQ(host.lines().front(), "Event_UserAdd(\"" + std::string(c.spent) + "\",15)");
  EXPECT_EQ(c.get(), 10);
  // Three calls give three notifications, the unchanged one included: listeners can't take a
  // notification as proof that the amount moved.
  EXPECT_EQ(kinds, (std::vector<ChangeNotifys>{c.kind, c.kind, c.kind}));
}

// The names don't line up across a row: soul plays the gem clip and reports as essence, and runes
// report as treasure. A new currency needs its whole row checked against the setter.
INSTANTIATE_TEST_SUITE_P(
    Currencies, DatasManagerAmounts,
    ::testing::Values(AmountCase{"gems", &DatasManager::SetPlayerGems, &DatasManager::PlayerGems, "getgems",
                                 "total_get_gem", "total_use_gem", "last_gem", ChangeNotifys::GemsChange},
                      AmountCase{"soul", &DatasManager::SetPlayerSoliderSoul, &DatasManager::PlayerSoliderSoul,
                                 "getgems", "total_get_essence", "total_use_essence", "last_essence",
                                 ChangeNotifys::SoliderSoulChange},
                      AmountCase{"runes", &DatasManager::SetPlayerRunes, &DatasManager::PlayerRunes, "ui_fuwenjingsui",
                                 "total_get_treasure", "total_use_treasure", "last_treasure", ChangeNotifys::Runes}));

TEST_F(DatasManagerTest, AnHonorRisePlaysTheCrystalAndReportsOnlyTheHighestMilestoneOncePerDevice) {
  // Gives each token a readable value by cutting the seven characters of "Adjust_", so
  // "Adjust_glory_850" becomes "t_glory_850" and the expected line names the milestone.
  for (auto name : AdjustTokens::Names()) AdjustTokens::Set(name, "t_" + std::string(name.substr(7)));
  Loaded();  // honor 400 from the chapter table
  DatasManager::SetPlayerHonor(900);
  EXPECT_EQ(sound.played, std::vector<std::string>{"ui_crystal"});
  EXPECT_EQ(host.lines(), std::vector<std::string>{R"(OnEvent("","","t_glory_850"))"});
  host.clear();
  // 950 is a rise and plays the clip a second time, but the 850 milestone is already flagged, so
  // no report follows. The fall to 100 does neither.
  DatasManager::SetPlayerHonor(950);
  DatasManager::SetPlayerHonor(100);
  EXPECT_EQ(host.count("OnEvent"), 0u);
  EXPECT_EQ(sound.played.size(), 2u);  // the fall played nothing
  Restart();
  DatasManager::SetPlayerHonor(860);
  EXPECT_EQ(host.count("OnEvent"), 0u);  // the device flag survived the restart
}

TEST_F(DatasManagerTest, WithoutTokensHonorMilestonesSendNothing) {
  Loaded();
  DatasManager::SetPlayerHonor(3000);
  EXPECT_EQ(host.count("OnEvent"), 0u);
  EXPECT_FALSE(prefs->hasKey(""));
}

TEST_F(DatasManagerTest, TheIncomeCheckSeesTheGoldHeldBeforeTheChangeAndTheHonorCheckTheNewHonor) {
  Loaded();
  std::vector<std::pair<MainTaskType, double>> checks;
  DatasManager::SetMainTaskChecker([&](MainTaskType t) {
    checks.emplace_back(t, t == MainTaskType::InComes ? DatasManager::PlayerGold() : DatasManager::PlayerHonor());
  });
  Listen();
  DatasManager::SetPlayerGold(800);
  DatasManager::SetPlayerHonor(450);
  // The checker captures the local list by reference and is held statically, so it is taken out
  // before the test returns.
  DatasManager::SetMainTaskChecker(nullptr);
  EXPECT_EQ(checks, (std::vector<std::pair<MainTaskType, double>>{{MainTaskType::InComes, 500},
                                                                  {MainTaskType::GetHonors, 450}}));
  EXPECT_EQ(kinds, (std::vector<ChangeNotifys>{ChangeNotifys::GoldChange, ChangeNotifys::HonorChange}));
  // The record in memory has the new 800 while the stored text below still shows the 500.0 of the
  // load.
  EXPECT_EQ(DatasManager::GetUserData<BeanChapter>()->GetPlayerGolds(), 800);
  // The setters never write the store.
  EXPECT_NE(Text("BeanChapter1").find("\"ChapterPlayerGolds\":500.0"), std::string::npos);
}

// What each step of a setter sees: the sound plays on the value held before, the honor check follows the milestone
// report and sees the new honor, and the notification comes last, after every report.
struct TracingSound : ISoundService {
  // Takes a callback instead of keeping a list, so that a test can read the currency at the very
  // moment the clip plays.
  explicit TracingSound(std::function<void(std::string_view)> f) : played(std::move(f)) {}
  void PlayEffect(std::string_view clip, bool) override { played(clip); }
  std::function<void(std::string_view)> played;
};

TEST_F(DatasManagerTest, EachSetterPlaysReportsChecksAndAnnouncesInItsOrder) {
  for (auto name : AdjustTokens::Names()) AdjustTokens::Set(name, "t_" + std::string(name.substr(7)));
  Loaded();  // honor 400, gems 0
  std::vector<std::string> trace;
  // Each entry joins the step, the value visible at that step and the number of host lines sent so
  // far. One string thus pins down both the value and the place in the order.
  auto seen = [&](const char* step, double value) {
    trace.push_back(std::string(step) + " on " + engine::json::generalNumber(value) + " after " +
                    std::to_string(host.lines().size()) + " reports");
  };
  TracingSound tracing([&](std::string_view clip) {
    seen(clip == "ui_crystal" ? "ui_crystal" : "getgems",
         clip == "ui_crystal" ? DatasManager::PlayerHonor() : DatasManager::PlayerGems());
  });
  GameServices::InstallSound(&tracing);
  DatasManager::SetMainTaskChecker([&](MainTaskType t) {
    if (t == MainTaskType::GetHonors) seen("check", DatasManager::PlayerHonor());
  });
  ChangeNotify::DataModifyHandleSingle().connect(listener, [&](ChangeNotifys k) {
    if (k == ChangeNotifys::HonorChange) seen("HonorChange", DatasManager::PlayerHonor());
    if (k == ChangeNotifys::GemsChange) seen("GemsChange", DatasManager::PlayerGems());
  });
  DatasManager::SetPlayerHonor(900);
  DatasManager::SetPlayerGems(25);
  DatasManager::SetMainTaskChecker(nullptr);
  // Puts the fixture's sound back before the local one goes out of scope, because the service was
  // installed by pointer.
  GameServices::InstallSound(&sound);
  // Honor goes 400 to 900: sound at 0 reports, the milestone makes 1, then check and notification.
  // Gems go 0 to 25: sound still at 1 report, then the gained counter and last value bring it to
  // 3.
  EXPECT_EQ(trace, (std::vector<std::string>{"ui_crystal on 400 after 0 reports", "check on 900 after 1 reports",
                                             "HonorChange on 900 after 1 reports", "getgems on 0 after 1 reports",
                                             "GemsChange on 25 after 3 reports"}));
  EXPECT_EQ(host.lines(),
            (std::vector<std::string>{R"(OnEvent("","","t_glory_850"))", R"(Event_UserAdd("total_get_gem",25))",
                                      R"(Event_UserSet("last_gem",25))"}));
}

TEST_F(DatasManagerTest, CurrencyChangesReachTheStoreOnlyWithAFullSave) {
  DatasManager& dm = Loaded();
  DatasManager::SetPlayerGold(1234);
  Restart();
  // The same manager loads again after Restart. 500 shows that the load replaces the record in
  // memory, and with it the unsaved 1234.
  dm.LoadEntity(1);
  EXPECT_EQ(DatasManager::PlayerGold(), 500);
  DatasManager::SetPlayerGold(1234);
  dm.SaveBeanEntity();
  Restart();
  dm.LoadEntity(1);
  EXPECT_EQ(DatasManager::PlayerGold(), 1234);
}

TEST_F(DatasManagerTest, ACorruptShopRecordStillLoadsKeepsTheTextAndNamesTheKey) {
  // The array is cut off after the comma and can't be parsed. The load replaces the record with a
  // default one, so the unreadable text is kept under a second key for recovery.
  prefs->setString("BeanShop", "[{\"ShopGroup\":10,");
  engine::Log::Capture log;
  DatasManager& dm = Create();
  dm.LoadEntity(1);
  EXPECT_EQ(Text("BeanShop.corrupt"), "[{\"ShopGroup\":10,");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"BeanShop\""));
  EXPECT_FALSE(DatasManager::GetUserData<BeanShop>()->IsNoAds());
}

TEST_F(DatasManagerTest, UnlockedChapterIsReadFromTheStoreEveryTimeAndWrittenWithoutFlush) {
  EXPECT_EQ(DatasManager::PlayerUnlockScene(), 1);
  DatasManager::SetPlayerUnlockScene(3);
  EXPECT_EQ(DatasManager::PlayerUnlockScene(), 3);
  // The new value can be read back but is still pending; it reaches the saved data with a later
  // flush.
  EXPECT_FALSE(prefs->saved().count("PLAYERUNLOCKSCENE"));
}

TEST_F(DatasManagerTest, CurrenciesReadZeroBeforeTheFirstLoadAndRefuseWrites) {
  Create();
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_THROW(DatasManager::SetPlayerGold(1), std::logic_error);
  EXPECT_THROW(DatasManager::SetPlayerGems(1), std::logic_error);
}

TEST_F(DatasManagerTest, TheAnalyticsRowCarriesTheLoadedState) {
  Loaded();
  DatasManager::SetPlayerHonor(480.9);
  host.clear();
  OrvMgr::Event_build("6");
  // Honor is cut to a whole number, 480.9 becoming 480, while gold keeps its decimal form as
  // 500.0.
  EXPECT_EQ(host.lines(), std::vector<std::string>{R"(Event_build(1,480,500.0,0,20,30,"6"))"});
}

TEST_F(DatasManagerTest, ADestroyedManagerLeavesNoInstanceAndNoSources) {
  DatasManager& dm = Loaded();
  // Fetched first, since dm may not be used once the object is destroyed. One frame is then run
  // before the checks, so they describe the state after the destroy has gone through.
  engine::GameObject* root = dm.gameObject();
  engine::destroy(root);
  runtime.step(1.0 / 60);
  EXPECT_EQ(DatasManager::Instance, nullptr);
  EXPECT_EQ(PlayerState::Installed(), nullptr);
  EXPECT_EQ(DatasManager::GetUserData<BeanShop>(), nullptr);
}

}  // namespace
