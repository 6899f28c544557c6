/*
 * Converts menu subtrees to clipboard data and back. Copying stores the records twice, as bytes
 * under the editor's own format and as indented captions; pasting reads the bytes alone, so the
 * plain text is never parsed.
 */
#include "ui/clipboard/subtree_clipboard.h"

#include <QMimeData>
#include <string_view>

#include "model/subtree_bytes.h"
#include "ui/text/text_convert.h"

namespace Editor {

const QString kSubtreeMimeType = QStringLiteral("application/x-quintrel-subtree");

std::unique_ptr<QMimeData> SubtreeMimeData(const std::vector<Model::TNodeRecord>& Records) {
  // Encoded first, so a subtree that is too large throws before any text or clipboard data is
  // built.
  const std::string bytes = Model::SubtreeBytes(Records);
  QString text;
  for (const Model::TNodeRecord& record : Records) {
    // Two spaces for each level: a record of depth 2 starts with four.
    text += QString(record.Depth * 2, QLatin1Char(' ')) + FromLatin1(record.Caption) +
            QLatin1Char('\n');
  }
  auto data = std::make_unique<QMimeData>();
  data->setData(kSubtreeMimeType, QByteArray::fromStdString(bytes));
  data->setText(text);
  return data;
}

std::vector<Model::TNodeRecord> SubtreeFromMimeData(const QMimeData* Data) {
  if (!Data || !Data->hasFormat(kSubtreeMimeType)) {
    throw Model::ESubtreeBytesError("The clipboard holds no menu items to paste.");
  }
  // Data of this program's own shares its bytes: nothing is copied before the checks.
  const QByteArray bytes = Data->data(kSubtreeMimeType);
  return Model::SubtreeFromBytes(
      std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace Editor
