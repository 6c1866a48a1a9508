// The player's figures the side challenges are measured by (0 while no data manager runs), and the save after
// they pay.
#pragma once

#include "data/economy/DatasManager.h"

namespace Figures {

inline double CombatPower() { return DatasManager::Instance ? DatasManager::Instance->GetCombatPower() : 0; }
// The income per minute of every building.
inline double Income() { return DatasManager::Instance ? DatasManager::Instance->AllBuildfInCome() : 0; }

// A full save after a payment: gold lives in the chapter record, which is otherwise written only with the next
// full save, so a restart before it would undo the payment beside state the store already holds.
inline void SaveGame() {
  if (DatasManager::Instance) DatasManager::Instance->SaveBeanEntity();
}

}  // namespace Figures
