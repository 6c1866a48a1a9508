/*
 * Builds, owns and unregisters the full set of configuration tables for one chapter. The
 * unique_ptr members own the tables, while the registry is shared between sets and only points at
 * them, so both a failed build and a normal end go through Unregister before the tables are freed.
 * CheckAllChapters builds and drops sets one after another and puts the registry back at the end.
 */
#include "data/tables/DataEntity.h"

#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/buildings/DataPublicity.h"
#include "data/buildings/DataRunes.h"
#include "data/buildings/DataStaff.h"
#include "data/buildings/DataTeacher.h"
#include "data/tables/DataAdventure.h"
#include "data/tables/DataAdvert.h"
#include "data/tables/DataCarriage.h"
#include "data/tables/DataMonster.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataShop.h"
#include "data/tables/DataSignIn.h"
#include "data/tables/DataSolider.h"
#include "data/tables/DataTasks.h"

DataEntity::DataEntity(int chapter) : chapter_(chapter) {
  // A throw from a constructor does not run ~DataEntity, so the clean-up has to happen in this
  // catch, while the members built so far still exist.
  try {
    DataScenes = std::make_unique<::DataScenes>();
    DataSolider = std::make_unique<::DataSolider>(chapter);
    DataBuilder = std::make_unique<::DataBuilder>(chapter);
    DataFacility = std::make_unique<::DataFacility>(chapter);
    DataPublicity = std::make_unique<::DataPublicity>(chapter);
    DataStaff = std::make_unique<::DataStaff>(chapter);
    DataMonster = std::make_unique<::DataMonster>(chapter);
    DataTeacher = std::make_unique<::DataTeacher>(chapter);
    DataRunes = std::make_unique<::DataRunes>(chapter);
    DataTasks = std::make_unique<::DataTasks>(chapter);
    DataAdventure = std::make_unique<::DataAdventure>(chapter);
    DataCarriage = std::make_unique<::DataCarriage>(chapter);
    DataShop = std::make_unique<::DataShop>();
    DataAdvert = std::make_unique<::DataAdvert>();
    DataSignIn = std::make_unique<::DataSignIn>();
  } catch (...) {
    // The tables built so far die with this half-built set; the registry must not point at them.
    Unregister();
    throw;
  }
}

DataEntity::~DataEntity() { Unregister(); }

void DataEntity::CheckAllChapters() {
  // Building a set replaces the registry's entries; the tables of a running load must stay reachable.
  const auto registered = DataTableRegistry();
  // The destructor puts the copy back even when a chapter throws. It runs before registered is
  // destroyed, because registered was declared first.
  struct Restore {
    const std::map<std::string, DataTableEntry>& entries;
    ~Restore() { DataTableRegistry() = entries; }
  } restore{registered};
  for (const Scenes& row : Utils::GetJsonTable<Scenes>()) DataEntity check(row.Group);
}

// Entries are matched by address, not by class name: if a newer set has replaced an entry,
// destroying the older set leaves it in place. Null pointers of a half-built set are skipped.
void DataEntity::Unregister() {
  const void* mine[] = {DataBuilder.get(), DataFacility.get(), DataSolider.get(),   DataPublicity.get(),
                        DataScenes.get(),  DataStaff.get(),    DataMonster.get(),   DataTeacher.get(),
                        DataRunes.get(),   DataTasks.get(),    DataAdventure.get(), DataCarriage.get(),
                        DataShop.get(),    DataAdvert.get(),   DataSignIn.get()};
  auto& reg = DataTableRegistry();
  for (auto it = reg.begin(); it != reg.end();) {
    bool owned = false;
    for (const void* p : mine) owned = owned || (p && p == it->second.table);
    it = owned ? reg.erase(it) : std::next(it);
  }
}
