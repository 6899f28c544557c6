#pragma once
// Tells the benchmark that started a probe program that its first window is on screen: one
// line on standard output with the processor time the program has used so far, in
// nanoseconds. The benchmark stops its clock on that line, not at the program's exit.

#include <QTest>
#include <QWidget>
#include <cstdio>
#include <ctime>

inline int ReportFirstShown(QWidget& Window) {
  Window.show();
  if (!QTest::qWaitForWindowExposed(&Window)) return 1;
  QCoreApplication::processEvents();
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  std::printf("%lld\n", static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
  std::fflush(stdout);
  return 0;
}
