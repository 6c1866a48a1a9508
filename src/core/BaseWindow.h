// One live instance per window class: `TrainingRoomWindow::Instance->ShowWindow({5})`.
#pragma once

#include "Window.h"

// Keeps a pointer per window class to its current object, set on creation and again on start. It
// is cleared only if it still points to the object going away, so a newer instance keeps its
// place.
template <class T>
class BaseWindow : public Window {
 public:
  static inline T* Instance = nullptr;

  ~BaseWindow() override {
    if (Instance == static_cast<T*>(this)) Instance = nullptr;
  }

 protected:
  BaseWindow() = default;

  void onCreated() override { Instance = static_cast<T*>(this); }
  void onStarted() override {
    Instance = static_cast<T*>(this);
    // Finds the shields and panel, so a subclass overriding onStarted has to call this version.
    Window::onStarted();
  }
  void onDestroyed() override {
    if (Instance == static_cast<T*>(this)) Instance = nullptr;
  }
};
