// A skeleton whose steps can only add time leaves the update list and replays them later. Each scenario runs
// twice, with quiet skeletons allowed and with every skeleton stepping every frame, and the two traces (listener
// calls with the entry's time to the last bit, reads before and after the skeleton's place in the update pass,
// the updates of the components around it) must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"
#include "engine/presentation/Skeleton.h"

namespace {

using namespace engine;

// Builds three looks at the same problem: walk has two events ahead of its start, atk has one at
// time 0 that is due as soon as it starts, and idle has none. stepAt moves walk's first event, so
// that adding the data again can change what a running loop has ahead of it.
SkeletonData Data(double stepAt) {
  SkeletonData d;
  auto& walk = d.animations["walk"];
  walk.length = 0.8;
  walk.events.push_back({"step", stepAt, 0, 0, ""});
  walk.events.push_back({"step2", 0.65, 0, 0, ""});
  auto& atk = d.animations["atk"];
  atk.length = 0.6;
  atk.events.push_back({"begin", 0, 0, 0, ""});
  atk.events.push_back({"gongji", 0.3, 0, 0, ""});
  d.animations["idle"].length = 1.2;
  return d;
}

// Seventeen significant digits tell any two different finite doubles apart, so equal text means
// equal values, and a difference in the last bit shows up as a different trace line.
std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

using Trace = std::vector<std::string>;
// The moments at which act is called: Before and After from the neighbours' updates, Between once
// the step has returned, Completed from inside the scene's completion listener. One frame brings
// several calls, so an act has to test the moment as well as the frame number, or it would repeat
// its change.
enum class At { Before, After, Between, Completed };

struct Scene {
  Trace trace;
  int frame = 0;
  Skeleton* sk = nullptr;
  GameObject* body = nullptr;
  int quietFrames = 0;
  std::function<void(Scene&, At)> act;
  // The frame number is part of the line, so the same call one frame early or late counts as a
  // mismatch.
  void note(const std::string& s) { trace.push_back(std::to_string(frame) + " " + s); }
  // What the skeleton answers now.
  void read(const char* where) {
    const TrackEntry* e = sk->current(0);
    note(std::string(where) + " " + sk->currentName(0) + " " +
         (e ? Num(e->trackTime) + " " + std::to_string(e->completions) + (e->started ? " started" : "") : "-"));
  }
  // A completion listener of its own, as game code connects one.
  Connection listen(const char* who) {
    return sk->completed.connect([this, who](const TrackEntry& e) {
      note(std::string(who) + " heard " + e.animation + " " + Num(e.trackTime) + " " + std::to_string(e.completions));
    });
  }
};

// Updates before or after the skeleton's place (its object is made between the two), and acts there.
class Neighbour : public Component {
 public:
  Scene* scene = nullptr;
  At at = At::Before;

