// What the training room's items read and share: the chapter save, the building, facility and teacher tables, the
// texts, the short number form, the study time and the floating gain label.
#pragma once

#include <string>
#include <string_view>

#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/buildings/DataTeacher.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Ui.h"
#include "engine/values/Format.h"
#include "kit/FloatInCome.h"

namespace TrainingRoom {

inline BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
inline const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
inline const DataFacility& Facilities() { return *DatasManager::GetUserData<DataFacility>(); }
inline const DataTeacher& Teachers() { return *DatasManager::GetUserData<DataTeacher>(); }

inline std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
inline std::string Short(double v) { return Utils::BigNumberToString(engine::truncateToInt64(v)); }

// Study time of the classroom now, in seconds.
inline double StudySeconds(int build) { return Tables().FuncBuilderUsingTime(build, Chapter().GetLearnTimeLv(build)); }

inline void ShowFloat(const engine::Handle<FloatInCome>& templ, engine::GameObject* item, double gain) {
  if (auto* t = templ.get(); t && item) FloatInCome::Show(*t, *item, gain);
}

// An item's gain label template, out of the item's layout.
inline FloatInCome* FloatTemplate(engine::GameObject& item) {
  auto* f = FloatInCome::BuildTemplate(item);
  f->gameObject()->addComponent<engine::LayoutElement>()->ignoreLayout = true;
  return f;
}

}  // namespace TrainingRoom
