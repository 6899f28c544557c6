// The firmware check itself: it passes the worked example's header and catches headers that
// firmware would read differently from the tree.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/menu_document.h"
#include "tests/firmware/firmware_check.h"
#include "tests/support/test_support.h"

using namespace FirmwareTest;

namespace {

class FirmwareWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FirmwareToolchainPresent()) GTEST_SKIP() << "cc, avr-gcc or avr-nm not found";
    MenuFileTest::BuildWorkedExampleDocument(document);
  }

  // The worked example's header with the first From replaced by To.
  static std::string HeaderWith(const std::string& From, const std::string& To) {
    std::string header = MenuFileTest::Fixture("worked_example.h");
    const size_t at = header.find(From);
    // EXPECT_NE records the failure but does not return, and ASSERT_NE cannot be used in a
    // function that returns a value. The header then comes back unchanged, so the position must be
    // tested again before replace.
    EXPECT_NE(at, std::string::npos) << From;
    return at == std::string::npos ? header : header.replace(at, From.size(), To);
  }

  Model::TMenuDocument document;
};

// One edit of the worked example's header and the text it must provoke. Only the first occurrence
// of from changes, so it has to be specific enough to hit the intended place.
struct Fault {
  const char* name;
  const char* from;
  const char* to;
  const char* symptom;  // a piece of the problem report
};

// Shows the case by its name in test listings.
void PrintTo(const Fault& Case, std::ostream* Out) { *Out << Case.name; }

// FirmwareWalk already derives from Test, so only the parameter interface is added; TEST_P then
// has both the document and HeaderWith.
class FirmwareWalkFault : public FirmwareWalk, public ::testing::WithParamInterface<Fault> {};

}  // namespace

TEST_F(FirmwareWalk, WorkedExampleGivesItsTree) {
  EXPECT_THAT(FirmwareProblems(MenuFileTest::Fixture("worked_example.h"), document.Tree, 8),
              ::testing::IsEmpty());
}

TEST_P(FirmwareWalkFault, IsReported) {
  const auto problems =
      FirmwareProblems(HeaderWith(GetParam().from, GetParam().to), document.Tree, 8);
  // One matching message is enough, since a single edit can upset more than one of the three
  // builds.
  EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr(GetParam().symptom)));
}

// One extra caption byte turns 7 * 9 + 1 = 64 into 65. A single stray quote leaves a literal open;
// a pair balances, but pe then stands bare between two literals and the compiler refuses it. A
// blank in a name still compiles: MN_EX is defined as "IT 5" and MN_EXIT stays undefined, which
// the name checks notice. A dash draws a warning about the macro name, which -Werror turns into an
// error.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirmwareWalkFault,
    ::testing::Values(Fault{"CaptionOneByteShort", "\"Sound   \"", "\"Sound  \"",
                            "error Menu size is not rows plus one"},
                      Fault{"CaptionOneByteLong", "\"Sound   \"", "\"Sound    \"",
                            "avr-gcc gives Menu 65 bytes, not 64"},
                      Fault{"WrongKind", "MENU_CHECK,", "MENU_RADIO,", "row 2 \"Sound   \" 2\n"},
                      Fault{"RowsOutOfOrder", "\"Fast    \", MENU_RADIO",
                            "\"Slow    \", MENU_RADIO", "row 6 \"Slow    \" 2\n"},
                      Fault{"WrongChildCount", "*/ 4, 2,", "*/ 4, 3,", "pair 1 4 3\n"},
                      Fault{"MissingPair", "/*SUBMENU of ID:03 */ 6, 2,\r\n", "",
                            "error SubMenuDefine pairs differ from SUBMENUDEFINE_COUNT"},
                      Fault{"SubmenuKindBeyondThePairs", "MENU_SUBITEM+1,", "MENU_SUBITEM+3,",
                            "error submenu kind opens a missing pair 3"},
                      Fault{"UnescapedQuoteInCaption", "\"Open    \"", "\"Op\"n    \"",
                            "Unterminated string literal"},
                      Fault{"UnescapedQuotePairInCaption", "\"Open    \"", "\"O\"pe\"n   \"",
                            "error:"},
                      Fault{"NameWithABlank", "#define MN_EXIT    5", "#define MN_EX IT    5",
                            "MN_EXIT is not 5"},
                      Fault{"NameWithADash", "#define MN_EXIT    5", "#define MN_EX-IT    5",
                            "whitespace after the macro name"},
                      Fault{"WrongNameValue", "#define SD_FILE    1", "#define SD_FILE    2",
                            "SD_FILE is not 1"}),
    [](const auto& info) { return std::string(info.param.name); });
