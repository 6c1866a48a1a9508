#include "engine/presentation/AnimationState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/Log.h"

namespace {

using engine::AnimationState;

engine::SkeletonData fighter() {
  engine::SkeletonData d;
  d.animations["atk"].length = 0.6;
  d.animations["atk"].events.push_back({"gongji", 0.3, 0, 0, ""});
  d.animations["idle"].length = 1.0;
  d.animations["spin"].length = 0.5;
  d.animations["spin"].events.push_back({"tick", 0.0, 0, 0, ""});
  return d;
}

struct Recorder {
  std::vector<std::string> log;
  int frame = 0;
  void attach(AnimationState& s) {
    s.listener.start = [this](const engine::TrackEntry& e) { add("start " + e.animation); };
    s.listener.complete = [this](const engine::TrackEntry& e) { add("complete " + e.animation); };
    s.listener.end = [this](const engine::TrackEntry& e) { add("end " + e.animation); };
    s.listener.event = [this](const engine::TrackEntry&, const engine::AnimationEventData& ev) { add(ev.name); };
  }
  void add(const std::string& what) { log.push_back(std::to_string(frame) + " " + what); }
};

// The same play on two recorded states: `quick` is updated as it comes, `full` the reference way a test picks.
struct Twins {
  AnimationState quick, full;
  Recorder rq, rf;
  Twins(const engine::SkeletonData* data, const std::function<void(AnimationState&)>& play) : quick(data), full(data) {
    rq.attach(quick);
    rf.attach(full);
    play(quick);
    play(full);
  }
};

TEST(AnimationState, OneShotThenQueuedLoopFiresEventsAndCompletionsOnTime) {
  struct Case {
    double timeScale;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {1.0,
       {"1 start atk", "18 gongji", "36 complete atk", "36 end atk", "36 start idle", "96 complete idle",
        "156 complete idle"}},
      {2.0,  // twice as fast: every time halves
       {"1 start atk", "9 gongji", "18 complete atk", "18 end atk", "18 start idle", "48 complete idle",
        "78 complete idle", "108 complete idle", "138 complete idle"}},
  };
  auto data = fighter();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeScale);
    AnimationState state(&data);
    Recorder rec;
    rec.attach(state);
    state.setAnimation(0, "atk", false);
    state.addAnimation(0, "idle", true, 0);
    for (rec.frame = 1; rec.frame <= 160; ++rec.frame) state.update(c.timeScale / 60);
    EXPECT_EQ(rec.log, c.expected);
    EXPECT_EQ(state.currentName(0), "idle");
  }
}

TEST(AnimationState, QueuingAfterALoopWaitsForTheLoopInProgressToEnd) {
  auto data = fighter();
  AnimationState state(&data);
  Recorder rec;
  rec.attach(state);
  state.setAnimation(0, "idle", true);
  for (rec.frame = 1; rec.frame <= 90; ++rec.frame) state.update(1.0 / 60);  // 1.5 s: in the second loop
  state.addAnimation(0, "atk", false, 0);
  for (; rec.frame <= 130; ++rec.frame) state.update(1.0 / 60);
  EXPECT_EQ(state.currentName(0), "atk");
  // The switch happens at 2.0 s (frame 120), not at once.
  EXPECT_NE(std::find(rec.log.begin(), rec.log.end(), "120 start atk"), rec.log.end());
}

TEST(AnimationState, EventsAtTimeZeroFireEveryLoopAndLargeStepsMissNone) {
  auto data = fighter();
  AnimationState state(&data);
  int ticks = 0, completes = 0;
  state.listener.event = [&](const engine::TrackEntry&, const engine::AnimationEventData&) { ++ticks; };
  state.listener.complete = [&](const engine::TrackEntry&) { ++completes; };
  state.setAnimation(0, "spin", true);
  state.update(1.2);  // one big step over two loop ends
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(ticks, 3);  // at 0, 0.5 and 1.0
}

