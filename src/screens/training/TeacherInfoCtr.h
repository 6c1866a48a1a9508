// The training room's teacher tab: the classroom's teacher, its level and the price of the next one, and its three
// bonus rows (income, success odds, training speed-up) now and at the next level.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "data/buildings/DataTeacher.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class TrainingRoomWindow;

// One bonus row of the teacher tab: 0 income, 1 success odds, 2 training speed-up.
class TeacherInfoItemCtr : public engine::Component {
 public:
  static const std::vector<Layout::Entry<TeacherInfoItemCtr>>& Table();

  int index = 0;
  engine::Handle<engine::Text> tCurrValue, tNextValue, tUnlockLv;
  engine::Handle<engine::GameObject> imgUnlockBack;

  void SetData(int level, const std::vector<Teacher>& rows);
  int GetUnlockLv(const std::vector<Teacher>& rows) const;
};

class TeacherInfoCtr : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view btUpgrade = "btUpgrade", tTeacherLv = "tTeacherLv";
  };
  static constexpr int Rows = 3;
  static const std::vector<Layout::Entry<TeacherInfoCtr>>& Table();
  // The tab on `root`: its table, its three bonus rows and its button.
  static TeacherInfoCtr* Create(engine::GameObject& root);

  engine::Handle<engine::Image> imgPic, imgType;
  engine::Handle<engine::Text> tTeacherName, tTeacherLv, tUpgradeCost, tUpgradeInfo;
  std::vector<engine::Handle<TeacherInfoItemCtr>> teacherInfoItemCtrs;
  engine::Handle<engine::GameObject> imgFinish;
  engine::Handle<ButtonEx> btUpgrade;
  int _buildGroup = 0;
  int _teacherGroup = 0;
  engine::Handle<TrainingRoomWindow> Owner;

  void SetData(int buildGroup);
  void Refresh();
  // Hires (level 0 to 1) or raises the teacher, paid in the currency of its row.
  void Upgrade();
};
