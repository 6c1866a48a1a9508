// The academy built from the shipped layout with every room kind registered, as the game scene builds it.
#pragma once

#include "academy/scene/AcademyKinds.h"
#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierServices.h"
#include "engine/ui/Ui.h"
#include "tests/academy/AcademyFixture.h"

namespace wiretests {

class WireFixture : public AcademyFixture {
 protected:
  WireFixture() {
    SoldierServices::InstallRooms(nullptr);
    AcademyKinds::Register();
  }
  ~WireFixture() override {
    AcademyScene::ClearKinds();
    SoldierServices::InstallRooms(nullptr);
  }

  engine::GameObject* BuildAcademy() {
    auto* ui = engine::GameObject::create("UIManager");
    engine::RectTransform::create("Canvas", ui);
    {
      engine::BuildScope scope;
      AcademyScene::Build(*ui);
    }
    return engine::GameObject::findGlobal("Academy");
  }

  template <class Room>
  static Room* RoomOf(int group) {
    return BuildMgr::Instance ? dynamic_cast<Room*>(BuildMgr::Instance->GetBuild(group)) : nullptr;
  }
};

}  // namespace wiretests
