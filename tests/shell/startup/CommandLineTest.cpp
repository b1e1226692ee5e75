#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace tavorin {
namespace {

CommandLineAnswer Read(std::vector<const char*> arguments) {
  return ReadCommandLine(arguments);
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
      {{"win.ini"}, "tavorin-clock: unexpected argument 'win.ini'"},
      {{""}, "tavorin-clock: unexpected argument ''"},
  };
  const std::string usage = Read({"--help"}).out;
  for (const auto& c : cases) {
    const CommandLineAnswer answer = Read(c.arguments);
    EXPECT_EQ(answer.action, CommandLineAnswer::Action::Print) << c.firstLine;
    EXPECT_EQ(answer.exitCode, 2) << c.firstLine;
    EXPECT_EQ(answer.out, "") << c.firstLine;
    EXPECT_EQ(answer.err, c.firstLine + "\n" + usage);
  }
}

}  // namespace
}  // namespace tavorin
