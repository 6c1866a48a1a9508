// The runtime's own nodes: composites, decorators, waiting, events and logging.
#pragma once

#include <string>
#include <vector>

#include "engine/ai/Task.h"

namespace engine {
namespace nodes {

// Children in order until one fails.
class Sequence : public Composite {
 public:
  void onStart() override { index_ = 0; }
  TaskStatus onUpdate() override;

 protected:
  Task* runningChild() const override { return index_ < children().size() ? children()[index_] : nullptr; }

 private:
  std::size_t index_ = 0;
};

// Children in order until one succeeds.
class Selector : public Composite {
 public:
  void onStart() override { index_ = 0; }
  TaskStatus onUpdate() override;

 protected:
  Task* runningChild() const override { return index_ < children().size() ? children()[index_] : nullptr; }

 private:
  std::size_t index_ = 0;
};

// Every child each tick; fails when one fails (the others are cut off), succeeds when all have succeeded.
class Parallel : public Composite {
 public:
  void onStart() override { done_.assign(children().size(), false); }
  TaskStatus onUpdate() override;

 private:
  std::vector<bool> done_;
};

class Inverter : public Decorator {
 public:
  TaskStatus onUpdate() override;

 protected:
  Task* runningChild() const override { return &child(); }
};

// Runs its child `count` times (0: for ever); a new run of the child begins at the next tick.
class Repeater : public Decorator {
 public:
  void onStart() override { runs_ = 0; }
  TaskStatus onUpdate() override;
  Shared<int> count = 0;
  bool endOnFailure = false;

 protected:
  Task* runningChild() const override { return &child(); }

 private:
  int runs_ = 0;
};

// Runs its child again, from the next tick, until it succeeds.
class UntilSuccess : public Decorator {
 public:
  TaskStatus onUpdate() override;

 protected:
  Task* runningChild() const override { return &child(); }
};

// Succeeds whatever its child returns, once the child has finished.
class ReturnSuccess : public Decorator {
 public:
  TaskStatus onUpdate() override;

 protected:
  Task* runningChild() const override { return &child(); }
};

// Succeeds on the first tick at or after `waitTime` seconds (game time) from its start; time while the
// tree is paused does not count. The tree sleeps until then.
class Wait : public Task {
 public:
  void onStart() override;
  TaskStatus onUpdate() override;
  void onPause(bool paused) override;
  Shared<float> waitTime = 1.0f;

 private:
  double start_ = 0;
  double duration_ = 0;
  double pausedAt_ = -1;
};

// Waits for an event sent to its tree while it runs; an event sent before it started is not seen. The tree
// sleeps until the event.
class HasReceivedEvent : public Task {
 public:
  void onStart() override;
  TaskStatus onUpdate() override;
  void onEnd() override;
  Shared<std::string> eventName;

 private:
  bool received_ = false;
  std::string registered_;
};

// Writes an info line (or an error line) and succeeds.
class LogTask : public Task {
 public:
  void onStart() override;
  Shared<std::string> text;
  bool logError = false;
};

}  // namespace nodes

// Registers the classes above under their tree-file names; called before any tree is parsed.
void registerBuiltinTasks();

}  // namespace engine
