// The commands of quintrel-cli as the command line finds them and --help lists them: which
// command the arguments name, the options and operands it is handed, and the help laid out
// from what each command says of itself.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "cli/command_list.h"
#include "cli/usage_text.h"

using ::testing::ElementsAre;

namespace {

// A command that keeps the command line it was handed.
class TRecordingCommand final : public Cli::TCommand {
 public:
  // The defaults let a test of parsing give only a name and options; the help test passes its own
  // synopsis and description. In an option such as {"-o", true}, the flag says that it takes a
  // value.
  TRecordingCommand(std::string Name, std::vector<Cli::TOptionSpec> Options,
                    std::vector<std::string> Synopsis = {"FILE"},
                    std::string Description = "does it\n")
      : name_(std::move(Name)),
        options_(std::move(Options)),
        synopsis_(std::move(Synopsis)),
        description_(std::move(Description)) {}

  // The view points into name_, so it holds only as long as the command does.
  std::string_view Name() const override { return name_; }
  std::vector<Cli::TOptionSpec> Options() const override { return options_; }
  std::vector<std::string> Synopsis() const override { return synopsis_; }
  std::string Description() const override { return description_; }
  // Each call replaces the line kept before, so a test sees just the latest one, while reads
  // counts up. A command that was not chosen stays at 0.
  void Read(const Cli::TCommandLine& Line) override {
    line = Line;
    ++reads;
  }
  int Run(std::ostream&, std::ostream&) const override { return 0; }

  Cli::TCommandLine line;
  int reads = 0;

 private:
  std::string name_;
  std::vector<Cli::TOptionSpec> options_;
  std::vector<std::string> synopsis_;
  std::string description_;
};

// "name=value" for each option, then the operands.
std::vector<std::string> Taken(const Cli::TCommandLine& Line) {
  std::vector<std::string> taken;
  // Options come first wherever they stood among the operands. One without a value still gets its
  // "=", so a bare --all appears as "--all=".
  for (const Cli::TOption& option : Line.Options) taken.push_back(option.Name + "=" + option.Value);
  taken.insert(taken.end(), Line.Operands.begin(), Line.Operands.end());
  return taken;
}

class CliCommandLine : public ::testing::Test {
 protected:
  // "po" goes in ahead of "po export", so a lookup that stopped at the first name to match would
  // pick the wrong command. The tests rely on these places: index 0 is "po" and index 1 "po
  // export".
  CliCommandLine() {
    commands.push_back(
        std::make_unique<TRecordingCommand>("po", std::vector<Cli::TOptionSpec>{{"-o", true}}));
    commands.push_back(std::make_unique<TRecordingCommand>(
        "po export",
        std::vector<Cli::TOptionSpec>{{"-o", true}, {"--all", false}, {"--lang", true}}));
  }
  // The cast is unchecked and holds because the fixture puts nothing but TRecordingCommand in the
  // list.
  TRecordingCommand& Command(size_t Index) {
    return static_cast<TRecordingCommand&>(*commands[Index]);
  }
  // Returns the chosen command itself, so a test can compare its address with an entry of the
  // list.
  Cli::TCommand& Read(const std::vector<std::string>& Args) {
    return Cli::ReadCommandLine(commands, Args);
  }
  // Arguments that raise no usage error give "(taken)", which matches no expected message, so the
  // comparison fails and shows why. Other exceptions pass through and fail the test.
  std::string UsageError(const std::vector<std::string>& Args) {
    try {
      Read(Args);
    } catch (const Cli::EUsageError& error) {
      return error.what();
    }
    return "(taken)";
  }

  Cli::TCommands commands;
};

}  // namespace

TEST_F(CliCommandLine, ACommandOfTwoWordsIsChosenOverOneOfItsFirstWord) {
  EXPECT_EQ(&Read({"po", "export", "in.h", "-o", "dir"}), &Command(1));
  EXPECT_THAT(Taken(Command(1).line), ElementsAre("-o=dir", "in.h"));
  // The one-word command must not be handed the line even in passing.
  EXPECT_EQ(Command(0).reads, 0);
  // "po" alone, or followed by anything but "export", is the one-word command.
  EXPECT_EQ(&Read({"po", "exports", "in.h"}), &Command(0));
  // "exports" is not the word "export", so it is left as the first operand of "po".
  EXPECT_THAT(Taken(Command(0).line), ElementsAre("exports", "in.h"));
  EXPECT_EQ(&Read({"po"}), &Command(0));
  // The operands of the read before must be gone, not added to.
  EXPECT_THAT(Taken(Command(0).line), ElementsAre());
}

TEST_F(CliCommandLine, AWordOfANameIsMatchedWhole) {
  commands.erase(commands.begin());  // only "po export" is left
  EXPECT_EQ(UsageError({"po"}), "unknown command 'po'");
  EXPECT_EQ(UsageError({"po", "exp"}), "unknown command 'po'");
  // One argument holding a space is a single word, so it does not match a name of two.
  EXPECT_EQ(UsageError({"po export", "in.h"}), "unknown command 'po export'");
  EXPECT_EQ(UsageError({}), "no command given");
}

