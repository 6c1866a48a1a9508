// What the shared widgets use of the text and sound managers: a key's text (none while no resources manager
// exists) and the click sounds of toggles and switches.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace WidgetServices {
// The text of `key` in `language` (42: the chosen one); none while no resources manager exists.
std::optional<std::string> Text(std::string_view key, int language);
// The language chosen in the settings; 42 (resolved by the text lookup) before the settings record exists.
int ChosenLanguage();
// An effect clip by its sound name ("clickbtn").
void PlaySound(std::string_view clip);
}  // namespace WidgetServices
