// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>
#include <span>
#include <string>

namespace tavorin {

// What the command line asks for. The program knows two options, --help and --version; anything
// else on the command line is a usage error.
struct CommandLineAnswer {
  enum class Action { Run, Print };
  Action action = Action::Run;
  int exitCode = 0;  // with Print: 0 for --help and --version, 2 for a usage error
  std::string out;   // for standard output
  std::string err;   // for standard error
};

// `arguments` excludes the program name.
CommandLineAnswer ReadCommandLine(std::span<const char* const> arguments);

// Writes a Print answer's texts and returns the status to exit with: the answer's own, or 1 with
// a line on `err` when `out` could not take its text (a full disk, a closed pipe), so that a
// script does not take a lost answer for a given one.
int PrintCommandLineAnswer(const CommandLineAnswer& answer, std::FILE* out, std::FILE* err);

}  // namespace tavorin
