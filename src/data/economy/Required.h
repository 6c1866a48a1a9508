// A table or save record that must be loaded: DatasManager::GetUserData<T>() or std::logic_error naming `what`.
#pragma once

#include <stdexcept>
#include <string>

#include "data/economy/DatasManager.h"

template <class T>
auto& RequiredData(const char* what) {
  auto* p = DatasManager::GetUserData<T>();
  if (!p) throw std::logic_error(std::string(what) + " is not loaded");
  return *p;
}
