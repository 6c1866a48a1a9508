// Writes the all-rooms game (every chapter-1 building built, K soldiers on their trees) into a SQLite preference
// file, for runs of the academy executable on the whole academy:
//   write_all_rooms_save <file> <soldiers> [<soldier types unlocked>]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/Resources.h"
#include "engine/store/SqlitePrefs.h"
#include "tests/support/AllRoomsSave.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: write_all_rooms_save <file> <soldiers> [<soldier types unlocked>]\n");
    return 2;
  }
  char* end = nullptr;
  const long soldiers = std::strtol(argv[2], &end, 10);
  if (*end != '\0' || soldiers < 0 || soldiers > 100000) {
    std::fprintf(stderr, "write_all_rooms_save: '%s' is not a soldier count from 0 to 100000\n", argv[2]);
    return 2;
  }
  long types = 0;
  if (argc == 4) {
    types = std::strtol(argv[3], &end, 10);
    if (*end != '\0' || types < 0 || types > 100) {
      std::fprintf(stderr, "write_all_rooms_save: '%s' is not a number of soldier types from 0 to 100\n", argv[3]);
      return 2;
    }
  }
  try {
    const std::string path = argv[1];
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    auto* store = new engine::SqlitePrefs(path);
    engine::Prefs::install(std::unique_ptr<engine::Prefs>(store));
    AllRoomsSave::Options options;
    options.soldiers = int(soldiers);
    options.soldierTypes = int(types);
    AllRoomsSave::Write(*store, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "write_all_rooms_save: %s\n", e.what());
    return 1;
  }
  return 0;
}
