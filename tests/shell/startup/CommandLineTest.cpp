// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace tavorin {
namespace {

// Wraps ReadCommandLine so that each test can pass a braced list of argument strings, where an
// empty list stands for no arguments at all.
CommandLineAnswer Read(std::vector<const char*> arguments) {
  return ReadCommandLine(arguments);
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Rewinding first lets this read back a stream just written, whose position sits at its end. Each
// byte is taken as an int, so EOF stays distinct from any byte value.
std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(CommandLineTest, NoArgumentsRunsThePanel) {
  EXPECT_EQ(Read({}).action, CommandLineAnswer::Action::Run);
}

TEST(CommandLineTest, HelpAndVersionPrintOnStandardOutputAndSucceed) {
  const CommandLineAnswer version = Read({"--version"});
  EXPECT_EQ(version.action, CommandLineAnswer::Action::Print);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "tavorin clock 1.00\n");
  EXPECT_EQ(version.err, "");

  const CommandLineAnswer help = Read({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: tavorin-clock [--help | --version]\n")) << help.out;
  EXPECT_EQ(help.err, "");
  // Asked for both, the help (which names the version option) wins wherever it stands.
  EXPECT_EQ(Read({"--version", "--help"}).out, help.out);
}

TEST(CommandLineTest, AnythingElseIsAUsageErrorEvenBesideAKnownOption) {
  const struct {
    std::vector<const char*> arguments;
    std::string firstLine;
  } cases[] = {
      {{"--verbose"}, "tavorin-clock: unknown option '--verbose'"},
      {{"-h"}, "tavorin-clock: unknown option '-h'"},
      {{"--help=all"}, "tavorin-clock: unknown option '--help=all'"},
      {{"--version", "-platform"}, "tavorin-clock: unknown option '-platform'"},
      {{"--help", "--bogus"}, "tavorin-clock: unknown option '--bogus'"},
      {{"win.ini"}, "tavorin-clock: unexpected argument 'win.ini'"},
      {{""}, "tavorin-clock: unexpected argument ''"},
  };
  // The usage text comes from the help answer itself, so each error is checked as its own first
  // line followed by that same text, with no second copy kept here.
  const std::string usage = Read({"--help"}).out;
  for (const auto& c : cases) {
    const CommandLineAnswer answer = Read(c.arguments);
    EXPECT_EQ(answer.action, CommandLineAnswer::Action::Print) << c.firstLine;
    EXPECT_EQ(answer.exitCode, 2) << c.firstLine;
    EXPECT_EQ(answer.out, "") << c.firstLine;
    EXPECT_EQ(answer.err, c.firstLine + "\n" + usage);
  }
}

// The status says whether the answer reached its reader: a help or version that could not be
// written (standard output on a full disk) is a failure, told on standard error.
TEST(CommandLineTest, AnAnswerThatCannotBeWrittenExitsWithFailure) {
  // Each answer is printed twice: once to a temporary file, where it must arrive whole with status
  // 0, then to /dev/full, where writes fail with ENOSPC, giving status 1 and a line on the error
  // stream.
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    const CommandLineAnswer answer = Read({option});
    File written(std::tmpfile(), std::fclose);
    File full(std::fopen("/dev/full", "w"), std::fclose);
    File err(std::tmpfile(), std::fclose);
    // Stops this case before a null FILE reaches the printer if any stream failed to open, as
    // fopen does when /dev/full is absent.
    ASSERT_TRUE(written && full && err);

    EXPECT_EQ(PrintCommandLineAnswer(answer, written.get(), err.get()), 0);
    EXPECT_EQ(Contents(written.get()), answer.out);
    // The first call left the error stream empty, so after this one it holds exactly the single
    // line with strerror's text for ENOSPC.
    EXPECT_EQ(PrintCommandLineAnswer(answer, full.get(), err.get()), 1);
    EXPECT_EQ(Contents(err.get()),
              "tavorin-clock: cannot write to standard output: No space left on device\n");
  }
}

}  // namespace
}  // namespace tavorin
