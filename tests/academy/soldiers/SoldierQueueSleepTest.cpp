// A soldier walking to the tail of a line sleeps in its queue task: every scenario runs once with the task as the
// tree's running leaf (it may sleep) and once under a Parallel (the tree cannot sleep, so the task is polled every
// frame), and both runs must give the same frames.
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "academy/rooms/QueueForDoPath.h"
#include "academy/soldiers/SoldierTasks.h"
#include "core/effects/OpeningAnimMgr.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/nav/NavGeometry.h"
#include "tests/academy/SoldierFixture.h"

namespace soldierqueuesleep {

using soldiertests::SoldierFixture;

// Notes (soldier, outcome code, frame) when its branch reaches it.
class NoteOutcome : public engine::Task {
 public:
  int code = 0;
  static inline std::vector<std::string>* notes = nullptr;
  static inline int frame = 0;
  void onStart() override {
    if (notes) notes->push_back(owner()->name() + " " + std::to_string(code) + " @" + std::to_string(frame));
  }
};

// Calls `act` from its update hook, in its object's place in the frame.
class Poke : public engine::Component {
 public:
  std::function<void()> act;

 private:
  void onUpdate() override {
    if (act) std::exchange(act, nullptr)();
  }
};

constexpr int Served = 1, Refused = 2;

class SoldierQueueSleepTest : public SoldierFixture {
 protected:
  SoldierQueueSleepTest() {
    SoldierTasks::Register();
    engine::TaskRegistry::add<NoteOutcome>("NoteOutcome", {engine::field("code", &NoteOutcome::code)});
    OpeningAnimMgr::IsRunOpeningAnim = true;
    engine::Trees::setResolver([this](engine::Variable& v, const nlohmann::json&, engine::GameObject*) {
      if (v.type() != typeid(SharedRoomBase)) return false;
      static_cast<engine::TypedVariable<SharedRoomBase>&>(v).value = SharedRoomBase(room);
      return room != nullptr;
    });
  }
  ~SoldierQueueSleepTest() override {
    NoteOutcome::notes = nullptr;
    engine::Trees::setResolver(nullptr);
    OpeningAnimMgr::IsRunOpeningAnim = false;
  }

  struct World {
    SoldierQueueSleepTest& t;
    TestRoom* room;
    QueueForDoPath* line;
    engine::Handle<engine::GameObject> roomObject;
    engine::Handle<Poke> early, late;  // made before and after every soldier
    std::vector<engine::Handle<SoldierControl>> soldiers;
    int queueStep = 0;  // the queue task's node number
    void Spawn(engine::Vec3 at, bool reloaded = false) {
      auto* s = t.mgr->CreateSoldier(at, SoldierRank::Rank0, false, false);
      if (reloaded) s->sBean.treeStep = queueStep;  // inside the queue step: back to its place, no countdown
      s->gameObject()->setName("s" + std::to_string(soldiers.size()));
      soldiers.emplace_back(s);
    }
  };
  struct Scenario {
    const char* what;
    int frames;
    std::function<void(World&)> setup;
    std::map<int, std::function<void(World&)>> at;  // before that frame
  };
  struct Run {
    std::vector<std::string> frames, notes;
    int sleepingFrames = 0;
  };

  Run Play(const Scenario& sc, bool polled) {
    const std::string queue =
        R"({"task":"AddSoldierToQueue","fields":{"Region":"S1Room1","roomManager":{"var":"room"}}})";
    const std::string step = polled ? R"({"task":"Parallel","children":[)" + queue + "]}" : queue;
    engine::Trees::loadText(R"({"name":"S1Room1","variables":{"room":{"type":"SharedRoomBase","ref":{"buildId":5}}},
        "root":{"task":"Selector","children":[
          {"task":"Sequence","children":[)" +
                                step + R"(,{"task":"NoteOutcome","fields":{"code":1}},
            {"task":"SetSoldierTree","fields":{"treeName":"Victory"}}]},
          {"task":"Sequence","children":[{"task":"NoteOutcome","fields":{"code":2}},
            {"task":"SetSoldierTree","fields":{"treeName":"Dead"}}]}]}})",
                            "S1Room1.json");
    if (!mgr) {
      mgr = MakeManager();
      Step();
    }
    Run run;
    NoteOutcome::notes = &run.notes;
    NoteOutcome::frame = 0;
    World w{*this, nullptr, nullptr, {}, {}, {}, {}, polled ? 3 : 2};
    w.early = engine::GameObject::create("early")->addComponent<Poke>();
    w.room = MakeRoom(5, SoldierTreeName::S1Room1);
    room = w.room;
    w.roomObject = w.room->gameObject();
    w.line = w.room->gameObject()->find("Queue_1")->getComponent<QueueForDoPath>();
    w.line->SetPath(engine::WaypointPath({{0, 0}, {0, -3}}));
    sc.setup(w);
    w.late = engine::GameObject::create("late")->addComponent<Poke>();
    for (int f = 0; f < sc.frames; ++f) {
      NoteOutcome::frame = f;
      if (auto it = sc.at.find(f); it != sc.at.end()) it->second(w);
      Step();
      std::ostringstream o;
      for (auto& h : w.soldiers) {
        auto* s = h.get();
        if (!s) {
          o << "gone | ";
          continue;
        }
        auto p = s->transform().position();
        o << EnumName(s->CurrentTree) << " q" << s->IsInQueue() << s->isQueueReached << s->isAngerCuntDown
          << s->isQueueFull << " t" << s->_waitQueueTime << " (" << p.x << "," << p.y << ") | ";
        if (auto* tree = engine::BehaviorTree::find(*s->gameObject(), "S1Room1"); tree && tree->isSleeping())
          ++run.sleepingFrames;
      }
      run.frames.push_back(o.str());
    }
    NoteOutcome::notes = nullptr;
    for (auto& h : w.soldiers)
      if (auto* s = h.get()) engine::destroy(s->gameObject());
    if (auto* r = w.roomObject.get()) engine::destroy(r);
    engine::destroy(w.early.get()->gameObject());
    engine::destroy(w.late.get()->gameObject());
    room = nullptr;
    Step();
    return run;
  }

  // The outcomes noted without their frames.
  static std::vector<std::string> Outcomes(const std::vector<std::string>& notes) {
    std::vector<std::string> out;
    for (const auto& n : notes) out.push_back(n.substr(0, n.find(" @")));
    return out;
  }

  // `expected`: the outcomes both runs must note; null to check only that they agree.
  void Compare(const Scenario& sc, const std::vector<std::string>* expected) {
    SCOPED_TRACE(sc.what);
    Run polled = Play(sc, true);
    Run slept = Play(sc, false);
    EXPECT_EQ(polled.sleepingFrames, 0) << "a tree whose running branch works itself never sleeps";
    EXPECT_GT(slept.sleepingFrames, 0) << "the walk to the tail sleeps";
    EXPECT_EQ(slept.notes, polled.notes);
    if (expected) {
      EXPECT_EQ(Outcomes(polled.notes), *expected);
    }
    ASSERT_EQ(slept.frames.size(), polled.frames.size());
    for (std::size_t f = 0; f < polled.frames.size(); ++f)
      ASSERT_EQ(slept.frames[f], polled.frames[f]) << "frame " << f;
  }

  SoldierManager* mgr = nullptr;
  RoomBase* room = nullptr;
};

