// The recruitment office: every 5 s it compares its recruiting rate with the customers per minute of the dressing
// room and the registration desk and shows its warning while recruiting is the slower; a tap opens the recruitment
// tab of the general-information window.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Input.h"

class BeanChapter;
class DataPublicity;

class RecruitMgr : public engine::Component, public engine::TapHandler {
 public:
  static constexpr int PublicityGroup = 4;
  static constexpr double FirstCheckSeconds = 0.2;
  static constexpr double CheckSeconds = 5;

  engine::Handle<engine::GameObject> skeletonMark;  // the warning over the office

  void CheckRecruit();
  void onTap() override;

 protected:
  void onCreated() override;
  void onStarted() override;
  const engine::MethodTable* methodTable() const override;

 private:
  BeanChapter* _beanChapter = nullptr;
  const DataPublicity* _dataPublicity = nullptr;
};
