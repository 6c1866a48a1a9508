/*
 * Derives a scratch folder from the running googletest test's name, so call it only while a test
 * runs.
 */
#include "tests/support/CopyForTest.h"

#include <gtest/gtest.h>

std::filesystem::path CopyForTest(const std::filesystem::path& source, const std::string& prefix) {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // "Reads/0" becomes "Reads_0", a single folder level.
  for (char& c : name)
    if (c == '/') c = '_';  // a parameterised test's name has one
  auto dir = std::filesystem::path(::testing::TempDir()) / (prefix + "-" + name);
  // Without this, leftovers from an earlier run would make the copy fail on existing files.
  std::filesystem::remove_all(dir);
  std::filesystem::copy(source, dir, std::filesystem::copy_options::recursive);
  return dir;
}
