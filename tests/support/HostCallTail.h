// The last arguments of a recorded host call joined for assertions: a call's own arguments, after the player-state
// row that analytics calls begin with.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bridge/Host.h"

// The last `n` arguments of `call`, comma-separated.
inline std::string Tail(const HostCall& call, std::size_t n) {
  std::string s;
  for (std::size_t i = call.args.size() - n; i < call.args.size(); ++i)
    s += (s.empty() ? "" : ",") + call.args[i].describe();
  return s;
}

// The same of the last call in `calls`; "<none>" when there is none.
inline std::string Tail(const std::vector<HostCall>& calls, std::size_t n) {
  return calls.empty() ? "<none>" : Tail(calls.back(), n);
}
