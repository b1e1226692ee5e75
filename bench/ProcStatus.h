// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

// Reading what the kernel tells of a process under /proc.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace tavorin::bench {

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A number from a "Name:   value" line of a /proc status file; 0 when absent.
inline long long StatusField(const std::filesystem::path& status, const std::string& name) {
  std::istringstream lines(ReadAll(status));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(name + ":")) return std::atoll(line.c_str() + name.size() + 1);
  }
  return 0;
}

}  // namespace tavorin::bench
