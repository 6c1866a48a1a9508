// The chapter map: one card per chapter with its name, description and honor progress; a locked chapter with
// enough honor offers its unlock, an unlocked one other than the current is entered by a tap on its card. The
// rules are ChapterMap's (UnlockChapter, EnterChapter).
#pragma once

#include <string>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class SceneChangeWindow;

class SceneChangeItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view SelfBtn = "SelfBtn", UnlockBtn = "UnlockBtn", NeedHonor = "NeedHonorBg/NeedHonor",
                                      TagGo = "TagGo", DescBg = "DescBg", NeedHonorBg = "NeedHonorBg",
                                      TitleGo = "TitleGo";
  };
  static const std::vector<Layout::Entry<SceneChangeItem>>& Table();

  int GroupID = 0, Index = 0;
  bool CanEnterScene = false;
  engine::Handle<ButtonEx> SelfBtn, UnlockBtn;
  engine::Handle<engine::Image> SelfImg;
  engine::Handle<engine::Text> Title, Desc, NeedHonor;
  engine::Handle<engine::GameObject> TitleGo, TagGo, DescBg, NeedHonorBg;

  // The map the card sits in.
  engine::Handle<SceneChangeWindow> Owner;
  void SetData(int idx, int groupID);
  void OnSelectItem();
  void OnUnlockClick();
};

class SceneChangeWindow : public BaseWindow<SceneChangeWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Content = "Panel/Content";
  };
  static const std::vector<Layout::Entry<SceneChangeWindow>>& Table();
  static std::string CardPath(int chapter);

  engine::Handle<ButtonEx> Close;
  engine::Handle<engine::GameObject> Content;
  std::vector<engine::Handle<SceneChangeItem>> SceneChangeItems;

  // Every card from the table and the player's state.
  void Refresh() override;
  // Closes the description bubble of every card but the one at idx.
  void RefreshItem(int idx);

  static SceneChangeWindow* Build(engine::GameObject& windowLists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnDataModifyNotify(ChangeNotifys) override {}
};