// Spawns far enough from the line's tail (0, -3) that the walk there takes a while.
constexpr engine::Vec3 Far{4, -6, 0}, Farther{5, -6, 0};

using Outcome = std::vector<std::string>;

TEST_F(SoldierQueueSleepTest, TheLineAdvancesAndServesEachMemberOnTheSameFrame) {
  const Outcome both{"s0 1", "s1 1"};
  Compare({"two members served in turn", 900, [](World& w) { w.Spawn(Far); }, {{40, [](World& w) { w.Spawn(Far); }}}},
          &both);
}

TEST_F(SoldierQueueSleepTest, AReloadedMemberWalksBackToItsPlaceAndIsServedOnTheSameFrame) {
  const Outcome served{"s0 1"};
  Compare({"reloaded inside the line", 600, [](World& w) { w.Spawn(Far, true); }, {}}, &served);
}

TEST_F(SoldierQueueSleepTest, AFullLineTurnsTheLastAwayOnTheSameFrame) {
  const Outcome refused{"s1 2"};
  Compare({"a line of one",
           600,
           [](World& w) {
             w.line->queueLimit = 1;
             w.room->freePlace = false;  // the head stays
             w.Spawn(Far);
             w.Spawn(Farther);
           },
           {}},
          &refused);
}

TEST_F(SoldierQueueSleepTest, PatienceRunsOutOnTheSameFrame) {
  const Outcome refused{"s1 2"};
  Compare({"behind a head that is never served",
           2400,
           [](World& w) {
             w.room->freePlace = false;
             w.Spawn(Far);
             w.Spawn(Farther);
           },
           {}},
          &refused);
}

TEST_F(SoldierQueueSleepTest, WhatGoesWhileAMemberWalksWakesItOnTheFramePollingWouldSeeIt) {
  using Act = std::function<void(World&)>;
  const Outcome served{"s0 1"}, refused{"s0 2"}, none{};
  // `late`: the outcome when the act comes after the soldier's tree has ticked in that frame.
  struct Case {
    const char* what;
    Act act;
    const Outcome* outcome;
    const Outcome* late;
  };
  for (const Case& c : {
           // Its line link goes at once, the soldier at the end of the frame.
           Case{"the soldier goes", [](World& w) { w.soldiers[0]->DestroySelf(); }, &served, &none},
           Case{"the room component goes", [](World& w) { engine::destroy(w.room); }, &refused, &refused},
           Case{"the room object goes with its line", [](World& w) { engine::destroy(w.room->gameObject()); }, &refused,
                &refused},
           Case{"the line goes", [](World& w) { engine::destroy(w.line->gameObject()); }, &served, &served},
           Case{"a move elsewhere",
                [](World& w) {
                  w.soldiers[0]->SetDestination({5, 5}, nullptr, false);
                },
                nullptr, nullptr},
       }) {
    SCOPED_TRACE(c.what);
    // Between frames, and from an update hook before and after the soldier's.
    const Act early = [act = c.act](World& w) { w.early->act = [&w, act] { act(w); }; };
    const Act late = [act = c.act](World& w) { w.late->act = [&w, act] { act(w); }; };
    Compare({"between frames", 120, [](World& w) { w.Spawn(Far); }, {{30, c.act}}}, c.outcome);
    Compare({"from an earlier object", 120, [](World& w) { w.Spawn(Far); }, {{30, early}}}, c.outcome);
    Compare({"from a later object", 120, [](World& w) { w.Spawn(Far); }, {{30, late}}}, c.late);
  }
}

}  // namespace soldierqueuesleep
