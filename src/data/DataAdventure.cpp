/*
 * Loads a chapter's adventure and enemy rows, registering once both are filled.
 */
#include "DataAdventure.h"

DataAdventure::DataAdventure(int scene)
    : AllAdventures(LoadDatas<Adventure>(scene)), AllAdvMonster(LoadDatas<AdvMonster>(scene)) {
  RegisterSelf();
}