 protected:
  void onUpdate() override {
    // Noted before act runs, so the trace shows in which frames and in which order the neighbours
    // updated even when act does nothing.
    scene->note(at == At::Before ? "before" : "after");
    scene->act(*scene, at);
  }
};

// Each scenario is played twice, so dt must give the same time for the same frame in both runs,
// and act must set up again whatever it keeps outside the scene.
struct Scenario {
  const char* name;
  int frames;
  double (*dt)(int frame);
  std::function<void(Scene&, At)> act;
  bool hearCompletions = true;  // the scene listens for completions from the start
  bool hearStartsAndEnds = true;
};

double Sixtieth(int) { return 1.0 / 60; }

// Plays one scenario in a fresh Runtime and returns its trace. The scene is declared outside the
// inner block, so it outlives the Runtime and the listeners that write to it, and the library is
// cleared only after the skeletons are gone. quietAllowed is shared by all skeletons: it is set
// before any is made and put back to true at the end, which tests that never set it depend on.
Trace RunScenario(const Scenario& c, bool quiet, int* quietFrames = nullptr) {
  Skeleton::quietAllowed = quiet;
  AnimationLibrary::add("q", Data(0.25));
  Scene s;
  s.act = c.act;
  {
    Runtime rt;
    auto* before = GameObject::create("before")->addComponent<Neighbour>();
    s.body = GameObject::create("body");
    s.sk = s.body->addComponent<Skeleton>("q");
    auto* after = GameObject::create("after")->addComponent<Neighbour>();
    before->scene = after->scene = &s;
    after->at = At::After;
    if (c.hearStartsAndEnds)
      s.sk->started.connect([&](const TrackEntry& e) { s.note("started " + e.animation + " " + Num(e.trackTime)); });
    if (c.hearCompletions)
      s.sk->completed.connect([&](const TrackEntry& e) {
        s.note("completed " + e.animation + " " + Num(e.trackTime));
        s.act(s, At::Completed);
      });
    if (c.hearStartsAndEnds)
      s.sk->ended.connect([&](const TrackEntry& e) { s.note("ended " + e.animation + " " + Num(e.trackTime)); });
    s.sk->eventFired.connect([&](const TrackEntry& e, const AnimationEventData& ev) {
      s.note("event " + ev.name + " " + e.animation + " " + Num(e.trackTime));
    });
    // frame is still 0 in this step, so an act called from it finds a condition such as frame % 97
    // == 0 true.
    rt.step(1.0 / 60);
    s.sk->setAnimation(0, "walk", true);
    for (s.frame = 1; s.frame <= c.frames; ++s.frame) {
      rt.step(c.dt(s.frame));
      // Counted before the Between call, since act may wake, change or switch off the skeleton.
      if (s.sk && s.sk->isQuiet()) ++s.quietFrames;
      s.act(s, At::Between);
    }
    if (s.sk) s.read("end");
  }
  AnimationLibrary::clear();
  Skeleton::quietAllowed = true;
  if (quietFrames) *quietFrames = s.quietFrames;
  return s.trace;
}

// The sizes are compared first so that the loop can't index past the shorter trace. A failed
// ASSERT returns from this function only, so the caller still goes on to its next scenario.
void Compare(const Scenario& c, int minQuietFrames) {
  SCOPED_TRACE(c.name);
  int quietFrames = 0;
  const Trace quiet = RunScenario(c, true, &quietFrames);
  const Trace reference = RunScenario(c, false);
  ASSERT_EQ(quiet.size(), reference.size());
  for (std::size_t i = 0; i < quiet.size(); ++i) ASSERT_EQ(quiet[i], reference[i]) << "line " << i;
  // Otherwise the comparison says nothing.
  EXPECT_GE(quietFrames, minQuietFrames);
}

TEST(SkeletonQuiet, StepsAndListenersMatchStepsEveryFrame) {
  const Scenario cases[] = {
      {"a walk loop with events, read before, after and between updates", 600, Sixtieth,
       [](Scene& s, At at) {
         // The 0.8 s walk loop takes 48 frames. The three periods are primes, so the reads fall at
         // changing points of the loop.
         if (s.frame % 97 == 0 && at == At::Before) s.read("read before");
         if (s.frame % 89 == 0 && at == At::After) s.read("read after");
         if (s.frame % 83 == 0 && at == At::Between) s.read("read between");
       }},
      {"a one-shot with a queued loop, then a delayed entry", 500, Sixtieth,
       [](Scene& s, At at) {
         if (s.frame == 20 && at == At::Before) {
           s.sk->setAnimation(0, "atk", false);
           s.sk->addAnimation(0, "idle", true, 0);
         }
         if (s.frame == 200 && at == At::After) s.sk->addAnimation(0, "walk", true, 0.75);
         if (s.frame == 300 && at == At::Between) s.sk->addAnimation(0, "atk", false, -0.2);
         if (s.frame == 420 && at == At::Before) {
           s.sk->clearTrack(0);
           s.sk->addAnimation(0, "idle", false, 1.5);
         }
       }},
      {"large, small and zero delta times", 700,
       [](int f) {
         // The first 300 frames are regular and the next 60 pass no time at all; after that these
         // nine values repeat. The longest, 2.05 s, covers more than two whole 0.8 s walk loops,
         // so a single step can have several events and completions to report in order.
         const double dts[] = {1.0 / 60, 1.0 / 60, 0.0, 1.0 / 30, 0.25, 1.0 / 120, 0.0, 1.0 / 60, 2.05};
         return f < 300 ? 1.0 / 60 : f < 360 ? 0.0 : dts[f % 9];
       },
       [](Scene& s, At at) {
         if (s.frame % 41 == 0 && at == At::After) s.read("read");
       }},
      {"time scales of the skeleton and of the game", 700, Sixtieth,
       [](Scene& s, At at) {
         if (s.frame == 50 && at == At::Before) s.sk->setTimeScale(0.5f);
         // From here to frame 300 the skeleton's own scale is 0, so the read at frame 220 must
         // show a time that stood still while frames went by.
         if (s.frame == 150 && at == At::After) s.sk->setTimeScale(0);
         if (s.frame == 220 && at == At::Before) s.read("read");
         if (s.frame == 300 && at == At::Between) s.sk->setTimeScale(1.7f);
         if (s.frame == 400 && at == At::Before) Time::setTimeScale(0.3f);
         if (s.frame == 450 && at == At::After) Time::setTimeScale(0);
         if (s.frame == 500 && at == At::Between) s.read("read");
         if (s.frame == 520 && at == At::Between) Time::setTimeScale(3.5f);
       }},
      {"animations set before and after the skeleton's update", 400, Sixtieth,
       [](Scene& s, At at) {
         // An animation set at Before is followed by the skeleton's own update in the same frame,
         // while one set at After waits for the next frame. A replay that began one frame off
         // would show in the reads at frames 100 and 190.
         if (s.frame == 100 && at == At::Before) s.sk->setAnimation(0, "atk", true);
         if (s.frame == 100 && at == At::After) s.read("read");
         if (s.frame == 190 && at == At::After) s.sk->setAnimation(0, "walk", true);
         if (s.frame == 190 && at == At::Between) s.read("read");
         if (s.frame == 250 && at == At::After) s.sk->addAnimation(0, "atk", false, 0);
         if (s.frame == 330 && at == At::Before) s.sk->setAnimation(0, "idle", false);
       }},
      {"disabled, enabled, deactivated and activated while quiet", 500, Sixtieth,
       [](Scene& s, At at) {
         // Time spent disabled must not be replayed as if it had been played. Switched off at
         // Before, the skeleton also misses frame 100 itself; switched off at After, as in frame
         // 377, it has already had that frame's step.
         if (s.frame == 100 && at == At::Before) s.sk->setEnabled(false);
         if (s.frame == 130 && at == At::After) s.read("read");
         if (s.frame == 160 && at == At::After) s.sk->setEnabled(true);
         if (s.frame == 250 && at == At::Between) s.body->setActive(false);
         if (s.frame == 300 && at == At::Before) s.body->setActive(true);
         if (s.frame == 377 && at == At::After) s.sk->setEnabled(false);
         if (s.frame == 390 && at == At::Before) s.sk->setEnabled(true);
       }},
      {"turned off and on by its own listener", 500, Sixtieth,
       [](Scene& s, At at) {
         // This call comes from inside the skeleton's completion signal, so it is switched off
         // while it is still in the middle of reporting its own step.
         if (s.frame > 100 && s.frame < 200 && at == At::Completed) s.sk->setEnabled(false);
         if (s.frame == 220 && at == At::Before) s.sk->setEnabled(true);
         if (s.frame > 300 && s.frame < 400 && at == At::Completed) s.body->setActive(false);
         if (s.frame == 420 && at == At::After) s.body->setActive(true);
       }},
      {"the library reloaded while quiet", 500, Sixtieth,
       [](Scene& s, At at) {
         // Moving the step event from 0.25 to 0.4 changes when the skeleton next has something to
         // report. A return to the update list planned from the replaced data could come at the
         // wrong frame, so both runs must agree on when the event fires.
         if (s.frame == 120 && at == At::Before) AnimationLibrary::add("q", Data(0.4));
         if (s.frame == 240 && at == At::After) AnimationLibrary::add("q", Data(0.25));
         if (s.frame == 330 && at == At::Between) AnimationLibrary::add("q", Data(0.1));
       }},
      {"holding the last pose for longer than the frame log", 9000, Sixtieth,
       [](Scene& s, At at) {
         // The 0.6 s attack is over after about 36 frames, and then nothing is due until frame
         // 8500. The read at 5000 and the walk queued at 8500 both need the right time after
         // thousands of frames in which the pose is only held.
         if (s.frame == 1 && at == At::After) s.sk->setAnimation(0, "atk", false);
         if (s.frame == 5000 && at == At::Between) s.read("read");
         if (s.frame == 8500 && at == At::Before) s.sk->addAnimation(0, "walk", true, 0);
       }},
      {"another skeleton name", 300, Sixtieth,
       [](Scene& s, At at) {
         if (s.frame == 100 && at == At::After) s.sk->setSkeletonName("q");
         if (s.frame == 101 && at == At::Before) s.sk->setAnimation(0, "walk", true);
       }},
  };
  for (const auto& c : cases) Compare(c, 100);
}

TEST(SkeletonQuiet, CompletionsNobodyHearsPassQuietly) {
  // An idle loop without events: its cycles end unheard until something connects to `completed`, from updates
  // before and after the skeleton's, between frames, from its own start listener, and with an owner that dies.
  struct Owner : Component {};
  // Static, so the lambdas can use them without a capture and a connection made in one frame lasts
  // until a later call lets it go. Both runs of a scenario share them, and each run assigns them
  // again before it uses them.
  static Connection a, b;
  static GameObject* owner = nullptr;
  const Scenario cases[] = {
      {"connected and let go around the skeleton's update", 900, Sixtieth,
       [](Scene& s, At at) {
         // walk's events would keep bringing the skeleton back, so it is replaced by idle, whose
         // 1.2 s cycle takes 72 frames and has only completions to report.
         if (s.frame == 1 && at == At::Before) s.sk->setAnimation(0, "idle", true);
         // About two cycles of 72 frames have ended unheard by now. The new listener must not be
         // told of them late; the first it hears is the next one, near frame 216, with the same
         // count as in the stepped run.
         if (s.frame == 150 && at == At::Before) a = s.listen("a");
         if (s.frame == 300 && at == At::After) a.disconnect();
         if (s.frame == 400 && at == At::After) b = s.listen("b");
         if (s.frame == 500 && at == At::Before) b.disconnect();
         if (s.frame == 610 && at == At::Between) a = s.listen("a");
         // This drops the listener through the signal and not through its own connection, and from
         // here on the cycles must again pass unheard.
         if (s.frame == 700 && at == At::Between) s.sk->completed.disconnectAll();
         if (s.frame % 101 == 0 && at == At::After) s.read("read");
       },
       false},
      {"connected on a read, with an owner that dies", 700,
       [](int f) { return f % 9 == 0   ? 0.0
                          : f % 7 == 0 ? 1.9
                                       : 1.0 / 60; },
       [](Scene& s, At at) {
         if (s.frame == 1 && at == At::Before) s.sk->setAnimation(0, "idle", true);
         if (s.frame == 200 && at == At::Before) {
           owner = GameObject::create("owner");
           // The read settles the skeleton just before the listener is connected, so both happen
           // in one frame ahead of the skeleton's own update.
           s.read("read");
           s.sk->completed.connect(owner->addComponent<Owner>(), [&s](const TrackEntry& e) {
             s.note("owner heard " + Num(e.trackTime) + " " + std::to_string(e.completions));
           });
         }
         // Nothing disconnects this listener: it must fall silent together with the component that
         // owns it, at the same frame in both runs.
         if (s.frame == 350 && at == At::After) destroy(owner);
         if (s.frame == 500 && at == At::Between) a = s.listen("a");
         if (s.frame == 520 && at == At::Before) a.disconnect();
       },
       false},
      {"connected from its own start listener", 600, Sixtieth,
       [](Scene& s, At at) {
         if (s.frame == 100 && at == At::Before) {
           // The listener has to disconnect itself, but its connection exists only once connect
           // has returned. The lambda therefore shares ownership of a Connection object that is
           // filled in before setAnimation below is called.
           auto keep = std::make_shared<Connection>();
           *keep = s.sk->started.connect([&s, keep](const TrackEntry&) {
             a = s.listen("a");
             keep->disconnect();
           });
           s.sk->setAnimation(0, "idle", true);
         }
         if (s.frame == 400 && at == At::After) a.disconnect();
       },
       false},
  };
  for (const auto& c : cases) Compare(c, 300);
}

TEST(SkeletonQuiet, AnimationsSetWhileNobodyHearsStartsOrEndsMatchStepsEveryFrame) {
  // Set on a quiet body, the replaced entry is dropped without its missed steps and the new one may start
  // quietly; reads right after the set, before and after the body's update, show the same times and starts.
  static Connection a;
  const Scenario cases[] = {
      {"switched around the skeleton's update and read at once", 700, Sixtieth,
       [](Scene& s, At at) {
         // At frame 53 * k the entry k % 6 is set at the place k % 3: frame 53 sets walk at After,
         // frame 106 sets atk at Between, frame 159 sets idle at Before. The name "nope" is not in
         // the library, so an unknown animation is covered as well.
         const char* names[] = {"idle", "walk", "atk", "idle", "nope", "walk"};
         if (s.frame % 53 == 0) {
           const At where[] = {At::Before, At::After, At::Between};
           if (at == where[(s.frame / 53) % 3]) {
             s.sk->setAnimation(0, names[(s.frame / 53) % 6], true);
             s.read("set");
           }
           if (at == At::After) s.read("after");
         }
         if (s.frame % 53 == 1 && at == At::Before) s.read("next");
       },
       false, false},
      {"a start listener connected before and after the skeleton's update", 500, Sixtieth,
       [](Scene& s, At at) {
         auto hear = [&s] {
           return s.sk->started.connect([&s](const TrackEntry& e) { s.note("a started " + e.animation); });
         };
         if (s.frame == 100 && at == At::Before) s.sk->setAnimation(0, "idle", true);
         // Here the listener comes after the set but before the skeleton's update, while at frame
         // 300 that update lies between the two, and at frame 420 both fall between frames.
         // Whether the start is still heard must be the same for a quiet skeleton as for a stepped
         // one.
         if (s.frame == 100 && at == At::Before) a = hear();
         if (s.frame == 200 && at == At::Before) a.disconnect();
         if (s.frame == 300 && at == At::Before) s.sk->setAnimation(0, "walk", true);
         if (s.frame == 300 && at == At::After) a = hear();
         if (s.frame == 400 && at == At::Between) a.disconnect();
         if (s.frame == 420 && at == At::Between) s.sk->setAnimation(0, "idle", true);
         if (s.frame == 420 && at == At::Between) a = hear();
         if (s.frame == 480 && at == At::Between) a.disconnect();
       },
       false, false},
      {"time scales and frames without time", 600,
       [](int f) { return f % 11 == 0   ? 0.0
                          : f % 13 == 0 ? 0.4
                                        : 1.0 / 60; },
       [](Scene& s, At at) {
         if (s.frame == 50 && at == At::Before) s.sk->setTimeScale(0.5f);
         if (s.frame == 200 && at == At::Before) s.sk->setTimeScale(0);
         if (s.frame == 300 && at == At::After) s.sk->setTimeScale(2.5f);
         // Odd multiples of 29 set walk and even ones set idle. Those set at frames 203, 232 and
         // 261 fall where the skeleton's scale is 0, so each is replaced without having gained any
         // time.
         if (s.frame % 29 == 0 && at == At::Before) s.sk->setAnimation(0, s.frame % 2 ? "walk" : "idle", true);
         if (s.frame % 29 == 0 && at == At::After) s.read("read");
       },
       false, false},
      {"an end listener of its own", 500, Sixtieth,
       [](Scene& s, At at) {
         // From here the time of a replaced entry is heard, so it can no longer be dropped with
         // steps missing: the time noted at its end must be the one the stepped run gives.
         if (s.frame == 100 && at == At::Before)
           a = s.sk->ended.connect(
               [&s](const TrackEntry& e) { s.note("ended " + e.animation + " " + Num(e.trackTime)); });
         if (s.frame % 37 == 0 && at == At::After) s.sk->setAnimation(0, s.frame % 2 ? "walk" : "idle", true);
         if (s.frame == 400 && at == At::Between) a.disconnect();
       },
       false, false},
  };
  for (const auto& c : cases) Compare(c, 200);
}

TEST(SkeletonQuiet, AnAnimationSetOnAQuietSkeletonStartsQuietlyOnlyWhenUnheard) {
  struct Case {
    const char* name;
    const char* animation;
    bool hearStarts, hearEnds, quiet;
  };
  // A set may stay quiet only if nothing would go unreported: nobody hears starts or ends, the
  // animation is known and it has no event at time 0. Events further ahead, as in walk, don't
  // prevent it.
  const Case cases[] = {
      {"unheard", "idle", false, false, true},
      {"unheard, events ahead", "walk", false, false, true},
      {"an event at its start", "atk", false, false, false},
      {"an unknown animation", "nope", false, false, false},
      {"starts heard", "idle", true, false, false},
      {"ends heard", "idle", false, true, false},
  };
  AnimationLibrary::add("q", Data(0.25));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    auto* sk = GameObject::create("body")->addComponent<Skeleton>("q");
    sk->setAnimation(0, "idle", true);
    for (int f = 0; f < 3; ++f) rt.step(1.0 / 60);
    ASSERT_TRUE(sk->isQuiet());
    int starts = 0;
    if (c.hearStarts) sk->started.connect([&starts](const TrackEntry&) { ++starts; });
    if (c.hearEnds) sk->ended.connect([](const TrackEntry&) {});
    sk->setAnimation(0, c.animation, true);
    // Checked before any step, so it shows the choice made by setAnimation itself and not what a
    // later update did.
    EXPECT_EQ(sk->isQuiet(), c.quiet);
    rt.step(1.0 / 60);
    // However it began, the entry must count as started after one step, and a start listener must
    // have been called exactly once.
    EXPECT_EQ(sk->current(0)->started, true);
    EXPECT_EQ(starts, c.hearStarts ? 1 : 0);
  }
  AnimationLibrary::clear();
}

