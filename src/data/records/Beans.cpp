/*
 * Holds the registry in a function-local static, built on first use.
 */
#include "data/records/Beans.h"

std::map<std::string, BeanEntry>& BeanRegistry() {
  static std::map<std::string, BeanEntry> registry;
  return registry;
}
