// The self-translating labels.
#include <algorithm>
#include <cctype>

#include "data/economy/ChangeNotify.h"
#include "engine/presentation/Device.h"
#include "core/texts/GuideText.h"
#include "core/texts/NewTextEx.h"
#include "core/texts/TextEx.h"
#include "core/services/WidgetServices.h"

namespace {

constexpr int kChosenLanguageCode = 42;

bool ContainsKeyMark(const std::string& s) { return s.find("key_") != std::string::npos; }

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

void NewTextEx::onStarted() {
  text = WidgetServices::Text(Languagekey, WidgetServices::ChosenLanguage()).value_or("");
  // The handler captures this label, so onDestroyed has to disconnect it before the label goes.
  ChangeNotify::LanguageModifyHandle().connect(this, [this](SystemLanguage language) { TranslateLanguage(language); });
}

void NewTextEx::onDestroyed() { ChangeNotify::LanguageModifyHandle().disconnect(this); }

// Takes the language from the announcement, whereas TextEx ignores it and asks for the chosen one.
void NewTextEx::TranslateLanguage(int language) { text = WidgetServices::Text(Languagekey, language).value_or(""); }

void NewTextEx::setText(std::string value) {
  text = std::move(value);
  // A held key stays: with Languagekey "key_7", writing "Ready" shows Ready until the next
  // language change looks up "key_7" again. Nothing is translated here, and unlike in GuideText
  // the mark must be in lower case.
  if (!ContainsKeyMark(Languagekey)) Languagekey = text;
}

void NewTextEx::SetLanguageKey(std::string key) {
  Languagekey = std::move(key);
  text = WidgetServices::Text(Languagekey, WidgetServices::ChosenLanguage()).value_or("");
}

void TextEx::onStarted() {
  TranslateLanguage(kChosenLanguageCode);
  ChangeNotify::LanguageModifyHandle().connect(this, [this](SystemLanguage) { TranslateLanguage(kChosenLanguageCode); });
}

void TextEx::onDestroyed() { ChangeNotify::LanguageModifyHandle().disconnect(this); }

// The settings have stored the new language before announcing it, so the chosen language is the new one.
void TextEx::TranslateLanguage(int /*language*/) {
  // Without a resources manager the label goes blank rather than showing the key.
  text = WidgetServices::Text(Languagekey, kChosenLanguageCode).value_or("");
}

void GuideText::setText(std::string value) {
  text = std::move(value);
  // With "key_3" held, writing "Done" leaves the key alone and shows Done; writing "key_4" looks
  // up that key's text but still keeps "key_3".
  if (!ContainsKeyMark(Lower(Languagekey))) Languagekey = text;
  if (ContainsKeyMark(Lower(text))) {
    if (auto translated = WidgetServices::Text(text, engine::Device::systemLanguage())) text = *translated;
  }
}
