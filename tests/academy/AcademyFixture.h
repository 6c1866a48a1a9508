// A fresh game process for the academy tests: runtime, empty memory store, the shipped chapter-1 tables loaded
// through the data manager, a recording host, a fixed clock, and recording fakes of the screens, the guide, the HUD
// advert icons, the teachers and the effect sounds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "academy/build/BuildMgr.h"
#include "academy/rooms/RoomBase.h"
#include "academy/scene/AcademyServices.h"
#include "academy/soldiers/PlayerBase.h"
#include "bridge/RecordingHost.h"
#include "core/services/GuideServices.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "tests/support/StepFor.h"

struct OpenedWindow {
  std::string name;
  std::vector<int> args;
  bool operator==(const OpenedWindow&) const = default;
};

struct FakeWindows : IAcademyWindows {
  std::vector<OpenedWindow> opened;
  void ShowWindow(std::string_view window, const WindowArgs& args) override {
    OpenedWindow w{std::string(window), {}};
    for (std::size_t i = 0; i < args.size(); ++i) w.args.push_back(WindowArgInt(args, i, -999));
    opened.push_back(w);
  }
};

struct FakeGuide : IGuide {
  bool running = false;
  bool pauseProgress = false;
  GuideStep step = GuideStep::Guide1;
  std::vector<std::string> events;
  std::vector<GuideStep> started;
  bool IsRunGuide() const override { return running; }
  bool IsPauseProgress() const override { return pauseProgress; }
  GuideStep CurrGuideStep() const override { return step; }
  void SendEvent(std::string_view name) override { events.emplace_back(name); }
  void DoStartGuide(GuideStep s) override { started.push_back(s); }
};

struct FakeAdvertIcons : IAdvertIcons {
  std::vector<std::pair<AdvertType, double>> shown;  // with the game time of the call
  void ShowADIcon(AdvertType kind) override { shown.emplace_back(kind, engine::Time::time()); }
};

struct FakeTeachers : ITeachers {
  std::vector<int> locked, groups, shownTeachers;
  bool IsTeacherLock(int g) const override { return std::find(locked.begin(), locked.end(), g) != locked.end(); }
  std::vector<int> TeacherGroups() const override { return groups; }
  void ShowTeacher(int g) override { shownTeachers.push_back(g); }
};

struct RecordingSounds : ISoundService {
  std::vector<std::string> played;
  void PlayEffect(std::string_view clip, bool) override { played.emplace_back(clip); }
  int count(std::string_view clip) const { return int(std::count(played.begin(), played.end(), clip)); }
};

// A character standing still wherever it is put.
class TestWalker : public PlayerBase {
 public:
  void OnReached(bool) override {}
};

// A room kind for the base behaviour: one free place or none.
class TestRoom : public RoomBase {
 public:
  bool freePlace = true;
  bool HasEmptyPlace() override { return freePlace; }
  void SetPlayer(PlayerBase*) override {}
  int GetPlayerIndex(PlayerBase*) override { return 0; }
  engine::GameObject* GetPoint() override { return nullptr; }
  RoomItemBase* GetRoom() override { return nullptr; }
  RoomItemBase* GetRoom(int, int) override { return nullptr; }
  void ActivityAdvanced() override {}
};

class AcademyFixture : public ::testing::Test {
 protected:
  AcademyFixture() : prefs(&engine::Prefs::useMemory()) {
    runtime.emplace();
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    engine::Clock::set(engine::DateTime::fromParts(2024, 3, 7, 18, 5, 9));
    ChangeNotify::Reset();
    GameServices::InstallSound(&sounds);
    AcademyServices::InstallWindows(&windows);
    AcademyServices::InstallAdvertIcons(&adverts);
    AcademyServices::InstallTeachers(&teachers);
    GuideServices::Install(&guide);
    BuildMgr::IsFighting = BuildMgr::IsSpeedUpTraning = BuildMgr::IsUseDrinkBuild = false;
    LoadData();
  }
  ~AcademyFixture() override {
    runtime.reset();
    GameServices::InstallSound(nullptr);
    AcademyServices::InstallWindows(nullptr);
    AcademyServices::InstallAdvertIcons(nullptr);
    AcademyServices::InstallTeachers(nullptr);
    GuideServices::Install(nullptr);
    BuildMgr::IsFighting = BuildMgr::IsSpeedUpTraning = BuildMgr::IsUseDrinkBuild = false;
    ChangeNotify::Reset();
  }

  void LoadData() {
    manager = engine::GameObject::create("Datas")->addComponent<DatasManager>();
    manager->LoadEntity(1);
    manager->InitAboutMainTask();
  }

  // A new process on what the store saved: fresh runtime, fresh data manager, the chapter reloaded.
  void Restart() {
    auto saved = prefs->saved();
    runtime.reset();
    runtime.emplace();
    auto store = std::make_unique<engine::MemoryPrefs>(std::move(saved));
    prefs = store.get();
    engine::Prefs::install(std::move(store));
    ChangeNotify::Reset();
    LoadData();
  }

  // The same, with the new process's clock reading `t` (each runtime keeps its own clock).
  void RestartAt(engine::DateTime t) {
    auto saved = prefs->saved();
    runtime.reset();
    runtime.emplace();
    engine::Clock::set(t);
    auto store = std::make_unique<engine::MemoryPrefs>(std::move(saved));
    prefs = store.get();
    engine::Prefs::install(std::move(store));
    ChangeNotify::Reset();
    LoadData();
  }

  static BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }

  // A room object under `parent` with `lines` line objects ("Queue_1"...), built as one batch so that its created
  // hook sees its lines.
  template <class Room = TestRoom>
  Room* MakeRoom(int buildId, SoldierTreeName region, engine::GameObject* parent = nullptr, int lines = 1) {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("Room" + std::to_string(buildId), parent);
    for (int i = 1; i <= lines; ++i)
      engine::GameObject::create("Queue_" + std::to_string(i), obj)->addComponent<QueueForDoPath>();
    auto* room = obj->addComponent<Room>();
    room->buildId = buildId;
    room->roomRegion = region;
    return room;
  }

  TestWalker* MakeWalker(const char* name = "walker") {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create(name);
    obj->addComponent<engine::NavAgent2D>();
    return obj->addComponent<TestWalker>();
  }

  void Step(double seconds) { StepFor(*runtime, seconds); }

  std::optional<engine::Runtime> runtime;
  engine::MemoryPrefs* prefs;
  DatasManager* manager = nullptr;
  RecordingHost host;
  RecordingSounds sounds;
  FakeWindows windows;
  FakeGuide guide;
  FakeAdvertIcons adverts;
  FakeTeachers teachers;
};
