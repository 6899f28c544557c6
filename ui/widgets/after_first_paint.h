#pragma once
// Start-up work that the window's first picture does not need waits until that picture is on
// screen, so the window shows as soon as it can. Work runs from the event loop once Widget
// has been painted for the first time, or after a short while when it is not painted at all
// (a window started minimised, a panel whose dock is closed), so nothing waits for ever.

#include <QObject>
#include <functional>

class QWidget;

namespace Editor {

// How long work waits for a first paint that does not come.
inline constexpr int kFirstPaintPatienceMs = 1000;

// Runs Work once, after Widget's first paint. Nothing runs once Widget is gone.
void AfterFirstPaint(QWidget& Widget, std::function<void()> Work);

}  // namespace Editor
