// One live instance per window class: `TrainingRoomWindow::Instance->ShowWindow({5})`.
#pragma once

#include "core/windows/Window.h"

template <class T>
class BaseWindow : public Window {
 public:
  static inline T* Instance = nullptr;

  // Compared by this base's address: in the destructor the T part is already gone.
  ~BaseWindow() override { ClearIfMine(); }

 protected:
  BaseWindow() = default;

  void onCreated() override { SetInstance(); }
  void onStarted() override {
    SetInstance();
    Window::onStarted();
  }
  void onDestroyed() override { ClearIfMine(); }

 private:
  static inline const BaseWindow* instanceBase_ = nullptr;

  void SetInstance() {
    Instance = static_cast<T*>(this);
    instanceBase_ = this;
  }
  void ClearIfMine() {
    if (instanceBase_ != this) return;
    Instance = nullptr;
    instanceBase_ = nullptr;
  }
};
