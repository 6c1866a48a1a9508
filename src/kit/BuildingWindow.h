// The base of the building windows: opening arguments are integers read by position (building group, task type,
// target row ...), prices follow the balance while the window is shown, and the pointing finger of a main task
// sits on the row the task names.
#pragma once

#include <string>
#include <vector>

#include "core/windows/BaseWindow.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Handle.h"

namespace TaskFinger {
// Shows the finger of row n (1-based) and hides the others; n of 0 or less hides them all.
void ShowRow(const std::vector<engine::Handle<engine::GameObject>>& fingers, int n);
void HideAll(const std::vector<engine::Handle<engine::GameObject>>& fingers);
}  // namespace TaskFinger

// Every argument must read as a 32-bit integer; anything else is refused with its position.
bool BuildingWindowArgs(const WindowArgs& args, std::string& why);

template <class T>
class BuildingWindow : public BaseWindow<T> {
 protected:
  bool AcceptArgs(const WindowArgs& args, std::string& why) const override { return BuildingWindowArgs(args, why); }

  // Prices and requirements are redrawn against the balance on every gold or honor change while shown.
  void OnDataModifyNotify(ChangeNotifys kind) override {
    if (!this->IsWindowShowed) return;
    if (kind == ChangeNotifys::GoldChange || kind == ChangeNotifys::HonorChange) RefreshItems();
  }
  virtual void RefreshItems() {}
};
