// A scratch copy of a fixture folder that a test may change without touching the original or another test's copy.
#pragma once

#include <filesystem>
#include <string>

// Copies `source` into a fresh folder "<prefix>-<running test's name>" under the test temporary directory
// (emptied first) and returns it.
std::filesystem::path CopyForTest(const std::filesystem::path& source, const std::string& prefix);
