// The plain self-translating label: the key's text in the chosen language when it starts and on every language
// change; setting its text or key only stores it.
#pragma once

#include <string>

#include "engine/ui/Ui.h"

class TextEx : public engine::Text {
 public:
  std::string Languagekey;
  int Language = 6;  // kept for the scenes; lookups do not use it

  const std::string& LanguageKey() const { return Languagekey; }
  void SetLanguageKey(std::string key) { Languagekey = std::move(key); }
  int CurrLanguage() const { return Language; }
  void SetCurrLanguage(int v) { Language = v; }

  void setText(std::string value) { text = std::move(value); }
  void TranslateLanguage(int language);

 protected:
  void onStarted() override;
  void onDestroyed() override;
};
