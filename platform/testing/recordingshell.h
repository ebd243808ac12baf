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
  QByteArray input;    // the line handed on standard input, empty when none
  bool hadInput = false;
  int mode = 0;
};

struct ShellAnswer {
  int exitCode = 0;
  QString output;
};

// Shared by every shell a test creates, so the test sees all calls in order.
struct ShellLog {
  QList<ShellCall> calls;
  // Decides the answer of each call; the default answers exit 0 with no output.
  std::function<ShellAnswer(const ShellCall&)> answer;
  QStringList commandLines() const;
};

class RecordingShell final : public Shell {
  Q_OBJECT
 public:
  explicit RecordingShell(std::shared_ptr<ShellLog> log) : log_(std::move(log)) {}
  void execute(const QString& commandLine) override { run(commandLine, nullptr); }
  void executeWithInput(const QString& commandLine, const QByteArray& line) override {
    run(commandLine, &line);
  }
  bool isRunning() const override { return false; }
  int errorCode() const override { return last_.exitCode; }
  QString result() const override { return last_.output; }
  QString readAll() const override { return last_.output; }
  void waitForEnd() override {}

 private:
  void run(const QString& commandLine, const QByteArray* input);
  std::shared_ptr<ShellLog> log_;
  ShellAnswer last_;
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
