/*
 * Both functions lean on the menu file tests' helpers, so the example tree and its fixture stay
 * defined there.
 */
#include "tests/firmware/worked_example.h"

#include "tests/support/test_support.h"

namespace FirmwareTest {

void BuildWorkedExample(Model::TMenuDocument& Document) {
  Document.Options.MaxCaptionLength = 8;
  MenuFileTest::BuildWorkedExample(Document.Tree);
}

std::string WorkedExampleHeader() { return MenuFileTest::Fixture("worked_example.h"); }

}  // namespace FirmwareTest