TEST(AnimationState, SettingAgainRestartsAndDropsTheQueue) {
  auto data = fighter();
  AnimationState state(&data);
  state.setAnimation(0, "atk", false);
  state.addAnimation(0, "idle", true, 0);
  state.update(0.5);
  state.setAnimation(0, "atk", false);
  EXPECT_FALSE(state.hasQueued(0));
  EXPECT_DOUBLE_EQ(state.current(0)->trackTime, 0);
  state.update(1.0);
  EXPECT_EQ(state.currentName(0), "atk");  // holds its last pose, nothing queued
}

TEST(AnimationState, EntriesSetOneAfterAnotherEachPlayTheirOwnClip) {
  // Set in turn, as a body goes between walking and standing: every new entry starts afresh with its own clip's
  // length and events, an unknown name warns each time, and an entry the caller still holds is left as it was.
  auto data = fighter();
  AnimationState state(&data, "soldier");
  engine::Log::Capture log;
  std::vector<std::string> events;
  state.listener.event = [&](const engine::TrackEntry& e, const engine::AnimationEventData& ev) {
    events.push_back(e.animation + " " + ev.name);
  };
  struct Step {
    const char* name;
    bool loop;
    double duration;
  };
  const Step steps[] = {{"idle", true, 1.0}, {"atk", false, 0.6}, {"idle", true, 1.0}, {"nope", true, 0},
                        {"nope", false, 0},  {"atk", true, 0.6},  {"spin", true, 0.5}, {"atk", false, 0.6}};
  std::shared_ptr<const engine::TrackEntry> held;
  for (const auto& st : steps) {
    SCOPED_TRACE(st.name);
    auto e = state.setAnimation(0, st.name, st.loop);
    if (std::string(st.name) == "spin") held = e;
    EXPECT_EQ(e->animation, st.name);
    EXPECT_EQ(e->loop, st.loop);
    EXPECT_DOUBLE_EQ(e->duration, st.duration);
    EXPECT_DOUBLE_EQ(e->trackTime, 0);
    EXPECT_EQ(e->completions, 0);
    EXPECT_FALSE(e->started);
    e.reset();
    state.update(0.35);
    EXPECT_TRUE(state.current(0)->started);
    EXPECT_DOUBLE_EQ(state.current(0)->trackTime, 0.35);
  }
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 2u);
  EXPECT_EQ(events, (std::vector<std::string>{"atk gongji", "atk gongji", "spin tick", "atk gongji"}));
  ASSERT_TRUE(held);
  EXPECT_EQ(held->animation, "spin");
  EXPECT_DOUBLE_EQ(held->trackTime, 0.35);
}

TEST(AnimationState, UnknownAnimationWarnsAndCompletesAtOnce) {
  auto data = fighter();
  AnimationState state(&data, "soldier");
  engine::Log::Capture log;
  int completes = 0;
  state.listener.complete = [&](const engine::TrackEntry& e) { completes += e.animation == "nope"; };
  state.setAnimation(0, "nope", true);
  state.addAnimation(0, "idle", true, 0);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "nope"));
  state.update(1.0 / 60);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(state.currentName(0), "idle");
  state.update(5);
  EXPECT_EQ(completes, 1);
}

TEST(AnimationState, AListenerMayReplaceTheAnimationFromItsCallback) {
  auto data = fighter();
  AnimationState state(&data);
  int events = 0;
  state.listener.complete = [&](const engine::TrackEntry& e) {
    if (e.animation == "atk") state.setAnimation(0, "spin", false);
  };
  state.listener.event = [&](const engine::TrackEntry&, const engine::AnimationEventData&) { ++events; };
  state.setAnimation(0, "atk", false);
  state.update(0.7);
  EXPECT_EQ(state.currentName(0), "spin");
  EXPECT_EQ(events, 1);  // gongji; spin's own events wait for its first update
  state.update(0.01);
  EXPECT_EQ(events, 2);
}

