#pragma once
// Tells the benchmark that started a probe program that its first window is on screen: one
// line on standard output with the processor time the program has used so far, in
// nanoseconds, written as soon as the window's first exposure has been painted and handed to
// the display. The benchmark stops its clock on that line, not at the program's exit; the
// program then ends.
//
// The window runs in the program's own event loop, as a real program's does: what the
// program leaves for after its first paint is not timed, and no polling delays the paint.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <functional>

namespace StartupProbe {

// Takes the first exposure of Window's native window, has it painted there and then, and
// reports.
class TFirstPaintReport : public QObject {
 public:
  explicit TFirstPaintReport(QWidget& Window) : window_(Window) {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (reported_ || Event->type() != QEvent::Expose || Watched != window_.windowHandle()) {
      return QObject::eventFilter(Watched, Event);
    }
    // The window's own handling paints it and flushes the picture to the display.
    Watched->event(Event);
    if (!window_.windowHandle()->isExposed()) return true;
    reported_ = true;
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("%lld\n", static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
    std::fflush(stdout);
    QCoreApplication::exit(0);
    return true;
  }

 private:
  QWidget& window_;
  bool reported_ = false;
};

}  // namespace StartupProbe

// Show shows Window (by default, Window.show()); the program's exit status follows.
inline int ReportFirstShown(QWidget& Window, const std::function<void()>& Show = {}) {
  StartupProbe::TFirstPaintReport report(Window);
  QCoreApplication::instance()->installEventFilter(&report);
  // A window that never shows fails the probe rather than hanging it.
  QTimer::singleShot(30000, [] { QCoreApplication::exit(1); });
  if (Show) {
    Show();
  } else {
    Window.show();
  }
  return QApplication::exec();
}
