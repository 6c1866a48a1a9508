// The advancement halls' window (halls 9 and 26): the hall's upgrade rows, the soldiers waiting against its places,
// for the first hall the type advancing there with its rate, stars and level, for the second the cards of its
// types, and an about panel with every type the hall can produce and its rate. The purchases are
// AdvancedUpgrade's; place upgrades are reported as BuilderLvUp on close.
#pragma once

#include <string>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/BuildingWindow.h"
#include "kit/ChangeList.h"
#include "kit/Layout.h"

// One upgrade row: a model of the hall, its effect now and the gold of its next level.
class AdvancedItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view LvUpBtn = "LvUpBtn", NeedCoin = "LvUpBtn/NeedCoin", Finish = "Finish",
                                      FuncTxt = "FuncTxt", taskFinger = "taskFinger";
  };
  static const std::vector<Layout::Entry<AdvancedItem>>& Table();

  int Index = 0;  // the model id
  int BuildID = 0;
  engine::Handle<engine::Image> Icon, Finish;
  engine::Handle<engine::Text> TitleTxt, DescTxt, FuncTxt, NeedCoin;
  engine::Handle<ButtonEx> LvUpBtn;
  engine::Handle<engine::GameObject> taskFinger;

  void SetData(int index, int buildID);
  void OnLvUpClick();
};

// A soldier type the second hall produces: locked until building 15 stands and the type has a rate.
class AdvancedSoliderItem : public engine::Component {
 public:
  static constexpr int StaticBuildID = 15;
  static const std::vector<Layout::Entry<AdvancedSoliderItem>>& Table();
  int SoliderGroup = 0;
  engine::Handle<engine::GameObject> LockGo, UnlockGo;
  engine::Handle<engine::Text> UnLockLevel, UnlockRate;
  void Refresh();
};

class AdvancedWindow : public BuildingWindow<AdvancedWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      Low = "Panel/LowAdvanced", Middle = "Panel/MiddleAdvanced",
                                      LowAboutBtn = "Panel/LowAdvanced/LowAboutBtn",
                                      HighAboutBtn = "Panel/MiddleAdvanced/HighAboutBtn",
                                      AdvancedRate = "Panel/LowAdvanced/AdvancedRate",
                                      AdvancedLv = "Panel/LowAdvanced/AdvancedLv",
                                      AdvancedNumber = "Panel/Queue/AdvancedNumber", Items = "Panel/Items",
                                      About = "AboutInfo", AboutClose = "AboutInfo/btClose",
                                      AboutRows = "AboutInfo/Rows";
  };
  static constexpr int Rows = 3;
  static constexpr int Stars = 3;
  static const std::vector<Layout::Entry<AdvancedWindow>>& Table();
  // Row i (0-based) under Items.
  static std::string ItemPath(int i);
  // The about panel's row of a soldier type.
  static std::string AboutRowPath(int soldierGroup);
  static std::string CardPath(int soldierGroup);

  // Halls whose places rose here, reported as BuilderLvUp on close.
  static inline ChangeList BuildGroups;
  static void ResetStatics() { BuildGroups.Clear(); }

  engine::Handle<ButtonEx> Close, LowAboutBtn, HighAboutBtn, AboutClose;
  engine::Handle<engine::Text> Title, AdvancedRate, AdvancedName, AdvancedLv, AdvancedNumber;
  engine::Handle<engine::GameObject> LowAdvanced, MiddleAdvanced, Items, Cards, AboutInfo, AboutRows, StarRow;
  engine::Handle<engine::Image> AdvancedNumProgress;
  std::vector<engine::Handle<AdvancedItem>> AdvancedItems;
  std::vector<engine::Handle<AdvancedSoliderItem>> SoliderItems;
  int BuildID = 0;
  int _taskTargetIndex = 0;

  int GetBuildID() const { return BuildID; }
  // Everything the window shows, from the save and the tables.
  void Refresh() override;
  // The waiting soldiers against the places; every 0.5 s while shown.
  void RefurshQueue();
  void OnAboutClick();
  void CloseAbout();

  static AdvancedWindow* Build(engine::GameObject& windowLists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void OnBeforeHide(const WindowArgs& args) override;
  void WindowHided() override;
  void RefreshItems() override;

 private:
  engine::Routine QueueRoutine();
  void RefreshLow();
  void MakeItems();
};
