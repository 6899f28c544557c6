/*
 * Collects a heading, the listed rows and a count of the rest as separate lines and joins them
 * with newlines, so the text has no trailing line break.
 */
#include "ui/dialogs/skipped_rows_message.h"

#include <QStringList>

#include "ui/text/text_convert.h"

namespace Editor {

QString SkippedRowsMessage(const std::vector<MenuFile::TSkippedRow>& Skipped, int MaxListed) {
  QStringList lines;
  // Goes in even when Skipped is empty.
  lines.append(QStringLiteral("These rows of the file were not imported:"));
  const int total = static_cast<int>(Skipped.size());
  for (int i = 0; i < total && i < MaxListed; ++i) {
    const MenuFile::TSkippedRow& row = Skipped[static_cast<size_t>(i)];
    lines.append(QStringLiteral("Line %1: %2").arg(row.Line).arg(MessageText(row.Reason.c_str())));
  }
  // With 25 rows and MaxListed 20 this adds "... and 5 more."
  if (total > MaxListed) lines.append(QStringLiteral("... and %1 more.").arg(total - MaxListed));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace Editor
