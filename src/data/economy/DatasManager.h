// The one door to data: the current chapter, the loaded tables and save records of that chapter, and the five
// currencies, whose setters keep the quest, sounds, analytics and notifications in step. A component on the lasting
// root object, alive for the whole process.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "bridge/BridgeServices.h"
#include "bridge/PlayerState.h"
#include "data/records/BeanEntity.h"
#include "data/tables/DataEntity.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataTasks.h"
#include "data/tables/GroupKey.h"
#include "engine/kernel/Component.h"
#include "engine/values/DateTime.h"

class BeanChapter;
class DataBuilder;

class DatasManager : public engine::Component {
 public:
  static DatasManager* Instance;
  // The chapter of this run: read at creation, written only by LoadEntity.
  static inline int CurrentScene = 1;

  DatasManager() = default;
  ~DatasManager() override;

  // The table registered for T when T's class name contains "Data", else the save record holder; null when the
  // latest load built none.
  template <class T>
  static auto GetUserData() {
    if constexpr (std::string_view(T::ClassName).find("Data") != std::string_view::npos) {
      return ::DataEntity::GetData<T>();
    } else {
      return ::BeanEntity::GetBean<T>();
    }
  }

  // Drops the previous sets, builds the chapter's tables and then its save records, re-announces the five
  // currencies with their loaded values and flushes. Table and record errors reach the caller.
  void LoadEntity(int chapter);
  // A full save when a save set exists.
  void SaveBeanEntity();
  // The same, committed on the store's writer thread (BeanEntity::SaveInBackground).
  void SaveBeanEntityInBackground();

  // Tables and records of the latest load; null before the first.
  ::DataEntity* DataEntity() const { return dataEntity_.get(); }
  ::BeanEntity* BeanEntity() const { return beanEntity_.get(); }

  // "PLAYERUNLOCKSCENE", read from the store every time (default 1); a write is not flushed.
  static int PlayerUnlockScene();
  static void SetPlayerUnlockScene(int chapter);
  // The first start's time, read once from "FirstInGame" (local ticks) and kept; a write stores and flushes.
  static engine::DateTime FirstInGame();
  static void SetFirstInGame(engine::DateTime t);

  // Currencies. Before the first load they read 0, and setting one raises std::logic_error.
  static double PlayerGold();
  static void SetPlayerGold(double v);
  // Every rise of the gold held, summed since the process started (what the academy earned, purchases aside).
  static double GoldEarned() { return goldEarned_; }
  static double PlayerHonor();
  static void SetPlayerHonor(double v);
  static double PlayerSoliderSoul();
  static void SetPlayerSoliderSoul(double v);
  static double PlayerRunes();
  static void SetPlayerRunes(double v);
  static double PlayerGems();
  static void SetPlayerGems(double v);

  // ---- economy rules (DatasManagerFormulas.cpp); group arguments are building, soldier or monster groups

  // Caches the loaded chapter's task table, building table and chapter record for the rules below and installs
  // the income additions the desk fee shares. Run right after LoadEntity; LoadEntity drops the caches, and the
  // rules then check nothing until the next call.
  void InitAboutMainTask();
  // Main-quest progress of one task type: the main-task rules, or the checker installed in their place (tests
  // observe the checks through it); null restores the rules.
  static void CheckMainTask(MainTaskType type);
  static void SetMainTaskChecker(std::function<void(MainTaskType)> checker);
  // The main-task rules: every task of the kind that can show and is not finished gets its progress measured and
  // stored, and is marked finished when its condition holds. Nothing while the caches are not set.
  static void MainTaskProgress(MainTaskType type);

  // Gold of one finished study: the building's income at the level x (1 + rune 5 + teacher + special skill +
  // online package + advert boost).
  static double FuncBuilderStudyCost(GroupKey build, int level);
  // Study success in percent: 100 - difficulty of the unlocked facilities + rune 3 + teacher points, at most 100.
  static double FuncBuilderStudySuccessOdds(GroupKey build, int level);
  // Gold per minute of the built classrooms (a classroom without seats or service time earns 0) plus a fifth of
  // the facility income of the built dining halls and dormitories.
  double AllBuildfInCome() const;
  static double OnLineInComeByMinute(int minutes);
  // OffLine / 100 x minutes x income per minute, raised by rune 15.
  static double OffLineInCome(double minutes);
  double DiningHallInCome(GroupKey build) const;
  double DormitoryInCome(GroupKey build) const;
  double TavernInCome(GroupKey build) const;

  // Terms of the study income, each as a fraction (percent / 100); the advert boost is 1 or 0.
  static double AdditionRuneIncome();
  static double AdditionTeacher(GroupKey build);
  static double AdditionSpecialSkill(GroupKey build);
  static double AdditionOnLineInCome();
  static int AdditionAds();

  // Advancement: skill additions of a building up to a level, a soldier group's rate, the rates of a hall's
  // groups (a group listed twice raises std::invalid_argument), a hall's base rate with every linked addition,
  // and a hall's advancement time (0 without a time model).
  static double FuncBuilderAdvancedAddtion(GroupKey build, int level);
  static double GetSoliderAdvanceRate(GroupKey soldier);
  static std::map<std::string, double> AdvanceRate(GroupKey build);
  static double GetAdvanceRate(GroupKey build);
  static double GetAdvanceTime(GroupKey build);

  // Damage of one hit: (attack - defence) x (1 + (damage addition - reduction) / 100); below 0 it is 1, exactly 0
  // stays 0. isPerson: a soldier hits a monster, else a monster hits a soldier.
  double Damage(GroupKey attacker, int attackerLv, GroupKey defender, int defenderLv, bool isPerson) const;
  double PersonDamage(GroupKey soldier, int soldierLv, GroupKey monster, int monsterLv) const;
  double MonsterDamage(GroupKey monster, int monsterLv, GroupKey soldier, int soldierLv) const;
  // Combat power of the unlocked soldier groups at their levels.
  double GetCombatPower() const;

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  static inline double goldEarned_ = 0;
  // The chapter number for the tables, the player-state row for analytics and the profile the bridge reads,
  // from the statics and the loaded records.
  struct Sources : ICurrentScene, IPlayerState, IBridgeProfile {
    int CurrentScene() const override { return DatasManager::CurrentScene; }
    double PlayerHonor() const override { return DatasManager::PlayerHonor(); }
    double PlayerGold() const override { return DatasManager::PlayerGold(); }
    double PlayerGems() const override { return DatasManager::PlayerGems(); }
    double PlayerSoliderSoul() const override { return DatasManager::PlayerSoliderSoul(); }
    double PlayerRunes() const override { return DatasManager::PlayerRunes(); }
    bool IsNoAds() const override;
    void AddTodayWatchAd() override;
    engine::DateTime FirstInGame() const override { return DatasManager::FirstInGame(); }
  };

  void Uninstall();
  static void ClearMainTaskCache();
  static DatasManager& RequireInstance();
  static const DataBuilder& CachedBuilder();
  static BeanChapter& CachedChapter();
  static BeanChapter* Chapter();
  static BeanChapter& RequireChapter(const char* currency);

  Sources sources_;
  std::unique_ptr<::DataEntity> dataEntity_;
  std::unique_ptr<::BeanEntity> beanEntity_;
  static inline engine::DateTime firstInGame_{};
  // Set by InitAboutMainTask; the rules that read them must not outlive the load they came from.
  static inline const DataTasks* taskCache_ = nullptr;
  static inline const DataBuilder* builderCache_ = nullptr;
  static inline BeanChapter* chapterCache_ = nullptr;
};
