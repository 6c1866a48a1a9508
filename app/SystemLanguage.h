// The device language a desktop run reports to the game, in the platform's language numbering (engine::Device):
// read from the locale the environment names for messages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The language of a locale name ("de_DE.UTF-8", "zh_TW", "pt-BR", "C"), or none when the texts are not written in
// it. "C", "POSIX" and an empty name are English; Chinese is traditional for Taiwan, Hong Kong, Macau and the
// "Hant" script, simplified otherwise.
std::optional<int> KnownLanguageOfLocale(std::string_view locale);
// The same, English for a language the texts lack.
int LanguageOfLocale(std::string_view locale);

using Environment = std::function<const char*(const char*)>;
// The locale messages are shown in: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
std::string MessagesLocale(const Environment& env);
// The desktop's language from the process environment.
int DesktopLanguage(const Environment& env);
