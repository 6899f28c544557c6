#pragma once
// The toolbar's icons, drawn here so that they look the same on every desktop and need no
// icon theme or image files.

#include <QIcon>

namespace Editor {

enum class TActionIcon {
  New,
  Import,
  Export,
  Undo,
  Redo,
  Add,
  AddChild,
  Delete,
  MoveUp,
  MoveDown,
  Indent,
  Outdent
};

QIcon ActionIcon(TActionIcon Which);

}  // namespace Editor
