/*
 * Fills new-game settings from the device and announces changes of language, music and sound. Each
 * setter stores the value before announcing it, so a handler that reads it back gets the new one;
 * writing to the preference store is left to Save or Write.
 */
#include "data/records/BeanSystemInfo.h"

#include "engine/presentation/Device.h"

BeanSystemInfo::BeanSystemInfo() : SystemInfo(LoadAttribute<SystemInfoAttr>(Key)) { RegisterSelf(); }

void BeanSystemInfo::InitAttribute(SystemInfoAttr& attr) {
  attr.Language = engine::Device::systemLanguage();
  attr.IsOpenMusic = true;
  attr.IsOpenSound = true;
  attr.IsRestore = false;
  attr.Version = engine::Device::appVersion();
}

void BeanSystemInfo::SetLanguage(SystemLanguage v) {
  SystemInfo.Language = v;
  ChangeNotify::OnLanguageModify(v);
}

void BeanSystemInfo::SetIsOpenMusic(bool v) {
  SystemInfo.IsOpenMusic = v;
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::MusicChange);
}

void BeanSystemInfo::SetIsOpenSound(bool v) {
  SystemInfo.IsOpenSound = v;
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::SoundChange);
}
