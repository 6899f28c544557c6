/*
 * Compares an exported header with its tree through three separate builds and gathers the
 * differences as messages. FirmwareProblems runs the walker, the name checks and the AVR size
 * check in turn in one scratch folder. A failed step becomes a message and the next check still
 * runs, so a header that the rewriter refuses is reported three times.
 */
#include "tests/firmware/firmware_check.h"

#include "tests/firmware/expected_menu.h"
#include "tests/firmware/firmware_build.h"

namespace FirmwareTest {

namespace {

// The root counts too when it has children; a tree without parents therefore expects a
// SubMenuDefine of one byte.
int ParentCount(const Model::TMenuTree& Tree) {
  int parents = 0;
  for (const Model::TMenuTreeNode* node = Tree.Root(); node != nullptr;
       node = node->NextInPreOrder()) {
    if (node->HasChildren()) ++parents;
  }
  return parents;
}

}  // namespace

bool FirmwareToolchainPresent() { return HostCompilerPresent() && AvrToolchainPresent(); }

std::vector<std::string> FirmwareProblems(const std::string& Header, const Model::TMenuTree& Tree,
                                          int32_t W) {
  std::vector<std::string> problems;
  const TTempFolder scratch;
  try {
    const std::string found = WalkHeader(Header, scratch);
    const std::string expected = ExpectedWalkerReport(Tree, W);
    if (found != expected) {
      problems.push_back("The walker found:\n" + found + "The tree designs:\n" + expected);
    }
  } catch (const EFirmwareStepFailed& e) {
    problems.push_back(e.what());
  }
  try {
    CheckNames(Header, ExpectedNameChecks(Tree), scratch);
  } catch (const EFirmwareStepFailed& e) {
    problems.push_back(e.what());
  }
  try {
    const TAvrTableSizes sizes = CompileForAvr(Header, scratch);
    // A row is its caption plus one byte, and one more byte follows the rows. With width 8 and
    // Count() 8, Menu takes 7 * 9 + 1 = 64 bytes.
    const long rowBytes = (W > 0 ? W : 0) + 1;
    const long menuBytes = (Tree.Count() - 1) * rowBytes + 1;
    const long pairBytes = 2L * ParentCount(Tree) + 1;
    if (sizes.Menu != menuBytes) {
      problems.push_back("avr-gcc gives Menu " + std::to_string(sizes.Menu) + " bytes, not " +
                         std::to_string(menuBytes));
    }
    if (sizes.SubMenuDefine != pairBytes) {
      problems.push_back("avr-gcc gives SubMenuDefine " + std::to_string(sizes.SubMenuDefine) +
                         " bytes, not " + std::to_string(pairBytes));
    }
  } catch (const EFirmwareStepFailed& e) {
    problems.push_back(e.what());
  }
  return problems;
}

}  // namespace FirmwareTest