TEST(AnimationState, DelayedFirstEntryOnAnEmptyTrackAndSeparateTracks) {
  auto data = fighter();
  AnimationState state(&data);
  state.addAnimation(1, "idle", true, 0.5);
  state.setAnimation(0, "atk", false);
  state.update(0.4);
  EXPECT_EQ(state.currentName(1), "");
  state.update(0.2);
  EXPECT_EQ(state.currentName(1), "idle");
  EXPECT_NEAR(state.current(1)->trackTime, 0.1, 1e-9);
  EXPECT_EQ(state.currentName(0), "atk");
  state.clearTrack(1);
  EXPECT_EQ(state.current(1), nullptr);
}

TEST(AnimationState, QuietFramesAgreeBitForBitWithTheFullUpdate) {
  // setData with the same data drops what the state kept from the last update, so `full` takes the full path
  // every frame; `quick` skips it where nothing can happen. Listeners, times and counts must agree each frame.
  struct Case {
    const char* name;
    void (*play)(AnimationState&);
    double dt;
  };
  const Case cases[] = {
      {"loop with an event at 0", [](AnimationState& s) { s.setAnimation(0, "spin", true); }, 1.0 / 60},
      {"one-shot, queued loop",
       [](AnimationState& s) {
         s.setAnimation(0, "atk", false);
         s.addAnimation(0, "idle", true, 0);
       },
       1.0 / 60},
      {"holding the last pose", [](AnimationState& s) { s.setAnimation(0, "atk", false); }, 0.7 / 60},
      {"unknown, then queued with a delay",
       [](AnimationState& s) {
         s.setAnimation(0, "nope", true);
         s.addAnimation(0, "atk", true, 0.25);
       },
       1.0 / 60},
      {"delayed first entry", [](AnimationState& s) { s.addAnimation(0, "spin", true, 0.3); }, 1.3 / 60},
      {"large steps", [](AnimationState& s) { s.setAnimation(0, "atk", true); }, 0.29},
  };
  auto data = fighter();
  engine::Log::Capture quiet;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Twins t(&data, c.play);
    auto &quick = t.quick, &full = t.full;
    auto &rq = t.rq, &rf = t.rf;
    for (int frame = 1; frame <= 240; ++frame) {
      rq.frame = rf.frame = frame;
      quick.update(c.dt);
      full.setData(&data);
      full.update(c.dt);
      const engine::TrackEntry* q = quick.current(0);
      const engine::TrackEntry* f = full.current(0);
      ASSERT_EQ(q == nullptr, f == nullptr) << "frame " << frame;
      if (!q) continue;
      ASSERT_EQ(q->animation, f->animation) << "frame " << frame;
      ASSERT_EQ(q->trackTime, f->trackTime) << "frame " << frame;
      ASSERT_EQ(q->completions, f->completions) << "frame " << frame;
    }
    EXPECT_EQ(rq.log, rf.log);
    EXPECT_FALSE(rq.log.empty());
  }
}

TEST(AnimationState, ARunOfQuietUpdatesStopsAtTheFirstThatIsNot) {
  // updateQuiet plays as many of the frames as are quiet, each as update() would; the frame it stops at must
  // be one where something happens.
  auto data = fighter();
  data.animations["walk"].length = 0.8;
  data.animations["walk"].events.push_back({"step", 0.25, 0, 0, ""});
  std::vector<float> dts;
  for (int i = 0; i < 400; ++i) dts.push_back(i % 7 == 3 ? 0.0f : i % 11 == 5 ? 0.2f : float(1.0 / 60));
  const std::function<void(AnimationState&)> plays[] = {
      [](AnimationState& s) { s.setAnimation(0, "walk", true); },
      [](AnimationState& s) {
        s.setAnimation(0, "atk", false);
        s.addAnimation(0, "idle", true, 0);
        s.addAnimation(0, "walk", true, 0.5);
      },
  };
  for (const auto& play : plays) {
    Twins t(&data, play);
    auto &quick = t.quick, &full = t.full;
    auto &rq = t.rq, &rf = t.rf;
    int runs = 0;
    for (std::size_t frame = 0; frame < dts.size();) {
      const std::size_t n = quick.updateQuiet(dts.data() + frame, dts.size() - frame, 1.0);
      const std::size_t logged = rf.log.size();
      for (std::size_t i = 0; i < n; ++i) full.update(double(dts[frame + i]));
      ASSERT_EQ(rf.log.size(), logged) << "a listener called in a quiet run, frame " << frame;
      ASSERT_EQ(quick.current(0)->trackTime, full.current(0)->trackTime) << "frame " << frame;
      frame += n;
      if (frame == dts.size()) break;
      if (n > 0) ++runs;
      rq.frame = rf.frame = int(frame);
      quick.update(double(dts[frame]));
      full.update(double(dts[frame]));
      if (n > 0) {
        EXPECT_GT(rf.log.size(), logged) << "a run stopped at a quiet frame, frame " << frame;
      }
      ++frame;
    }
    EXPECT_EQ(rq.log, rf.log);
    EXPECT_GT(runs, 5);
  }
}

