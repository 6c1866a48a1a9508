#include "core/texts/TextEx.h"

#include "core/services/WidgetServices.h"
#include "data/economy/ChangeNotify.h"

namespace {
constexpr int kChosenLanguageCode = 42;
}

void TextEx::onStarted() {
  TranslateLanguage(kChosenLanguageCode);
  ChangeNotify::LanguageModifyHandle().connect(this,
                                               [this](SystemLanguage) { TranslateLanguage(kChosenLanguageCode); });
}

void TextEx::onDestroyed() { ChangeNotify::LanguageModifyHandle().disconnect(this); }

// The settings have stored the new language before announcing it, so the chosen language is the new one.
void TextEx::TranslateLanguage(int /*language*/) {
  text = WidgetServices::Text(Languagekey, kChosenLanguageCode).value_or("");
}
