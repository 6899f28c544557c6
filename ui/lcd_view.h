#pragma once
// A character LCD drawn on screen: a fixed grid of monospace characters, light on a dark
// panel, as the simulated device's display shows it.

#include <QStringList>
#include <QWidget>

namespace Editor {

class TLcdView : public QWidget {
  Q_OBJECT
 public:
  explicit TLcdView(QWidget* Parent = nullptr);

  // The display's lines; all are drawn in a grid as wide as the longest one.
  void SetLines(const QStringList& Lines);
  const QStringList& Lines() const { return lines_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

 private:
  QSize GridSize() const;  // columns and rows

  QStringList lines_;
};

}  // namespace Editor
