#include "ui/subtree_clipboard.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include "ui/text_convert.h"

namespace Editor {

const QString kSubtreeMimeType = QStringLiteral("application/x-quintrel-subtree");

namespace {

constexpr quint32 kMagic = 0x51535431;  // "QST1"
// Far more items than any menu holds; a larger count can only be damage.
constexpr quint32 kMostRecords = 10000000;

}  // namespace

std::unique_ptr<QMimeData> SubtreeMimeData(const std::vector<Model::TNodeRecord>& Records) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << kMagic << static_cast<quint32>(Records.size());
  QString text;
  for (const Model::TNodeRecord& record : Records) {
    out << static_cast<qint32>(record.Depth) << static_cast<qint32>(record.Style)
        << QByteArray::fromStdString(record.Caption) << QByteArray::fromStdString(record.Define);
    text += QString(record.Depth * 2, QLatin1Char(' ')) + FromLatin1(record.Caption) +
            QLatin1Char('\n');
  }
  auto data = std::make_unique<QMimeData>();
  data->setData(kSubtreeMimeType, bytes);
  data->setText(text);
  return data;
}

std::vector<Model::TNodeRecord> SubtreeFromMimeData(const QMimeData* Data) {
  if (!Data || !Data->hasFormat(kSubtreeMimeType)) return {};
  const QByteArray bytes = Data->data(kSubtreeMimeType);
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0, count = 0;
  in >> magic >> count;
  if (in.status() != QDataStream::Ok || magic != kMagic || count == 0 || count > kMostRecords) {
    return {};
  }
  std::vector<Model::TNodeRecord> records;
  int previousDepth = -1;
  for (quint32 i = 0; i < count; ++i) {
    qint32 depth = 0, style = 0;
    QByteArray caption, define;
    in >> depth >> style >> caption >> define;
    // The first item is the top; each next one is at most one level deeper than the one
    // before it, and no other item is at the top's level.
    const bool shapeOk = i == 0 ? depth == 0 : depth >= 1 && depth <= previousDepth + 1;
    if (in.status() != QDataStream::Ok || !shapeOk) return {};
    records.push_back({depth, caption.toStdString(), style, define.toStdString()});
    previousDepth = depth;
  }
  return records;
}

}  // namespace Editor
