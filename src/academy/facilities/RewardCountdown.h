// The wall-clock countdown the magic tree and the mystery carriage share: the next-ready time is kept as date-time
// ticks in decimal text under the facility's key, the countdown is refreshed on the build manager's heartbeat, and
// the ready view shows once that time has come. A restart re-derives the state from the stored time alone.
#pragma once

#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Routine.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"
#include "engine/values/DateTime.h"

class RewardCountdown : public engine::Component, public engine::TapHandler {
 public:
  engine::Handle<engine::GameObject> viewTimer;    // the countdown view
  engine::Handle<engine::GameObject> viewRewarde;  // the ready view with its collect control
  engine::Handle<engine::Text> timer;              // the countdown text

  bool CanGetRewarde() const { return _canGetRewarde; }
  engine::DateTime DtGetRewarde() const { return _dtGetRewarde; }
  engine::TimeSpan Span() const { return _span; }
  // One heartbeat: the countdown text, and the ready view once the time has come.
  void Refresh();
  // "mm:ss", or "hh:mm:ss" with `withHours` or from an hour on, with "<d>d " before it from a day on: a long wait
  // never reads as a short one.
  static std::string FormatCountdown(engine::TimeSpan span, bool withHours);

 protected:
  virtual const char* Key() const = 0;
  virtual int IntervalMinutes() const = 0;
  virtual std::string CountdownText(engine::TimeSpan span) const = 0;
  virtual void ReadStartValues() {}
  virtual void OnReady() {}

  void onStarted() override;
  void onDestroyed() override;

  // The common part of a collection: the countdown starts again for one interval from now.
  void Restart();
  // The next-ready ticks under the key, saved at once; with fullSave the records too, so that a reward just taken
  // and the time it was taken land together. Nothing before the stored time was read.
  void StoreNextReady(bool fullSave);

  engine::DateTime _dtGetRewarde{};
  engine::TimeSpan _span{};
  bool _canGetRewarde = false;

 private:
  bool _loaded = false;
  engine::Routine Start();
  void WriteCountdown();
};
