// The mystery carriage's lucky draw: three rewards face down in a shuffled order; one pick reveals them all with
// the pick marked, then the player takes the pick, or all three for a watched advert. Only taking calls the
// carriage back (it restarts its timer); closing empty-handed keeps it ready.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "data/tables/DataCarriage.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class MySteryStoreWindow : public BaseWindow<MySteryStoreWindow> {
 public:
  static constexpr int Chests = 3;
  static constexpr float RiseHeight = 100;
  static constexpr double RiseSeconds = 0.3, CloseAfterAdvert = 0.8;
  struct Path {
    static constexpr std::string_view btClose = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      Chests = "Panel/Chests", SelectedGo = "Panel/SelectedGo", uiMask = "Panel/uiMask",
                                      Confirm = "Panel/Buttons/Confirm", WatchAd = "Panel/Buttons/WatchAd";
  };
  // A chest's nodes: its button, its moving part, the reward's icon and amount, the pick's marker.
  static std::string ChestPath(int i);
  static std::string ChestPart(int i, std::string_view part);  // "Image", "Image/Icon", "Image/Number", ...
  static const std::vector<Layout::Entry<MySteryStoreWindow>>& Table();
  static MySteryStoreWindow* Build(engine::GameObject& windowLists);

  std::vector<CarriageRewardStruct> CarriageRewardStructs;  // this opening's, shuffled
  int SelectIdx = 0;
  bool Revealed = false;  // a chest was picked: every reward is face up
  bool Taken = false;     // the pick or all of them were paid
  engine::Handle<ButtonEx> btClose, Confirm, WatchAd;
  engine::Handle<engine::GameObject> SelectedGo, uiMask, ChestsRoot;

  // A pick; refused (false, nothing changes) once the rewards are face up or taken.
  bool OnSelectClick(int k);
  void OnConfirm();
  void OnWatchAd();
  void OnComplete(const std::string& result);
  void Refresh();

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void WindowHided() override;
  void OnDataModifyNotify(ChangeNotifys) override {}
  const engine::MethodTable* methodTable() const override;

 private:
  void Take();  // the carriage's callback
  engine::GameObject* Part(int i, std::string_view part) const;
  std::vector<engine::Vec2> savePos_;
};
