/*
 * Loads a chapter's carriage rows, then registers the filled table.
 */
#include "DataCarriage.h"

DataCarriage::DataCarriage(int scene) : AllDataCarriages(LoadDatas<Carriage>(scene)) { RegisterSelf(); }
