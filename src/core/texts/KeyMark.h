// The "key_" mark that tells a localisation key from a shown text; shared by the label sources only.
#pragma once

#include <string>

namespace labels {

inline bool ContainsKeyMark(const std::string& s) { return s.find("key_") != std::string::npos; }

}  // namespace labels
