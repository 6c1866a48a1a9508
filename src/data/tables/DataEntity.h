// The configuration tables of one load: the fifteen tables of a chapter, built in catalogue order, each
// registering itself by class name (DataEntity.DataDictionary).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/tables/Datas.h"

class DataBuilder;
class DataFacility;
class DataSolider;
class DataPublicity;
class DataScenes;
class DataStaff;
class DataMonster;
class DataTeacher;
class DataRunes;
class DataTasks;
class DataAdventure;
class DataCarriage;
class DataShop;
class DataAdvert;
class DataSignIn;

class DataEntity {
 public:
  // Reads the chapter's files and the four global ones; the first missing or unreadable file stops the load with
  // its error, and nothing of this load stays registered.
  explicit DataEntity(int chapter);
  ~DataEntity();
  DataEntity(const DataEntity&) = delete;
  DataEntity& operator=(const DataEntity&) = delete;

  // The registered table of class T; null when none; an entry of another type raises std::bad_cast.
  template <class T>
  static const T* GetData() {
    return FindDataTable<T>();
  }
  static std::map<std::string, DataTableEntry>& DataDictionary() { return DataTableRegistry(); }

  int Chapter() const { return chapter_; }

  // Builds the tables of every chapter the global Scenes table lists, one chapter at a time, and drops them: the
  // first missing or unreadable file throws, naming it. The registry is left as it was.
  static void CheckAllChapters();

  std::unique_ptr<::DataBuilder> DataBuilder;
  std::unique_ptr<::DataFacility> DataFacility;
  std::unique_ptr<::DataSolider> DataSolider;
  std::unique_ptr<::DataPublicity> DataPublicity;
  std::unique_ptr<::DataScenes> DataScenes;
  std::unique_ptr<::DataStaff> DataStaff;
  std::unique_ptr<::DataMonster> DataMonster;
  std::unique_ptr<::DataTeacher> DataTeacher;
  std::unique_ptr<::DataRunes> DataRunes;
  std::unique_ptr<::DataTasks> DataTasks;
  std::unique_ptr<::DataAdventure> DataAdventure;
  std::unique_ptr<::DataCarriage> DataCarriage;
  std::unique_ptr<::DataShop> DataShop;
  std::unique_ptr<::DataAdvert> DataAdvert;
  std::unique_ptr<::DataSignIn> DataSignIn;

 private:
  void Unregister();
  int chapter_;
};
