#pragma once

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

}  // namespace tavorin
