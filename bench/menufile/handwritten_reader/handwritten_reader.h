#pragma once
// The least a reader of the writer's own flash files does, written by hand as the yardstick
// for the menu file reader: it trusts the file to be what the writer writes, finds each row's
// parent with the tree's own look-up by position, and builds the same tree through the same
// calls. No letter case, no escapes, no checks, no messages.

#include <memory>
#include <string_view>

#include "model/menu_tree.h"

namespace HandwrittenReader {

// The tree the rows of Text describe.
std::unique_ptr<Model::TMenuTree> ReadMenu(std::string_view Text);

}  // namespace HandwrittenReader
