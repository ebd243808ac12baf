/*
 * Records each shell call in the shared log and answers it from the log's answer function. For
 * each call it also notes whether the event loop ran before that shell's next call or its
 * destruction.
 */
#include "platform/testing/recordingshell.h"

#include <QTimer>

namespace platform::testing {

QStringList ShellLog::commandLines() const {
  QStringList lines;
  for (const ShellCall& c : calls) lines << c.commandLine;
  return lines;
}

RecordingShell::~RecordingShell() {
  settleLastCall();
  ++log_->released;
}

void RecordingShell::run(const QString& commandLine, const QByteArray* input) {
  settleLastCall();
  ShellCall call{
      commandLine,      input ? *input : QByteArray(), input != nullptr, mode(), number_, errorCodeReads_, false,
      log_->callsMade++};
  log_->calls << call;
  lastSerial_ = call.serial;
  eventLoopRan_ = std::make_shared<bool>(false);
  // Each call gets its own flag, so the zero-delay timer of an earlier call can only set that
  // call's flag.
  QTimer::singleShot(0, [ran = eventLoopRan_] { *ran = true; });
  last_ = log_->answer ? log_->answer(call) : ShellAnswer{};
  emit activity();
}

void RecordingShell::settleLastCall() {
  // Nothing to settle: this shell has made no call since the last settling.
  if (lastSerial_ < 0) return;
  // The test may have cleared the log since; the call is found by its serial.
  for (ShellCall& call : log_->calls)
    if (call.serial == lastSerial_) call.eventLoopRanAfter = *eventLoopRan_;
  lastSerial_ = -1;
}

RecordingShells::RecordingShells() : log_(std::make_shared<ShellLog>()) {}

}  // namespace platform::testing
