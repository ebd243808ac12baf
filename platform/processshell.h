#pragma once
// The real shell: a /bin/sh process per command.
#include "platform/shell.h"

#include <QProcess>

namespace platform {

class ProcessShell final : public Shell {
  Q_OBJECT
 public:
  ProcessShell();
  ~ProcessShell() override;

  void execute(const QString& commandLine) override;
  void executeWithInput(const QString& commandLine, const QByteArray& line) override;
  bool isRunning() const override;
  int errorCode() const override { return errorCode_; }
  QString result() const override;
  QString readAll() const override { return result(); }
  void waitForEnd() override;

  // Process id of the running command, for tests that look at what the system can see of it.
  qint64 processId() const;

 private:
  void start(const QString& commandLine, const QByteArray* inputLine);
  void finishPrevious();
  void collectOutput();

  std::unique_ptr<QProcess> process_;
  // The output so far: the bytes read and not yet decoded, after the text decoded from the
  // first decodedBytes_ bytes.
  mutable QByteArray undecoded_;
  mutable QString decoded_;
  mutable qsizetype decodedBytes_ = 0;
  int errorCode_ = 0;
};

}  // namespace platform