TEST_F(CliCommandLine, OptionsAreTakenApartAsHelpSays) {
  // A long option's value starts after the first "=", so "--lang=de=x" gives "de=x". "-o" takes
  // the next argument whatever it looks like, even "--all" or "-". The first "--" is dropped and
  // ends the options; a second one is an operand.
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> taken;
  } cases[] = {
      {{"po", "export", "a.h", "-o", "d", "b.h"}, {"-o=d", "a.h", "b.h"}},
      {{"po", "export", "--all", "--lang=de=x", "a.h"}, {"--all=", "--lang=de=x", "a.h"}},
      {{"po", "export", "--lang=", "a.h"}, {"--lang=", "a.h"}},
      {{"po", "export", "-o", "-", "-"}, {"-o=-", "-"}},
      {{"po", "export", "--", "--all", "-o"}, {"--all", "-o"}},
      {{"po", "export", "-o", "--all"}, {"-o=--all"}},
      {{"po", "export", "--all", "--", "-o", "--"}, {"--all=", "-o", "--"}},
  };
  for (const auto& c : cases) {
    Read(c.args);
    EXPECT_EQ(Taken(Command(1).line), c.taken) << ::testing::PrintToString(c.args);
  }
}

TEST_F(CliCommandLine, AnOptionTheCommandDoesNotTakeAsGivenIsAUsageError) {
  // Options belong to the command chosen: --all is known to "po export" but not to "po". "=" parts
  // a name from its value only after two dashes, so "--each=1" is reported as --each but "-o=d"
  // whole.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"po", "export", "--each", "a.h"}, "unknown option --each for po export"},
      {{"po", "export", "--each=1", "a.h"}, "unknown option --each for po export"},
      {{"po", "--all", "a.h"}, "unknown option --all for po"},
      {{"po", "export", "a.h", "-o"}, "-o needs a value"},
      {{"po", "export", "--all=yes", "a.h"}, "--all takes no value"},
      {{"po", "export", "--all", "a.h", "--all"}, "--all is given twice"},
      {{"po", "export", "-o=d", "a.h"}, "unknown option -o=d for po export"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UsageError(c.args), c.error) << ::testing::PrintToString(c.args);
  }
}

TEST(CliLoneOption, IsTheOnlyArgumentOrAUsageError) {
  EXPECT_TRUE(Cli::IsLoneOption({"-h"}, {"--help", "-h"}));
  // An option that is not the first argument gives false, not an error.
  EXPECT_FALSE(Cli::IsLoneOption({"check", "--help"}, {"--help", "-h"}));
  EXPECT_FALSE(Cli::IsLoneOption({}, {"--help", "-h"}));
  try {
    Cli::IsLoneOption({"--help", "check"}, {"--help", "-h"});
    // Reached only if the call above did not throw.
    ADD_FAILURE() << "--help check was taken";
  } catch (const Cli::EUsageError& error) {
    EXPECT_STREQ(error.what(), "--help takes nothing after it");
  }
}

TEST(CliUsageText, LaysOutEachCommandFromWhatItSaysOfItself) {
  Cli::TCommands commands;
  commands.push_back(std::make_unique<TRecordingCommand>(
      "po export", std::vector<Cli::TOptionSpec>{},
      std::vector<std::string>{"IN -o DIR", "[--all]"}, "writes a file\nfor each language\n"));
  commands.push_back(std::make_unique<TRecordingCommand>("check", std::vector<Cli::TOptionSpec>{},
                                                         std::vector<std::string>{"FILE..."},
                                                         "lists problems\n"));
  // The longest name, "po export", has 9 letters, so descriptions start at column 10. A further
  // synopsis line is indented by 25, the width of "  quintrel-cli po export ". StartsWith leaves
  // whatever follows the descriptions open.
  const std::string help = Cli::UsageText(commands);
  EXPECT_THAT(help, ::testing::StartsWith("Usage:\n"
                                          "  quintrel-cli po export IN -o DIR\n"
                                          "                         [--all]\n"
                                          "  quintrel-cli check FILE...\n"
                                          "  quintrel-cli --help\n"
                                          "  quintrel-cli --version\n"
                                          "\n"
                                          // a column after the longest name
                                          "po export writes a file\n"
                                          "          for each language\n"
                                          "check     lists problems\n"
                                          "\n"));
}

namespace {

// True when Text names Option whole: "-o" in "IN -o OUT" or "[-o]", not in "-oX".
bool NamesOption(const std::string& Text, std::string_view Option) {
  // A hit inside a longer word does not end the search: in "--allow [--all]" the first is followed
  // by "o", and the next, before "]", counts.
  for (size_t at = Text.find(Option); at != std::string::npos; at = Text.find(Option, at + 1)) {
    const size_t end = at + Option.size();
    if (end == Text.size() || Text[end] == ' ' || Text[end] == ']' || Text[end] == '\n')
      return true;
  }
  return false;
}

}  // namespace

// What each command of the program says of itself agrees with what it takes.
TEST(CliCommands, HaveNamesOfTheirOwnAndShowEveryOptionInTheirSynopsis) {
  const Cli::TCommands commands = Cli::AllCommands();
  // With an empty list the loop below would check nothing and pass.
  ASSERT_FALSE(commands.empty());
  std::set<std::string_view> names;
  for (const std::unique_ptr<Cli::TCommand>& command : commands) {
    EXPECT_TRUE(names.insert(command->Name()).second) << command->Name();
    std::string synopsis;
    // The newline keeps the end of one line from running into the next and is one of the endings
    // NamesOption accepts.
    for (const std::string& line : command->Synopsis()) synopsis += line + '\n';
    // A new set for each command: two commands may share an option, but one may not list it twice.
    std::set<std::string_view> options;
    for (const Cli::TOptionSpec& option : command->Options()) {
      EXPECT_TRUE(options.insert(option.Name).second) << command->Name() << " " << option.Name;
      EXPECT_TRUE(NamesOption(synopsis, option.Name)) << command->Name() << " " << option.Name;
    }
    const std::string description = command->Description();
    // Stops here because back() on an empty string is undefined.
    ASSERT_FALSE(description.empty()) << command->Name();
    EXPECT_EQ(description.back(), '\n') << command->Name();
  }
}
