// The details popup of the level card: the classroom's tuition, difficulty, advancement and glory, and a row per
// listed facility with its unlock level, name and bonuses (the values that are 0 stay hidden).
#pragma once

#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class TrainingRoomDetailsItem : public engine::Component {
 public:
  static const std::vector<Layout::Entry<TrainingRoomDetailsItem>>& Table();
  // Row `index` of the popup's list under `parent`.
  static TrainingRoomDetailsItem* Create(engine::GameObject& parent, int index);

  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Text> TitleTxt, LevelTxt, TuitionTxt, DifficultyTxt, AdvancedTxt, GloryTxt;
  engine::Handle<engine::GameObject> TuitionObj, DifficultyObj, AdvancedObj, GloryObj, IconMark, objLock;
  int FacilityGroup = 0, BuildID = 0;

  void SetData(int build, int facility, bool showArrow);
};
