// Reveals the HUD icon by icon as the tutorial teaches it: before the first guide step is done, a start hides
// every managed icon whose preference flag is not 1; each reveal shows its icon and stores its flag at once. Also
// slides the settings button aside while popup windows are open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/services/HudServices.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class MenuIconManager : public engine::Component, public IMenuIconManager {
 public:
  static inline MenuIconManager* Instance = nullptr;
  static constexpr float SettingOutX = 170;

  std::vector<engine::Handle<engine::GameObject>> MenuIcons;
  engine::Handle<engine::GameObject> btDoubleIncome, btNewbiePack, btSignIn;
  engine::Handle<engine::RectTransform> btSetting;

  ~MenuIconManager() override;

  // The flag key of a managed icon by its object name; empty for a name the manager does not know.
  static std::string_view FlagOf(std::string_view iconName);

  void HideAllMenuIcon();
  void ShowTopResMenu() override { ShowByName("FirstMenu"); }
  void ShowTaskIcon() override { ShowByName("TaskBtn"); }
  void ShowSoliderIcon() override { ShowByName("TuJianBtn"); }
  void ShowRuneIcon() override { ShowByName("FuWenBtn"); }
  void ShowExpandAdIcon() { ShowByName("ExpandAd"); }
  void ShowCoinAdIcon() { ShowByName("RewardCoinAd"); }
  void ShowSpeedAdIcon() { ShowByName("SpeedAd"); }
  void ShowIcons() override;
  void ShowDoubleIncomeIcon() override { ShowField(btDoubleIncome, "ShowDoubleIncomeIcon"); }
  void ShowNewbiePack() override { ShowField(btNewbiePack, "ShowNewbiePack"); }
  void ShowSignIn() override { ShowField(btSignIn, "ShowSignIn"); }

  // IMenuIconManager
  bool Exists() const override { return Instance != nullptr; }
  void HideSettingButton() override;
  void ShowSettingButton() override;

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  void ShowByName(std::string_view name);
  void ShowField(engine::Handle<engine::GameObject>& field, const char* flag);
  void Uninstall();
};
