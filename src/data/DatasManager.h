// The one door to data: the current chapter, the loaded tables and save records of that chapter, and the five
// currencies, whose setters keep the quest, sounds, analytics and notifications in step. A component on the lasting
// root object, alive for the whole process.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "BeanEntity.h"
#include "Component.h"
#include "DataEntity.h"
#include "DataScenes.h"
#include "DataTasks.h"
#include "DateTime.h"
#include "PlayerState.h"

class BeanChapter;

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
  static double PlayerHonor();
  static void SetPlayerHonor(double v);
  static double PlayerSoliderSoul();
  static void SetPlayerSoliderSoul(double v);
  static double PlayerRunes();
  static void SetPlayerRunes(double v);
  static double PlayerGems();
  static void SetPlayerGems(double v);

  // Main-quest progress of one task type. The quest rules install their checker; without one nothing happens.
  static void CheckMainTask(MainTaskType type);
  static void SetMainTaskChecker(std::function<void(MainTaskType)> checker);

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  // The chapter number for the tables and the player-state row for analytics, read from the statics.
  struct Sources : ICurrentScene, IPlayerState {
    int CurrentScene() const override { return DatasManager::CurrentScene; }
    double PlayerHonor() const override { return DatasManager::PlayerHonor(); }
    double PlayerGold() const override { return DatasManager::PlayerGold(); }
    double PlayerGems() const override { return DatasManager::PlayerGems(); }
    double PlayerSoliderSoul() const override { return DatasManager::PlayerSoliderSoul(); }
    double PlayerRunes() const override { return DatasManager::PlayerRunes(); }
  };

  void Uninstall();
  static BeanChapter* Chapter();
  static BeanChapter& RequireChapter(const char* currency);

  Sources sources_;
  std::unique_ptr<::DataEntity> dataEntity_;
  std::unique_ptr<::BeanEntity> beanEntity_;
  static inline engine::DateTime firstInGame_{};
};