TEST(SkeletonQuiet, ALoopWithoutEventsStaysOutOfTheUpdateListMostFrames) {
  // Seen from the update before its own: heard, it is back for each completion (every 72 frames) and out again
  // in the same frame; unheard, it goes out once and stays out.
  struct Case {
    bool heard;
    int minBack, maxBack;
  };
  // The integer division 600 / 72 gives 8 full cycles, so the heard loop may be seen back 8 to 10
  // times. Unheard, it has no completion to come back for, and the 2 only leaves room for settling
  // in.
  const Case cases[] = {{true, 600 / 72, 600 / 72 + 2}, {false, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heard);
    int back = 0;
    const Scenario idle{"idle", 600, Sixtieth,
                        [&back](Scene& s, At at) {
                          if (s.frame == 1 && at == At::Before) s.sk->setAnimation(0, "idle", true);
                          // Frame 1 is left out because the idle is only being set there. A
                          // skeleton that returns and leaves within one frame is seen here, at
                          // Before, but not by the quiet count taken after the step, which is why
                          // that count can still reach 590.
                          if (s.frame > 1 && at == At::Before && !s.sk->isQuiet()) ++back;
                        },
                        c.heard};
    int quietFrames = 0;
    RunScenario(idle, true, &quietFrames);
    EXPECT_GE(quietFrames, 590);
    EXPECT_GE(back, c.minBack);
    EXPECT_LE(back, c.maxBack);
  }
}

