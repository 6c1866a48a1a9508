/*
 * Loads a chapter's enemy and chest rows, then registers the table.
 */
#include "DataMonster.h"

DataMonster::DataMonster(int scene)
    : AllMonsters(LoadDatas<Monster>(scene)), AllMonsterChests(LoadDatas<MonsterChests>(scene)) {
  RegisterSelf();
}
