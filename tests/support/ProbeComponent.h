// A test component that writes "<object>.<hook>" to the bound probe log for each hook it is told to record,
// counts every hook it runs, and can be given extra work at created, started, update and destroyed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/Component.h"

// Points the probes at `lines` while it lives; without one, probes only count.
class ProbeLog {
 public:
  explicit ProbeLog(std::vector<std::string>& lines);
  ~ProbeLog();
  ProbeLog(const ProbeLog&) = delete;
  ProbeLog& operator=(const ProbeLog&) = delete;

  // Appends to the bound lines, if any.
  static void write(std::string line);

 private:
  std::vector<std::string>* previous_;
};

class ProbeComponent : public engine::Component {
 public:
  enum Hooks : unsigned {
    Created = 1u << 0,
    Enabled = 1u << 1,
    Started = 1u << 2,
    FixedUpdate = 1u << 3,
    Update = 1u << 4,
    LateUpdate = 1u << 5,
    Disabled = 1u << 6,
    Destroyed = 1u << 7,
    AllHooks = (1u << 8) - 1,
  };

  explicit ProbeComponent(unsigned recorded = AllHooks) : recorded_(recorded) {}

  std::function<void(ProbeComponent&)> atCreated, atStarted, atUpdate, atDestroyed;
  int created = 0, enabled = 0, started = 0, fixedUpdates = 0, updates = 0, lateUpdates = 0, disabled = 0,
      destroyed = 0;

 protected:
  // Writes "<object>.<what>" whatever the recorded hooks.
  void note(const std::string& what) const;

  void onCreated() override;
  void onEnabled() override;
  void onStarted() override;
  void onFixedUpdate() override;
  void onUpdate() override;
  void onLateUpdate() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  void hook(unsigned which, const char* name, int& count, const std::function<void(ProbeComponent&)>* extra);

  unsigned recorded_;
};
