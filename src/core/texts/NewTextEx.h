// Self-translating labels. NewTextEx and TextEx show the text of their key and follow language changes; GuideText
// translates a key written as its text, in the device's language. Write their text through setText, which keeps
// the key rules.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Ui.h"

class NewTextEx : public engine::Text {
 public:
  std::string Languagekey;
  int Language = 6;                    // kept for the scenes; lookups do not use it
  std::vector<std::string> Languages;  // nothing reads it

  const std::string& LanguageKey() const { return Languagekey; }
  // Stores the key and shows its text in the chosen language.
  void SetLanguageKey(std::string key);
  int CurrLanguage() const { return Language; }
  void SetCurrLanguage(int v) { Language = v; }

  // A label whose key is not a "key_" text takes each new text as its key.
  void setText(std::string value);
  void TranslateLanguage(int language);

 protected:
  void onStarted() override;
  void onDestroyed() override;
};
