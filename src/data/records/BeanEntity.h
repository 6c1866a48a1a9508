// The save records of one load: profile, settings, soldiers, purchases and the chapter, each registered by class
// name (BeanEntity.DataDictionary). Built after the tables of the same load, whose defaults they read.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/records/Beans.h"

class BeanPlayerInfo;
class BeanSystemInfo;
class BeanChapter;
class BeanSolider;
class BeanShop;

class BeanEntity {
 public:
  explicit BeanEntity(int chapter);
  ~BeanEntity();
  BeanEntity(const BeanEntity&) = delete;
  BeanEntity& operator=(const BeanEntity&) = delete;

  // The registered holder of class T; null when none; an entry of another type raises std::bad_cast.
  template <class T>
  static T* GetBean() {
    return FindBean<T>();
  }
  static std::map<std::string, BeanEntry>& DataDictionary() { return BeanRegistry(); }

  // The full save: writes "BeanPlayerInfo", "BeanSystemInfo", "BeanSolider", "BeanShop" and the chapter record in
  // this order, runs the FullSave writers and commits the store once. A failed commit throws PrefsError and leaves
  // the writes pending for the next save; a store held by another process defers it (Prefs::save).
  void Save();

  std::unique_ptr<::BeanPlayerInfo> BeanPlayerInfo;
  std::unique_ptr<::BeanSystemInfo> BeanSystemInfo;
  std::unique_ptr<::BeanChapter> BeanChapter;
  std::unique_ptr<::BeanSolider> BeanSolider;
  std::unique_ptr<::BeanShop> BeanShop;
};
