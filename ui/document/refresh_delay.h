#pragma once
// When the views that read the whole menu (the device preview's tables, the status bar's count
// of what Export would refuse) catch up with an edit.

#include "model/menu_tree.h"

namespace Editor {

// A menu up to this many items is read again as soon as the edit is done: it costs well under
// a millisecond. A larger one, which no firmware table can number anyway, is read once the
// user pauses, so that a click or a keystroke never waits for a read of the whole menu.
constexpr int kPromptRefreshItems = 2000;
constexpr int kPauseBeforeRefreshMs = 300;

inline int RefreshDelayMs(const Model::TMenuTree& Tree) {
  return Tree.Count() > kPromptRefreshItems ? kPauseBeforeRefreshMs : 0;
}

}  // namespace Editor
