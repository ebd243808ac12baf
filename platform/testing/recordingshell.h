#pragma once
// A shell for tests: records every command line (and the standard input it was handed) and
// answers with scripted output and exit codes, without running anything.
#include "platform/seam.h"
#include "platform/shell.h"

#include <QList>

#include <functional>
#include <memory>

namespace platform::testing {

struct ShellCall {
  QString commandLine;
  QByteArray input;  // the line handed on standard input, empty when none
  bool hadInput = false;
  int mode = 0;
  int shell = 0;                 // which shell, numbered from 0 in the order they were made
  int errorCodeReadsBefore = 0;  // how often that shell's exit code had been read before this call
  // Whether the event loop ran after this call before the next call on that shell, or before
  // the shell was released; settled then.
  bool eventLoopRanAfter = false;
  int serial = 0;  // the call's place among all calls of the log
};

struct ShellAnswer {
  int exitCode = 0;
  QString output;
};

// Shared by every shell a test creates, so the test sees all calls in order.
struct ShellLog {
  QList<ShellCall> calls;
  int made = 0;      // shells made
  int released = 0;  // shells released
  int callsMade = 0;
  // Decides the answer of each call; the default answers exit 0 with no output.
  std::function<ShellAnswer(const ShellCall&)> answer;
  QStringList commandLines() const;
};

class RecordingShell final : public Shell {
  Q_OBJECT
 public:
  explicit RecordingShell(std::shared_ptr<ShellLog> log) : log_(std::move(log)), number_(log_->made++) {}
  ~RecordingShell() override;
  void execute(const QString& commandLine) override { run(commandLine, nullptr); }
  void executeWithInput(const QString& commandLine, const QByteArray& line) override { run(commandLine, &line); }
  bool isRunning() const override { return false; }
  int errorCode() const override {
    ++errorCodeReads_;
    return last_.exitCode;
  }
  QString result() const override { return last_.output; }
  QString readAll() const override { return last_.output; }
  void waitForEnd() override {}

 private:
  void run(const QString& commandLine, const QByteArray* input);
  void settleLastCall();
  std::shared_ptr<ShellLog> log_;
  int number_;
  ShellAnswer last_;
  mutable int errorCodeReads_ = 0;
  int lastSerial_ = -1;                 // the serial of this shell's last call, -1 when none
  std::shared_ptr<bool> eventLoopRan_;  // set by a queued call posted with that call
};

// Makes every new shell a recording one for as long as it lives.
class RecordingShells final : public ShellMaker {
 public:
  RecordingShells();
  ShellLog& log() { return *log_; }
  std::unique_ptr<Shell> make() override { return std::make_unique<RecordingShell>(log_); }

 private:
  std::shared_ptr<ShellLog> log_;
  Seam<ShellMaker>::Scope use_{*this};
};

// Makes every new shell with `make` for as long as it lives, for tests whose shells run real
// command lines or keep more than the recording shell does.
class MadeShells final : public ShellMaker {
 public:
  explicit MadeShells(std::function<std::unique_ptr<Shell>()> make) : make_(std::move(make)) {}
  std::unique_ptr<Shell> make() override { return make_(); }

 private:
  std::function<std::unique_ptr<Shell>()> make_;
  Seam<ShellMaker>::Scope use_{*this};
};

}  // namespace platform::testing
