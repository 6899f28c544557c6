#pragma once
// Subtrees on the clipboard: a format of our own that any window of the editor can paste, and
// the captions as indented plain text for everything else.

#include <QString>
#include <memory>
#include <vector>

#include "model/subtree_records.h"

class QMimeData;

namespace Editor {

extern const QString kSubtreeMimeType;

// Clipboard data that carries Records. Throws Model::ESubtreeBytesError for a subtree
// beyond what the clipboard carries.
std::unique_ptr<QMimeData> SubtreeMimeData(const std::vector<Model::TNodeRecord>& Records);

// The subtree Data carries. Throws Model::ESubtreeBytesError, with the message for the user,
// when it carries none, a damaged one or one beyond the clipboard's bounds.
std::vector<Model::TNodeRecord> SubtreeFromMimeData(const QMimeData* Data);

}  // namespace Editor