// Several skeletons quiet for much longer than the frame log keeps, going quiet at different frames, read now
// and then: each must show the times of a skeleton stepped every frame.
Trace ManyQuietForLong(bool quiet) {
  Skeleton::quietAllowed = quiet;
  AnimationLibrary::add("q", Data(0.25));
  Trace trace;
  {
    Runtime rt;
    std::vector<Skeleton*> sks;
    for (int i = 0; i < 6; ++i) sks.push_back(GameObject::create("s")->addComponent<Skeleton>("q"));
    rt.step(1.0 / 60);
    sks[0]->setAnimation(0, "idle", true);
    sks[1]->setAnimation(0, "atk", false);
    sks[2]->setAnimation(0, "idle", true);
    sks[2]->setTimeScale(0.5f);
    sks[3]->completed.connect([&](const TrackEntry& e) { trace.push_back("heard " + Num(e.trackTime)); });
    sks[3]->setAnimation(0, "idle", true);
    for (int frame = 1; frame <= 7000; ++frame) {
      // Skeletons 4 and 5 have no entry until they are set here, and the sampling skips an empty
      // track, so skeleton 5 adds nothing at frames 997 and 1994.
      if (frame == 700) sks[4]->setAnimation(0, "idle", true);
      if (frame == 2500) sks[5]->setAnimation(0, "idle", true);
      if (frame == 3100) sks[0]->setAnimation(0, "idle", true);
      // Every 13th frame is twice as long, so a replay needs the real time of each missed frame; a
      // count of frames times 1/60 would give the wrong result.
      rt.step(frame % 13 == 0 ? 1.0 / 30 : 1.0 / 60);
      if (frame % 997 == 0 || frame == 7000)
        for (Skeleton* sk : sks)
          if (const TrackEntry* e = sk->current(0))
            trace.push_back(std::to_string(frame) + " " + Num(e->trackTime) + " " + std::to_string(e->completions));
    }
  }
  AnimationLibrary::clear();
  Skeleton::quietAllowed = true;
  return trace;
}

