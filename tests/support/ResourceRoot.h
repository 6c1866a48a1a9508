// Reads resources from a folder while it lives; then the previous folder comes back and so does the table
// registry, which holds plain pointers to the tables a test loaded.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "data/tables/Datas.h"
#include "engine/store/Resources.h"

class ResourceRoot {
 public:
  explicit ResourceRoot(const std::filesystem::path& root)
      : saved_(engine::Resources::root()), registry_(DataTableRegistry()) {
    engine::Resources::setRoot(root);
  }
  ~ResourceRoot() {
    engine::Resources::setRoot(saved_);
    DataTableRegistry() = registry_;
  }
  ResourceRoot(const ResourceRoot&) = delete;
  ResourceRoot& operator=(const ResourceRoot&) = delete;

 private:
  std::filesystem::path saved_;
  std::map<std::string, DataTableEntry> registry_;
};
