#include "platform/testing/recordingshell.h"

namespace platform::testing {

QStringList ShellLog::commandLines() const {
  QStringList lines;
  for (const ShellCall& c : calls) lines << c.commandLine;
  return lines;
}

void RecordingShell::run(const QString& commandLine, const QByteArray* input) {
  ShellCall call{commandLine, input ? *input : QByteArray(), input != nullptr, mode()};
  log_->calls << call;
  last_ = log_->answer ? log_->answer(call) : ShellAnswer{};
  emit activity();
}

RecordingShells::RecordingShells() : log_(std::make_shared<ShellLog>()) {}

}  // namespace platform::testing
