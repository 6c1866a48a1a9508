// The soldier: a walking character that carries one behaviour tree per SoldierTreeName and runs one at a time,
// shows its rank as a skin, and saves and restores its progress through the academy as a SoldierSaveState.
// The battle's monsters carry the same component.
#pragma once

#include <optional>
#include <vector>

#include "academy/soldiers/PlayerBase.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"

// Where a step-aware task stands against the step saved before a reload.
enum class StepResume {
  Done,    // before the saved step: already done, do not act again
  Inside,  // the saved step itself: resume it (saved line, saved timer, no second payment)
  New,     // after it: run normally
};

class SoldierControl : public PlayerBase {
 public:
  SoldierControl() = default;
  SoldierControl(const SoldierControl&) = default;
  ~SoldierControl() override;

  // Fields in the order the game declares them.
  engine::Handle<engine::Skeleton> effSkeletonYan;
  std::vector<engine::Handle<engine::BehaviorTree>> _bts;
  engine::Handle<engine::GameObject> hpBack;
  engine::Handle<engine::Image> hpProgress;
  engine::Handle<engine::GameObject> shootPointF, shootPointB;
  engine::Handle<engine::GameObject> spxSleep;
  engine::Handle<engine::GameObject> skeletonGuideArrow;
  engine::Handle<engine::GameObject> soldierTalkCtr;
  engine::Handle<engine::ParticleSystem> effAdvancedFail;
  engine::AudioClipPtr fxPayment;
  float Timer = 0;
  int _treeStep = 0;

  // Overrides in the game's slot order.
  void DestroySelf() override;
  void UpdateHpProgress() override;
  void OnReached(bool isMoveDone) override;
  // Enables the trees of that name, then disables every other; Fight also shows the hit-point bar. A name no
  // tree carries is a logged error and leaves the soldier without a running tree.
  void SetTreeEnable(SoldierTreeName treeName) override;
  // Skin "lv_1".."lv_7" for ranks 0..6, "lv_0" for any other value.
  void SetPlayerRank(SoldierRank _rank) override;
  // The meme's face: with a talk, the first face stays shown and the bubble says a line of the talk; without, the
  // second face pops up and shrinks away once its animation has played.
  void SetPlayerMeme(PlayerMeme meme, PlayerMeme talk) override;
  void SetTreeStep(int step) override { _treeStep = step; }
  // What makes a saved state unusable or lossy on load, or empty: a tree state that names no tree (the soldier
  // cannot resume), a position that is no number (it would start where it is made).
  static std::string SaveStateFault(const SoldierSaveState& state, bool* resumable);
  void LoadSoldierSave(const SoldierSaveState& state) override;
  std::optional<SoldierSaveState> GetSoldierSaveState() override;

  // The resume rule: task number r against the step saved before the reload (sBean.treeStep, 0 for a soldier
  // that was never saved or has switched trees since).
  StepResume ResumeOf(int r) const;
  // The tree switch at the end of a tree: Leave becomes LeaveDorm for a bed holder; the record and the timer
  // are cleared and the live step starts again at 0 for the new tree.
  void SwitchTree(SoldierTreeName next);

  void ResetSaveValue();
  void ShowEffYan();
  void ShowEffFailYan();
  void SetSleep(bool isSleep);
  void ShowGuideArrow(bool isShow);
  void AddSoldierExp();
  bool IsNeedCheckIn() const { return true; }
  void PlayPayment();
  engine::GameObject* GetArrowPoint() const { return (FlipY == 1 ? shootPointF : shootPointB).get(); }
  void InitBts();

  // The skin of a rank.
  static std::string RankSkin(SoldierRank rank);

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
  void onCloned(const engine::CloneMap& map) override;
  // The arrow flies from the shoot point of the facing to the target and hits it on arrival.
  void ShootArrow() override;

 private:
  friend class SoldierManager;
  void HideFace2();
  bool _face2Popped = false;
  // In SoldierManager::SoldierList; a copy (a clone) is not.
  struct Listed {
    bool on = false;
    Listed() = default;
    Listed(const Listed&) {}
    Listed& operator=(const Listed&) { return *this; }
  };
  Listed listed_;
};
