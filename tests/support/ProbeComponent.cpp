/*
 * Funnels the engine's hooks through one helper that counts the call, logs it if selected, then
 * runs the test's extra work. Lines go to the vector bound by the latest ProbeLog.
 */
#include "tests/support/ProbeComponent.h"

#include <utility>

#include "engine/kernel/GameObject.h"

namespace {
std::vector<std::string>* g_lines = nullptr;
}  // namespace

// Keeps the outer binding so logs can nest; they must end in reverse order, or a stale pointer is
// restored.
ProbeLog::ProbeLog(std::vector<std::string>& lines) : previous_(std::exchange(g_lines, &lines)) {}
ProbeLog::~ProbeLog() { g_lines = previous_; }

void ProbeLog::write(std::string line) {
  if (g_lines) g_lines->push_back(std::move(line));
}

void ProbeComponent::note(const std::string& what) const { ProbeLog::write(gameObject()->name() + "." + what); }

void ProbeComponent::hook(unsigned which, const char* name, int& count,
                          const std::function<void(ProbeComponent&)>* extra) {
  // Counting and logging come first, so atUpdate sees updates == 1 on the first update and its own
  // lines follow "update".
  ++count;
  if (recorded_ & which) note(name);
  if (extra && *extra) (*extra)(*this);
}

void ProbeComponent::onCreated() { hook(Created, "created", created, &atCreated); }
void ProbeComponent::onEnabled() { hook(Enabled, "enabled", enabled, nullptr); }
void ProbeComponent::onStarted() { hook(Started, "started", started, &atStarted); }
void ProbeComponent::onFixedUpdate() { hook(FixedUpdate, "fixed", fixedUpdates, nullptr); }
void ProbeComponent::onUpdate() { hook(Update, "update", updates, &atUpdate); }
void ProbeComponent::onLateUpdate() { hook(LateUpdate, "late", lateUpdates, nullptr); }
void ProbeComponent::onDisabled() { hook(Disabled, "disabled", disabled, nullptr); }
void ProbeComponent::onDestroyed() { hook(Destroyed, "destroyed", destroyed, &atDestroyed); }
