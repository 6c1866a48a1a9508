// The academy process of FacilityFixture for the management and gallery rules: tables a test may edit into a
// small fixture of its own, and the analytics lines of one method.
#pragma once

#include <string>
#include <vector>

#include "data/economy/DatasManager.h"
#include "tests/academy/FacilityFixture.h"

class ManagementFixture : public facility_fixture::FacilityFixture {
 protected:
  // The loaded table, to be shaped by the test.
  template <class T>
  static T& Edit() {
    return const_cast<T&>(*DatasManager::GetUserData<T>());
  }
  std::vector<std::string> Lines(const std::string& method) const {
    std::vector<std::string> out;
    for (const auto& c : host.calls(method)) out.push_back(Tail(c, 3));
    return out;
  }
  // Saves as the game does and starts a new process on the store.
  void SaveAndRestart() {
    manager->SaveBeanEntity();
    Restart();
  }
};