TEST(AnimationState, UnheardCyclesOfALoopWithoutEventsAreQuietToo) {
  // With no complete listener the end of an event-less loop's cycle is a quiet step. Times, counts and the
  // listeners left must agree with the full update every frame, and a listener set mid-run hears every
  // completion from then on.
  struct Case {
    const char* name;
    void (*play)(AnimationState&);
    double (*dt)(int frame);
    bool endless;          // nothing queued: no bound at all until a listener is set
    bool doubles = false;  // times finer than a float's (the frame log's): update() only
  };
  const Case cases[] = {
      {"a loop at 1/60", [](AnimationState& s) { s.setAnimation(0, "idle", true); }, [](int) { return 1.0 / 60; },
       true},
      {"steps landing on the cycle end", [](AnimationState& s) { s.setAnimation(0, "idle", true); },
       [](int) { return 0.25; }, true},
      {"steps past the cycle end by less than rounding", [](AnimationState& s) { s.setAnimation(0, "idle", true); },
       [](int f) { return f % 2 ? 0.5 : 0.5 + 4e-10; }, true, true},
      {"steps longer than a cycle, and zero", [](AnimationState& s) { s.setAnimation(0, "idle", true); },
       [](int f) { return f % 5 == 0   ? 0.0
                          : f % 3 == 0 ? 2.05
                                       : 0.37; }, true},
      {"a one-shot queued at the end of the third cycle",
       [](AnimationState& s) {
         s.setAnimation(0, "idle", true);
         s.addAnimation(0, "atk", false, 3.0);
       },
       [](int) { return 1.0 / 60; }, false},
      {"a loop queued mid-cycle after a loop",
       [](AnimationState& s) {
         s.setAnimation(0, "idle", true);
         s.addAnimation(0, "spin", true, 2.5);
       },
       [](int) { return 1.0 / 60; }, false},
  };
  auto data = fighter();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Twins t(&data, c.play);
    auto &quick = t.quick, &full = t.full;
    auto &rq = t.rq, &rf = t.rf;
    quick.listener.complete = nullptr;
    full.listener.complete = nullptr;
    int quietCompletions = 0;
    for (int frame = 1; frame <= 400; ++frame) {
      rq.frame = rf.frame = frame;
      if (frame == 300) {
        // Heard from here on.
        quick.listener.complete = [&rq](const engine::TrackEntry& e) { rq.add("complete " + e.animation); };
        full.listener.complete = [&rf](const engine::TrackEntry& e) { rf.add("complete " + e.animation); };
      }
      const int before = quick.current(0)->completions;
      // Odd frames take update(), even ones a one-frame quiet run (the full update when it is not quiet).
      const float dtf = float(c.dt(frame));
      const double dt = c.doubles ? c.dt(frame) : double(dtf);
      bool quiet = false;
      if (frame % 2 == 1 || c.doubles)
        quick.update(dt);
      else if (!(quiet = quick.updateQuiet(&dtf, 1, 1.0) == 1))
        quick.update(dt);
      full.setData(&data);
      full.update(dt);
      const engine::TrackEntry* q = quick.current(0);
      const engine::TrackEntry* f = full.current(0);
      ASSERT_EQ(q->animation, f->animation) << "frame " << frame;
      ASSERT_EQ(q->trackTime, f->trackTime) << "frame " << frame;
      ASSERT_EQ(q->completions, f->completions) << "frame " << frame;
      if (quiet && q->completions > before) ++quietCompletions;
      if (c.endless && frame > 1 && frame < 300) {
        EXPECT_EQ(quick.quietBound(), INFINITY) << "frame " << frame;
      }
    }
    EXPECT_EQ(rq.log, rf.log);
    if (!c.doubles) {
      EXPECT_GT(quietCompletions, 0);
    }
  }
}

