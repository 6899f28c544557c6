#include "ui/widgets/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace Editor {

namespace {

// Watches Widget for its first paint event. The work goes to the event loop rather than
// running inside the paint, so the rest of the window is painted and on screen first.
class TFirstPaintWatch : public QObject {
 public:
  TFirstPaintWatch(QWidget& Widget, std::function<void()> Work)
      : QObject(&Widget), work_(std::move(Work)) {
    Widget.installEventFilter(this);
    QTimer::singleShot(kFirstPaintPatienceMs, this, &TFirstPaintWatch::Run);
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && !scheduled_) {
      scheduled_ = true;
      QTimer::singleShot(0, this, &TFirstPaintWatch::Run);
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  void Run() {
    if (done_) return;
    done_ = true;
    parent()->removeEventFilter(this);
    // Work may ask the user and wait in an event loop of its own: the watch has let go of the
    // widget and of the work before.
    const std::function<void()> work = std::move(work_);
    deleteLater();
    work();
  }

  std::function<void()> work_;
  bool scheduled_ = false;
  bool done_ = false;
};

}  // namespace

void AfterFirstPaint(QWidget& Widget, std::function<void()> Work) {
  new TFirstPaintWatch(Widget, std::move(Work));
}

}  // namespace Editor
