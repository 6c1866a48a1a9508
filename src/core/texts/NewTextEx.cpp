/*
 * Keeps a label's text in step with its key, from start through each announced language change
 * until the label is destroyed.
 */
#include "core/texts/NewTextEx.h"

#include "core/services/WidgetServices.h"
#include "core/texts/KeyMark.h"
#include "data/economy/ChangeNotify.h"

using labels::ContainsKeyMark;

void NewTextEx::onStarted() {
  text = WidgetServices::Text(Languagekey, WidgetServices::ChosenLanguage()).value_or("");
  // The handler captures this, so onDestroyed must disconnect it before the label goes away.
  ChangeNotify::LanguageModifyHandle().connect(this, [this](SystemLanguage language) { TranslateLanguage(language); });
}

void NewTextEx::onDestroyed() { ChangeNotify::LanguageModifyHandle().disconnect(this); }

void NewTextEx::TranslateLanguage(int language) { text = WidgetServices::Text(Languagekey, language).value_or(""); }

void NewTextEx::setText(std::string value) {
  text = std::move(value);
  // The key is copied from text because value has already been moved from.
  if (!ContainsKeyMark(Languagekey)) Languagekey = text;
}

void NewTextEx::SetLanguageKey(std::string key) {
  Languagekey = std::move(key);
  text = WidgetServices::Text(Languagekey, WidgetServices::ChosenLanguage()).value_or("");
}