TEST(SkeletonQuiet, SkeletonsQuietForLongerThanTheLogKeepTheirTimes) {
  const Trace quiet = ManyQuietForLong(true);
  const Trace reference = ManyQuietForLong(false);
  ASSERT_EQ(quiet.size(), reference.size());
  for (std::size_t i = 0; i < quiet.size(); ++i) ASSERT_EQ(quiet[i], reference[i]) << "line " << i;
}

// The track time of each skeleton's entry after every frame, read from the entry it handed out, which only the
// skeleton's own steps or replays move (no read through the skeleton settles it).
std::vector<std::vector<double>> HeldEntryTimes(bool quiet, int skeletons, int frames, int* quietAtEnd = nullptr) {
  Skeleton::quietAllowed = quiet;
  AnimationLibrary::add("q", Data(0.25));
  std::vector<std::vector<double>> times;
  {
    Runtime rt;
    std::vector<Skeleton*> sks;
    for (int i = 0; i < skeletons; ++i) sks.push_back(GameObject::create("s")->addComponent<Skeleton>("q"));
    rt.step(1.0 / 60);
    std::vector<std::shared_ptr<const TrackEntry>> held;
    for (int i = 0; i < skeletons; ++i) {
      // With five skeletons the scales run from 1 to 2 in steps of 0.25, so each entry has its own
      // series of times and can't pass by matching another's.
      sks[i]->setTimeScale(1 + 0.25f * float(i));
      held.push_back(sks[i]->setAnimation(0, "idle", true));
    }
    for (int frame = 1; frame <= frames; ++frame) {
      rt.step(frame % 13 == 0 ? 1.0 / 30 : 1.0 / 60);
      times.emplace_back();
      for (const auto& e : held) times.back().push_back(e->trackTime);
    }
    if (quietAtEnd) {
      *quietAtEnd = 0;
      for (Skeleton* s : sks) *quietAtEnd += s->isQuiet() ? 1 : 0;
    }
  }
  AnimationLibrary::clear();
  Skeleton::quietAllowed = true;
  return times;
}

