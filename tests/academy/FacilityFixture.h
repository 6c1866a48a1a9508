// The academy process of AcademyFixture plus what the timed facilities use beyond it: recording fakes of the
// windows opened with a completion action, the desks' customer rates, the payment label and the texts, a build
// manager for the one-second heartbeat, and view objects to hand to a facility.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "academy/scene/FacilityServices.h"
#include "engine/kernel/Log.h"
#include "engine/ui/Ui.h"
#include "tests/academy/AcademyFixture.h"
#include "tests/support/HostCallTail.h"

namespace facility_fixture {

struct FakeActionWindows : IFacilityWindows {
  std::vector<std::string> opened;
  std::function<void()> action;  // of the latest opening
  void ShowWindow(std::string_view window, std::function<void()> a) override {
    opened.emplace_back(window);
    action = std::move(a);
  }
};

struct FakeDeskRatios : IDeskRatios {
  double registration = 0, dressing = 0;
  double RegistrationRatio() const override { return registration; }
  double DressingRoomRatio() const override { return dressing; }
};

struct Payment {
  double amount;
  engine::Vec3 position;
  bool isShowGold;
};
struct FakePayment : IPaymentEffect {
  std::vector<Payment> shown;
  void ShowPayment(double amount, engine::Vec3 position, bool isShowGold) override {
    shown.push_back({amount, position, isShowGold});
  }
};

struct FakeTexts : ITextService {
  std::string GetLanguage(std::string_view key, int) override {
    return key == "key_notenoughtitme" ? "Back in {0}" : std::string(key);
  }
};

class FacilityFixture : public AcademyFixture {
 protected:
  FacilityFixture() {
    FacilityServices::InstallWindows(&actionWindows);
    FacilityServices::InstallDeskRatios(&ratios);
    FacilityServices::InstallPaymentEffect(&payments);
    GameServices::InstallTexts(&texts);
  }
  ~FacilityFixture() override {
    runtime.reset();
    FacilityServices::InstallWindows(nullptr);
    FacilityServices::InstallDeskRatios(nullptr);
    FacilityServices::InstallPaymentEffect(nullptr);
    GameServices::InstallTexts(nullptr);
  }

  // The build manager whose heartbeat the tree and the carriage count on.
  BuildMgr* MakeBuildMgr() { return engine::GameObject::create("BuildMgr")->addComponent<BuildMgr>(); }

  static engine::GameObject* View(const char* name, bool active) {
    auto* obj = engine::GameObject::create(name);
    obj->setActive(active);
    return obj;
  }
  static engine::Text* Label(const char* name) {
    return engine::GameObject::create(name)->addComponent<engine::Text>();
  }

  FakeActionWindows actionWindows;
  FakeDeskRatios ratios;
  FakePayment payments;
  FakeTexts texts;
};

}  // namespace facility_fixture
