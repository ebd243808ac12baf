#pragma once
// A shell whose commands all run in one long-lived /bin/sh, for runs of many short, independent
// commands (the settings reader's hundred-odd reads): no new /bin/sh starts per command. Each
// command line runs whole, as with ProcessShell, with its standard input empty (or the one line
// handed to it), its output and errors merged, and its exit status as errorCode(). Unlike
// ProcessShell, what a command changes in the shell itself (the folder, shell variables) stays
// for the next; `exit` ends the command with its status, and the next command starts a new
// session.
#include "platform/shell.h"

#include <QProcess>

namespace platform {

class SessionShell final : public Shell {
  Q_OBJECT
 public:
  SessionShell();
  ~SessionShell() override;

  void execute(const QString& commandLine) override;
  void executeWithInput(const QString& commandLine, const QByteArray& line) override;
  bool isRunning() const override { return pending_; }
  int errorCode() const override { return errorCode_; }
  QString result() const override { return QString::fromUtf8(output_); }
  QString readAll() const override { return result(); }
  void waitForEnd() override;

 private:
  void start(const QString& commandLine, const QByteArray* inputLine);
  bool ensureSession();
  void collect();
  void sessionEnded();

  QProcess session_;
  QByteArray marker_;  // random per session: ends each command's output, then its status
  QByteArray pending_output_;
  QByteArray output_;
  int errorCode_ = 0;
  bool pending_ = false;
  bool ending_ = false;  // the session's shell was told to exit
};

}  // namespace platform
