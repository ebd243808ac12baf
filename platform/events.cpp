#include "platform/events.h"

#include "platform/shell.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace platform {

void processEvents(int waitMs) {
  // Handles what is pending, and what that brings, until nothing is left or the time is up;
  // it never sits out the rest of the time with nothing to do.
  if (waitMs > 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents, waitMs);
  else
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {
// Sleeps in the event loop until the shell reports output or its end.
void sleepUntilActivity(Shell& shell) {
  if (!shell.isRunning()) return;
  QEventLoop loop;
  QObject::connect(&shell, &Shell::activity, &loop, &QEventLoop::quit);
  loop.exec();
}
}  // namespace

void waitWhileRunning(Shell& shell, int eventWait, const std::function<void()>& eachPass) {
  for (;;) {
    processEvents(eventWait);
    if (eachPass) eachPass();
    if (!shell.isRunning()) return;
    sleepUntilActivity(shell);
  }
}

void RunAndWait(Shell& shell, const QString& commandLine, int eventWait, const std::function<void()>& eachPass) {
  shell.execute(commandLine);
  waitWhileRunning(shell, eventWait, eachPass);
}

}  // namespace platform
