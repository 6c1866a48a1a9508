// The assets the game cannot run without, checked by the loading screen before it touches the store: a missing or
// broken one stops the start with a message naming the file, and the save stays as it was. The texts, the sound and
// sprite catalogues and every chapter's tables are checked here; later layers add theirs (the layout, the trees).
#pragma once

#include <functional>
#include <string>

namespace AssetChecks {

// Throws an exception whose text names the file and what is wrong with it.
using Check = std::function<void()>;

// One check per name; adding a name again replaces its check.
void Add(const std::string& name, Check check);
void Clear();
// Runs the built-in checks, then the added ones in the order they were first added; the first failure's text, or
// empty when every asset reads.
std::string Run();

}  // namespace AssetChecks
