// The tutorial's label: a "key_" text written into it shows that key's text in the device's system language. It
// does not follow language changes.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Ui.h"

class GuideText : public engine::Text {
 public:
  std::string Languagekey;
  int Language = 6;                    // kept for the scenes; lookups do not use it
  std::vector<std::string> Languages;  // nothing reads it

  const std::string& LanguageKey() const { return Languagekey; }
  void SetLanguageKey(std::string key) { Languagekey = std::move(key); }
  int CurrLanguage() const { return Language; }
  void SetCurrLanguage(int v) { Language = v; }

  void setText(std::string value);
};
