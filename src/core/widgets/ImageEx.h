// An image that shows one of two sprites by language: the second for Chinese (codes 6, 40, 41), else the first.
// The language is the one set on the scene object, not the player's choice.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Ui.h"

class ImageEx : public engine::Image {
 public:
  std::vector<std::string> Images;
  bool CanSetNativeSize = false;
  int Language = 10;

  int CurrentLanguage() const { return Language; }
  void SetCurrentLanguage(int v) { Language = v; }
  // Re-picks the sprite; the same runs whenever the image is enabled.
  void TranslateLanguage();

 protected:
  void onEnabled() override { TranslateLanguage(); }
};
