// Walks every asset file the game loads through missing, truncated and wrong-typed forms, on a copy of the shipped
// assets: each must end the run with exit 1 and a message naming the file, and leave the save as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/store/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int rc = -1;
  std::string err;
};

Outcome RunAcademy(const std::vector<std::string>& args) {
  int pipeErr[2];
  if (pipe(pipeErr) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(pipeErr[1], 2);
    close(pipeErr[0]);
    close(pipeErr[1]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeErr[1]);
  Outcome o;
  char buf[4096];
  for (ssize_t n; (n = read(pipeErr[0], buf, sizeof buf)) > 0;) o.err.append(buf, std::size_t(n));
  close(pipeErr[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  o.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Files a start need not stop for: the host's optional configuration (a missing file leaves it empty, with a
// warning), the look table that only the window reads, and the notes for authors. Every chapter's tables are checked
// at start, not only the chapter being played.
bool NotLoaded(const std::string& rel) {
  if (rel.ends_with(".md")) return true;
  for (const char* prefix : {"bridge/", "catalog/looks.json"})
    if (rel.rfind(prefix, 0) == 0) return true;
  return false;
}

// The wrong-typed forms of a file: its top-level value of the other kind, and for a table the first numeric cell
// as text that is no number.
std::vector<std::pair<std::string, std::string>> WrongTyped(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> forms;
  auto j = nlohmann::json::parse(text);
  forms.emplace_back("an array where an object belongs", j.is_object() ? "[1]" : R"({"x":1})");
  if (j.is_array() && !j.empty() && j[0].is_object()) {
    for (auto& [key, value] : j[0].items()) {
      if (value.is_number()) {
        value = "not-a-number";
        forms.emplace_back("cell " + key + " holding text", j.dump());
        break;
      }
    }
  }
  return forms;
}

TEST(AcademyAssets, EveryMissingOrBrokenAssetEndsTheRunWithItsNameAndKeepsTheSave) {
  const fs::path root = fs::path(::testing::TempDir()) / ("academy-assets-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path assets = root / "assets";
  fs::copy(ACADEMY_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  const std::string save = (root / "save.sqlite").string();

  // A game in progress, saved on the good assets.
  auto good = RunAcademy({ACADEMY_EXE, "--skip-guide", "--seconds", "150", "--save", save, "--data", assets.string()});
  ASSERT_EQ(good.rc, 0) << good.err;
  const auto before = engine::SqlitePrefs(save).entries();
  ASSERT_TRUE(before.count("SoldierState"));

  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(assets))
    if (e.is_regular_file() && !NotLoaded(fs::relative(e.path(), assets).generic_string())) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GT(files.size(), 30u);

  int runs = 0;
  for (const auto& file : files) {
    const std::string rel = fs::relative(file, assets).generic_string();
    const std::string original = ReadFile(file);
    std::vector<std::pair<std::string, std::string>> forms{{"truncated", original.substr(0, original.size() / 2)}};
    for (auto& f : WrongTyped(original)) forms.push_back(std::move(f));
    forms.emplace_back("missing", "");

    for (const auto& [what, text] : forms) {
      SCOPED_TRACE(rel + " " + what);
      if (what == "missing")
        fs::remove(file);
      else
        WriteFile(file, text);
      auto out = RunAcademy({ACADEMY_EXE, "--skip-guide", "--seconds", "5", "--save", save, "--data", assets.string()});
      ++runs;
      EXPECT_EQ(out.rc, 1) << out.err;
      // The message names the file (tables by their name, other assets by their path).
      EXPECT_NE(out.err.find(fs::path(rel).stem().string()), std::string::npos) << out.err;
      EXPECT_TRUE(engine::SqlitePrefs(save).entries() == before) << "the save changed";
      WriteFile(file, original);
      if (::testing::Test::HasFailure()) break;
    }
  }
  std::printf("%zu asset files, %d broken runs\n", files.size(), runs);
  fs::remove_all(root);
}

}  // namespace