TEST(SkeletonQuiet, AFewQuietSkeletonsEachCatchUpInTurnWithinTheRound) {
  // However few are quiet, none falls more than a round (1024 frames) behind the skeleton stepped every frame:
  // the frame log it replays from stays short.
  constexpr int Skeletons = 5, Frames = 3000;
  constexpr std::ptrdiff_t Round = 1024;
  int quietAtEnd = 0;
  const auto quiet = HeldEntryTimes(true, Skeletons, Frames, &quietAtEnd);
  const auto reference = HeldEntryTimes(false, Skeletons, Frames);
  ASSERT_EQ(quietAtEnd, Skeletons) << "otherwise the comparison says nothing";
  std::ptrdiff_t mostBehind = 0;
  for (int i = 0; i < Skeletons; ++i) {
    SCOPED_TRACE(i);
    std::ptrdiff_t at = 0;  // the reference frame the quiet entry stands at; it never goes back
    // The search moves on through the reference until the times are equal and stops at f at the
    // latest. If the entry still shows its frame 400 time when f is 1000, it is 600 frames behind.
    // Time grows with each frame here, so one time belongs to one frame, and a value with no match
    // was replayed wrongly or runs ahead.
    for (std::ptrdiff_t f = 0; f < Frames; ++f) {
      while (at < f && reference[at][i] != quiet[f][i]) ++at;
      ASSERT_EQ(reference[at][i], quiet[f][i]) << "frame " << f << ": a time the reference never had";
      mostBehind = std::max(mostBehind, f - at);
      ASSERT_LE(f - at, Round) << "frame " << f;
    }
  }
  // Skeletons stepped every frame would also pass the checks above with a lag of 0, so some lag
  // must be seen.
  EXPECT_GT(mostBehind, 0) << "quiet entries wait for their turn";
}

