// The HUD of fight mode, in place of the main HUD while the player is on the battlefield: a dispatch button per
// soldier type, the dispatches left of the rally building's quota, and the way home. The quota used up, or a
// leave after a dispatch, starts a cooldown of the rally level's length, second by second.
#pragma once

#include <string_view>
#include <vector>

#include "battle/RallyWindow.h"
#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class BattleMenu : public engine::Component {
 public:
  static inline BattleMenu* Instance = nullptr;
  // The object the battle menu stands in for while shown.
  static constexpr std::string_view MainHud = "MenuPanel";

  struct Path {
    static constexpr std::string_view GoHome = "GoHome", HasNumber = "Bar/HasNumber", HasNumberTxt = "Bar/HasNumberTxt",
                                      SoliderContent = "SoliderContent";
  };
  static const std::vector<Layout::Entry<BattleMenu>>& Table();
  static std::string RowPath(int group);
  // The menu under the UI root, hidden until the fight.
  static BattleMenu* Build(engine::GameObject& uiRoot);

  engine::Handle<ButtonEx> GoHome;
  engine::Handle<engine::Image> HasNumber;
  engine::Handle<engine::Text> HasNumberTxt;
  engine::Handle<engine::GameObject> SoliderContent;
  int BuildGroup = 10;
  int HasSoliderConst = 0, HasSolider = 0, CDTimeConst = 0, CDTime = 0;
  bool CanFight = true;
  std::vector<engine::Handle<SoliderItem>> Soliders;

  bool IsCooling() const { return _isCd; }
  void ShowOrHolden(bool show);
  // Uses one dispatch; whether dispatching is still allowed.
  bool ReSetData();
  void SetCdState();
  // One second of the cooldown.
  void EnterCdTimer();
  void OnGoHome();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onEnabled() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

 private:
  // Each time the menu's object becomes active after its start: the quota anew, and the rows by the cooldown.
  void OnShownAgain();
  void ReadQuota();
  void ShowLeft();
  void SetAllMarks(bool canClick);
  void StartCooldown();
  bool _isCd = false;
  bool _started = false;
};
