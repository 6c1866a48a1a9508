// The dragon's short advert scene: a standing clip and four numbered clips on a timeline player. The attack clip
// carries a reward handed out once at its signal; a finished clip falls back to standing; the scene's button opens
// the advert offer of group 2.
#pragma once

#include <functional>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Timeline.h"

class AdsDragonTimelineCtr : public engine::Component {
 public:
  static inline AdsDragonTimelineCtr* Instance = nullptr;
  static constexpr int AdvertGroup = 2;

  engine::Handle<engine::Timeline> playableDirector;
  engine::TimelineClipPtr tlClipStand, tlClip0, tlClip1, tlClip2, tlClip3;

  int AdsState() const { return _adsState; }
  // 0, 2, 3 play once and stop; 1 loops; any other state stands on its last frame.
  void SetTimeLineState(int state);
  // The attack clip, with the reward its signal hands out.
  void SetAtt(std::function<void()> callBack);
  // Hands the reward out at most once per SetAtt.
  void GetReward();
  void OnComplete(int);
  void BuffEnemyBuild();
  void ShowAdsWindow();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  int _adsState = -1;
  std::function<void()> _adsCallBack;
};
