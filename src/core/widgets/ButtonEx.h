// The game's button: press scaling, click sounds through a static event, hold-to-repeat and a grey look.
#pragma once

#include <string>

#include "core/audio/SoundName.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Ui.h"

class ButtonEx : public engine::Button {
 public:
  // The sound manager listens and plays the clip.
  static inline engine::Signal<SoundName> ButtonClickSound;
  // Declared for the scenes; nothing raises it.
  using ButtonLongClickedEvent = engine::UiEvent<>;

  SoundName soundName = SoundName::clickbtn;
  bool useScaleAction = true;
  bool EnableLongClick = false;
  float HoldThreshold = 0.1f;     // seconds held before repeats begin
  float LongClickDaily = 0.125f;  // seconds between repeats

  // Press state.
  float DeltaTime = 0;       // since the last repeat
  double PointDownTime = 0;  // when the press began
  bool LongClick = false;    // a repeat fired during this press
  bool ClickDown = false;
  double _val = 0;  // seconds held

  float ClickDaily() const { return LongClickDaily; }
  void SetClickDaily(float v) { LongClickDaily = v; }

  // Normal look (no material) when unGray, else the grey material; interactability stays.
  void SetSpriteUnGray(bool unGray);

  // Press and release replace the toolkit's own handling; leave and click run it as well.
  void pointerDown(const engine::PointerEvent& e) override;
  void pointerUp(const engine::PointerEvent& e) override;
  void pointerExit(const engine::PointerEvent& e) override;
  void pointerClick(const engine::PointerEvent& e) override;

 protected:
  void onUpdate() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  void ScaleTo(float scale);
  void RaiseSound(SoundName name);
};
