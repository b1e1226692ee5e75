// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "ProgramVersion.h"

namespace tavorin {
namespace {

// What --help prints after the usage line.
constexpr std::string_view kHelp =
    "A small always-on-top panel with a 24-hour clock and a countdown of up to 599 seconds.\n"
    "Right-click the panel for its menu.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Settings are kept in $XDG_CONFIG_HOME/win.ini (default ~/.config/win.ini), section\n"
    "[tavorin], and written when the panel is closed from its menu.\n";

// The usage line followed by the help text; both the help answer and every argument error end with
// it.
std::string Usage() {
  return "Usage: " + std::string(kProgramName) + " [--help | --version]\n" + std::string(kHelp);
}

}  // namespace

CommandLineAnswer ReadCommandLine(std::span<const char* const> arguments) {
  bool help = false;
  bool version = false;
  // Every argument is checked before help or version is answered, so "--help -x" still fails with
  // exit code 2 and the usage on err.
  for (std::string_view argument : arguments) {
    if (argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else {
      // "-x" is reported as "unknown option '-x'", and "foo" as "unexpected argument 'foo'".
      const std::string_view what =
          argument.starts_with('-') ? "unknown option" : "unexpected argument";
      return {CommandLineAnswer::Action::Print, 2, "",
              std::string(kProgramName) + ": " + std::string(what) + " '" + std::string(argument) +
                  "'\n" + Usage()};
    }
  }
  // Help wins when both --help and --version are given.
  if (help) return {CommandLineAnswer::Action::Print, 0, Usage(), ""};
  if (version)
    return {CommandLineAnswer::Action::Print, 0, std::string(kApplicationTitle) + "\n", ""};
  // With no arguments, the default-constructed answer is returned.
  return {};
}

int PrintCommandLineAnswer(const CommandLineAnswer& answer, std::FILE* out, std::FILE* err) {
  // Cleared so that a failure which sets no errno is reported as "write error", not with an
  // earlier code.
  errno = 0;
  const bool written =
      std::fputs(answer.out.c_str(), out) >= 0 && std::fflush(out) == 0 && !std::ferror(out);
  // When out cannot be written, the result is 1 whatever the answer's exit code, and answer.err is
  // not printed.
  if (!written) {
    const int why = errno;
    std::fprintf(err, "%s: cannot write to standard output: %s\n", kProgramName,
                 why != 0 ? std::strerror(why) : "write error");
    return 1;
  }
  // Failures writing to err are not checked; the answer's exit code is returned regardless.
  std::fputs(answer.err.c_str(), err);
  std::fflush(err);
  return answer.exitCode;
}

}  // namespace tavorin
