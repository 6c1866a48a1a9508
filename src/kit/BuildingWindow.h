// The base of the building windows: opening arguments are integers read by position (building group, task type,
// target row ...), prices follow the balance while the window is shown (its Refresh on each gold or honor change),
// and the pointing finger of a main task sits on the row the task names.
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

  // Heard only while shown: prices and requirements are redrawn against the balance.
  void OnDataModifyNotify(ChangeNotifys kind) override {
    if (RefreshesOn(kind)) this->Refresh();
  }
  // The currencies the window shows; a window that prices in gems adds them.
  virtual bool RefreshesOn(ChangeNotifys kind) const {
    return kind == ChangeNotifys::GoldChange || kind == ChangeNotifys::HonorChange;
  }

 public:
  // For windows written before Refresh(): their redraw, until they override Refresh() itself.
  void Refresh() override { RefreshItems(); }

 protected:
  virtual void RefreshItems() {}
};
