// The settings record (key "BeanSystemInfo"): language, music and sound switches, the restore flag.
#pragma once

#include <string>

#include "data/economy/ChangeNotify.h"
#include "data/records/Beans.h"

struct SystemInfoAttr : IAttr {
  SystemLanguage Language = 0;  // stored as its integer value
  bool IsOpenMusic = false;
  bool IsOpenSound = false;
  bool IsRestore = false;  // purchases were restored once
  std::string Version;     // application version when the record was created; not read
  JSON_FIELDS(Language, IsOpenMusic, IsOpenSound, IsRestore, Version)
};

class BeanSystemInfo : public Beans<BeanSystemInfo> {
 public:
  static constexpr const char* ClassName = "BeanSystemInfo";
  static constexpr const char* Key = "BeanSystemInfo";

  BeanSystemInfo();

  void InitAttribute(SystemInfoAttr& attr);
  void Save() { SaveAttribute(Key, SystemInfo); }
  // The record into the store without a flush (the full save commits once).
  void Write() { WriteAttribute(Key, SystemInfo); }

  SystemLanguage Language() const { return SystemInfo.Language; }
  // Store, then announce the new language.
  void SetLanguage(SystemLanguage v);
  bool IsOpenMusic() const { return SystemInfo.IsOpenMusic; }
  void SetIsOpenMusic(bool v);  // store, then MusicChange
  bool IsOpenSound() const { return SystemInfo.IsOpenSound; }
  void SetIsOpenSound(bool v);  // store, then SoundChange
  bool IsRestore() const { return SystemInfo.IsRestore; }
  void SetIsRestore(bool v) { SystemInfo.IsRestore = v; }

  SystemInfoAttr SystemInfo;
};