TEST(AnimationState, ARunOfQuietUpdatesCrossesUnheardCycleEnds) {
  // updateQuiet with no complete listener plays a long run over many cycles in one call, as update() would.
  auto data = fighter();
  std::vector<float> dts;
  for (int i = 0; i < 2000; ++i) dts.push_back(i % 13 == 4 ? 0.0f : i % 17 == 9 ? 1.3f : float(1.0 / 60));
  AnimationState quick(&data), full(&data);
  for (auto* s : {&quick, &full}) {
    s->setAnimation(0, "idle", true);
    s->update(1.0 / 60);
  }
  quick.listener.complete = nullptr;
  full.listener.complete = nullptr;
  ASSERT_EQ(quick.updateQuiet(dts.data(), dts.size(), 1.0), dts.size());
  for (float dt : dts) {
    full.setData(&data);
    full.update(double(dt));
  }
  EXPECT_EQ(quick.current(0)->trackTime, full.current(0)->trackTime);
  EXPECT_EQ(quick.current(0)->completions, full.current(0)->completions);
  EXPECT_GT(full.current(0)->completions, 40);
  // A listener stops the next run at the next cycle end.
  std::vector<std::string> heard;
  quick.listener.complete = [&](const engine::TrackEntry& e) { heard.push_back(e.animation); };
  const std::vector<float> second(200, float(1.0 / 60));
  const std::size_t n = quick.updateQuiet(second.data(), second.size(), 1.0);
  EXPECT_LT(n, std::size_t(61));
  EXPECT_TRUE(heard.empty());
  quick.update(double(second[n]));
  EXPECT_EQ(heard, std::vector<std::string>{"idle"});
}

