// A small popup inside a window (the teacher details of the office window): a dimmed backdrop that closes it when
// tapped and a panel that pops open and shut.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class PopWindowCtr : public engine::Component {
 public:
  engine::Handle<engine::Button> imgBack;  // its image is the backdrop
  engine::Handle<engine::GameObject> viewInfo;

  // Shows the popup with the backdrop fading up to `fadeValue`.
  void Show(float fadeValue);
  // Fades and shrinks it away; the backdrop takes no tap until it has gone.
  void Close();

 protected:
  void onStarted() override;
};
