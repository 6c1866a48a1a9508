// The places inside a room and the room's small decorations: a training station or advancement seat
// (RoomItemControl), a bed or dining place (RoomBedControl), a bought decoration (AdornControl), the progress bar's
// speed-up look (TrainingProgressCtr) and the sounds of a room's boss figure (RoomBossCtr).
#pragma once

#include <string>
#include <vector>

#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Routine.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Rendering.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"

class PlayerBase;
class RoomBase;

// A place's bar and the points a soldier walks to on it.
struct TrainingData {
  engine::Handle<engine::Image> iProgress;  // optional; its parent shows during a lesson
  engine::Handle<engine::GameObject> rowRallyPoint, enterOutPoint, standPoint;
  int flipX = 0, flipY = 0;
};

// Shows one new-adornment sparkle for every adornment that was hidden in `before` and shows now, while `place` is
// active; `before` holds one entry per adornment.
void ShowNewAdornments(const std::vector<engine::Handle<engine::GameObject>>& adorns, const std::vector<bool>& before,
                       engine::GameObject* place, engine::GameObject* effPoint);

class RoomItemBase : public engine::Component {
 public:
  std::string groupId;
  int id = 0;  // -1: the place has no bought adornment
  int index = 0;
  TrainingData trainingData;
  std::vector<engine::Handle<engine::GameObject>> lvAdorns;
  bool IsInit = false;
  std::vector<bool> ChangeAdorn;
  engine::Handle<engine::GameObject> effPoint;  // the place itself when unset
  int LastBuildLv = 0;
  float LearningTime = 0;

  const std::string& GroupId() const { return groupId; }
  bool IsUse() const { return _isUse; }
  bool IsUnlock() const { return _isUnlock; }
  void SetUnlock(bool unlocked) { _isUnlock = unlocked; }
  RoomBase* GetRoomBase() const { return roomBase.get(); }

  virtual void SetUse(bool use) { _isUse = use; }
  virtual void SetBedActivate(bool /*isActivate*/) {}
  virtual void RefreshAdornState() = 0;
  virtual void SetRoomBase(RoomBase* rBase, int tIndex) = 0;
  virtual void SetFacilityAnimation(bool activity, bool isAddAnim, PlayerBase* soldier) = 0;
  virtual void SetFacitlityPlayerSynchAction(const std::string& actionName, int group, int lv,
                                             const std::vector<engine::AudioClipPtr>& fxHit) = 0;
  // Hides the bar, or starts a lesson on it: the room's lesson length, bar shown and empty.
  virtual void SetProgress(bool isShow);
  // One frame of the lesson; true when it is over. Under the speed-up a lesson lasts 2 s and keeps its share done.
  virtual bool SetFacilityProgress(float& timer);
  virtual bool IsStudySucc() = 0;

  void SetIndex(int i) { index = i; }
  // The place shows exactly while it is unlocked; then its adornments refresh.
  void SetFacilityShow();

 protected:
  void onCreated() override;
  void onStarted() override;
  void HideBar();
  void NoteAdornments();

  bool _isUse = false;
  engine::Handle<RoomBase> roomBase;
  bool _isUnlock = false;
};

class RoomItemControl : public RoomItemBase {
 public:
  engine::Handle<engine::Skeleton> skeletonFacilityAnimation;
  std::vector<std::string> skeletonAnimIdle, skeletonAnimWork, skeletonAnimAct, skeletonAnimClose;
  engine::Handle<engine::Skeleton> skeletonFacilityAnimation2;  // optional: a target that reacts to hits
  std::string ColorPropertyName = "_Black";
  engine::Handle<engine::GameObject> shootPoint;
  std::vector<engine::AudioClipPtr> fxNearAtt;

  bool IsActivity() const { return _isActivity; }
  PlayerBase* Player() const { return _player.get(); }

  void RefreshAdornState() override;
  void SetRoomBase(RoomBase* rBase, int tIndex) override;
  void SetFacilityAnimation(bool activity, bool isAddAnim, PlayerBase* soldier) override;
  void SetFacitlityPlayerSynchAction(const std::string& actionName, int group, int lv,
                                     const std::vector<engine::AudioClipPtr>& fxHit) override;
  bool IsStudySucc() override;
  void SetSkeletonAnim(bool activity, bool isAddAnim);
  void SetSkeletonFlash(engine::Skeleton& animation);

 protected:
  void onStarted() override;

 private:
  engine::Routine SkeletonFlash();

  engine::Handle<engine::Renderer> _skeletonMeshRenderer;
  engine::MaterialPropertyBlock _mpb;
  bool _isActivity = false;
  engine::Handle<PlayerBase> _player;
  engine::Handle<engine::AudioSource> _aSource;
};

class RoomBedControl : public RoomItemBase {
 public:
  engine::Handle<engine::GameObject> objQuilt;

  // groupIdHead followed by `id` in two digits.
  void SetGroupId(const std::string& groupIdHead);
  void RefreshAdornState() override;
  void SetRoomBase(RoomBase* rBase, int tIndex) override;
  void SetBedActivate(bool isActivate) override;
  void SetFacilityAnimation(bool, bool, PlayerBase*) override {}
  void SetFacitlityPlayerSynchAction(const std::string&, int, int, const std::vector<engine::AudioClipPtr>&) override {}
  bool IsStudySucc() override { return true; }

 protected:
  void onStarted() override;
};

class AdornControl : public engine::Component {
 public:
  std::string groupId;
  int index = 0;
  std::vector<engine::Handle<engine::GameObject>> lvAdorns;
  bool IsInit = false;
  std::vector<bool> ChangeAdorn;
  engine::Handle<engine::GameObject> effPoint;

  bool IsUnlock() const { return _isUnlock; }
  void SetGroupId(const std::string& groupIdHead);
  void SetRoomBase(RoomBase* rBase);
  void RefreshAdornState();

 protected:
  void onStarted() override;

 private:
  engine::Handle<RoomBase> roomBase;
  bool _isUnlock = false;
};

class TrainingProgressCtr : public engine::Component {
 public:
  std::string sprNormal, sprRainbow;

 protected:
  void onStarted() override;
  void onDestroyed() override;

 private:
  engine::Handle<engine::Image> _iProgress;
};

class RoomBossCtr : public engine::Component {
 public:
  engine::Handle<engine::Skeleton> skeletonBoss;
  std::string eventRoar, eventChuixiong;
  engine::Handle<engine::AudioSource> aSource;
  engine::AudioClipPtr fxRoar, fxCx;

 protected:
  void onStarted() override;
};
