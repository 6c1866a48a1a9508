// Attribution event tokens (NativeBridge.Adjust_*): short codes the attribution service issues per event.
// They are configuration, read from "bridge/AdjustTokens" under the assets; every token is empty until configured,
// and an empty token sends nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace AdjustTokens {

// Every token name the game knows, in catalogue order.
std::span<const std::string_view> Names();

// Reads the settings file (a JSON object of name -> token text) and replaces every token; a missing file leaves
// all empty. Unknown names and values that are not text are logged as warnings and skipped. Returns the number
// of non-empty tokens.
int Load();
// Same, from the text of a settings file; `source` names it in messages.
int LoadText(std::string_view text, std::string_view source);
void Clear();

// The token of an event name ("Adjust_glory_850"); empty when unset or unknown.
const std::string& Get(std::string_view name);
// Sets one token (tests, tools); an unknown name throws std::invalid_argument.
void Set(std::string_view name, std::string token);

}  // namespace AdjustTokens