TEST(SkeletonQuiet, ADestroyedQuietSkeletonIsForgotten) {
  AnimationLibrary::add("q", Data(0.25));
  {
    Runtime rt;
    auto* a = GameObject::create("a")->addComponent<Skeleton>("q");
    auto* bObj = GameObject::create("b");
    auto* b = bObj->addComponent<Skeleton>("q");
    rt.step(1.0 / 60);
    a->setAnimation(0, "idle", true);
    b->setAnimation(0, "idle", true);
    for (int i = 0; i < 10; ++i) rt.step(1.0 / 60);
    ASSERT_TRUE(b->isQuiet());
    // b is destroyed while it is out of the update list with its next return still ahead, so
    // whatever was kept for that return must go with it.
    destroy(bObj);
    rt.step(1.0 / 60);
    // Skeletons made after it take its place; stepping past the time it was due back must not reach it.
    std::vector<Skeleton*> fresh;
    for (int i = 0; i < 3; ++i) {
      fresh.push_back(GameObject::create("c")->addComponent<Skeleton>("q"));
    }
    rt.step(1.0 / 60);
    for (auto* s : fresh) s->setAnimation(0, "idle", true);
    int completions = 0;
    for (auto* s : fresh) s->completed.connect([&](const TrackEntry&) { ++completions; });
    for (int i = 0; i < 200; ++i) rt.step(1.0 / 60);
    EXPECT_EQ(completions, 3 * 2);  // 200 frames of a 72-frame loop
    // a has had 10 + 1 + 1 + 200 = 212 frames since its idle was set, four short of the end of its
    // third cycle at 216.
    EXPECT_EQ(a->current(0)->completions, 2);
    EXPECT_NEAR(a->current(0)->trackTime, 212.0 / 60, 1e-5);  // float frame times
    // The component alone.
    destroy(a);
    rt.step(1.0 / 60);
    // These steps go past frame 216, where the third cycle of the removed component would have
    // ended.
    for (int i = 0; i < 100; ++i) rt.step(1.0 / 60);
  }
  AnimationLibrary::clear();
}

}  // namespace
