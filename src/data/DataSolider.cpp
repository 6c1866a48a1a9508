/*
 * Loads a chapter's soldier and grade rows before registering the table.
 */
#include "DataSolider.h"

DataSolider::DataSolider(int scene)
    : AllSoliders(LoadDatas<Solider>(scene)), AllSoliderAddtributeRating(LoadDatas<AttributeRating>(scene)) {
  RegisterSelf();
}