TEST(AnimationState, LongQuietRunsOfALoopWithoutEventsAgreeWithUpdateAtEveryScale) {
  // Runs of many frames at once, as a skeleton that was quiet replays them: each run must stop on the frame
  // where something is heard (a cycle end heard, the queued entry's start) and leave the time and the count
  // update() leaves, to the bit.
  struct Case {
    const char* name;
    double scale;
    bool heard;                 // a complete listener: every cycle end stops a run
    bool queued;                // an entry queued mid-cycle bounds the run
    double delay;               // of the queued entry
    bool afterFrame12 = false;  // the delay counts from the time after frame 12
    double lead = 1.0 / 60;     // the first update, before the runs
    float first = 0;            // when set, the first frame's time
  };
  const Case cases[] = {
      {"unheard cycles at 1", 1.0, false, false, 0},
      {"unheard cycles at 0.7", 0.7, false, false, 0},
      {"unheard cycles at 2.3", 2.3, false, false, 0},
      {"heard cycles at 1.3", 1.3, true, false, 0},
      {"a queued start at 0.9", 0.9, false, true, 3.55},
      {"a heard queued start at 1", 1.0, true, true, 2.45},
      {"a standing time", 0.0, false, true, 1.5},
      {"a queued start on a frame's end", 1.0, false, true, 0, true},
      {"a queued start less than rounding after a frame's end", 1.0, false, true, 5e-10, true},
      {"unheard cycles 400000 s in", 1.0, false, false, 0, false, 4e5 + 0.3},
      {"unheard cycles 400000 s in at 1.9", 1.9, false, false, 0, false, 4e5 - 0.01},
      {"a frame ending less than rounding before the cycle end", 1.0, false, false, 0, false, 0.5 - 5e-10, 0.5f},
  };
  std::vector<float> dts;
  for (int i = 0; i < 900; ++i) dts.push_back(i % 9 == 2 ? 0.0f : i % 23 == 7 ? 0.4f : float(1.0 / 60));
  double onFrame = 1.0 / 60;  // the first update, then the frames' steps, summed as the state sums them
  for (int i = 0; i < 12; ++i) onFrame += double(dts[std::size_t(i)]);
  ASSERT_LT(onFrame, 1.0);  // within the first cycle, where each step is a plain addition
  auto data = fighter();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Twins t(&data, [&c, onFrame](AnimationState& s) {
      s.setAnimation(0, "idle", true);
      if (c.queued) s.addAnimation(0, "spin", true, c.afterFrame12 ? onFrame + c.delay : c.delay);
    });
    auto &quick = t.quick, &full = t.full;
    if (!c.heard) quick.listener.complete = full.listener.complete = nullptr;
    quick.update(c.lead);
    full.update(c.lead);
    std::vector<float> steps = dts;
    if (c.first > 0) steps[0] = c.first;
    int runs = 0;
    for (std::size_t frame = 0; frame < steps.size();) {
      t.rq.frame = t.rf.frame = int(frame);
      const std::size_t n = quick.updateQuiet(steps.data() + frame, steps.size() - frame, c.scale);
      for (std::size_t i = 0; i < n; ++i) full.update(double(steps[frame + i]) * c.scale);
      ASSERT_EQ(quick.current(0)->animation, full.current(0)->animation) << "frame " << frame;
      ASSERT_EQ(quick.current(0)->trackTime, full.current(0)->trackTime) << "frame " << frame;
      ASSERT_EQ(quick.current(0)->completions, full.current(0)->completions) << "frame " << frame;
      runs += n > 1;
      frame += n;
      if (frame == steps.size()) break;
      const std::size_t logged = t.rf.log.size();
      quick.update(double(steps[frame]) * c.scale);
      full.update(double(steps[frame]) * c.scale);
      if (n > 0 && quick.quietBound() != -INFINITY) {
        EXPECT_GT(t.rf.log.size(), logged) << "a run stopped at a quiet frame, frame " << frame;
      }
      ++frame;
    }
    EXPECT_EQ(t.rq.log, t.rf.log);
    EXPECT_GT(runs, 0);
  }
}

TEST(AnimationState, ClipChangesApplyFromTheNextUpdate) {
  // A clip is looked up once per entry; a new library load, other data or another entry must not play the old one.
  struct Case {
    const char* name;
    std::function<void(AnimationState&, engine::SkeletonData& other)> change;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"library reloaded",
       [](AnimationState&, engine::SkeletonData&) {
         auto d = fighter();
         d.animations["atk"].events = {{"late", 0.5, 0, 0, ""}};
         engine::AnimationLibrary::add("fighter", d);
       },
       {"late", "complete atk"}},
      {"other data",
       [](AnimationState& s, engine::SkeletonData& other) { s.setData(&other); },
       {"other", "complete atk"}},
      {"replaced twice in a frame",
       [](AnimationState& s, engine::SkeletonData&) {
         s.setAnimation(0, "idle", true);
         s.setAnimation(0, "spin", false);
       },
       {"end atk", "end idle", "start spin", "tick", "complete spin"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::AnimationLibrary::add("fighter", fighter());
    auto other = fighter();
    other.animations["atk"].events = {{"other", 0.4, 0, 0, ""}};
    AnimationState state(engine::AnimationLibrary::find("fighter"));
    Recorder rec;
    state.setAnimation(0, "atk", false);
    for (int i = 0; i < 6; ++i) state.update(1.0 / 60);  // 0.1 s: armed, before gongji
    rec.attach(state);
    c.change(state, other);
    rec.frame = 0;
    for (int i = 0; i < 60; ++i) state.update(1.0 / 60);
    std::vector<std::string> seen;
    for (const auto& line : rec.log) seen.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(seen, c.expected);
    engine::AnimationLibrary::clear();
  }
}

}  // namespace
