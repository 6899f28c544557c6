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

// Clipboard data that carries Records.
std::unique_ptr<QMimeData> SubtreeMimeData(const std::vector<Model::TNodeRecord>& Records);

// The subtree Data carries, or nothing when it carries none or a damaged one: clipboard data
// comes from any program, so every field is checked before anything is built from it.
std::vector<Model::TNodeRecord> SubtreeFromMimeData(const QMimeData* Data);

}  // namespace Editor
