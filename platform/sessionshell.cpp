#include "platform/sessionshell.h"

#include <QRandomGenerator>

#include <algorithm>

#include <unistd.h>

namespace platform {

namespace {

// `text` as one single-quoted shell word.
QByteArray quoted(const QString& text) {
  QByteArray word = text.toUtf8();
  word.replace('\'', "'\\''");
  return '\'' + word + '\'';
}

QByteArray randomMarker() {
  QByteArray marker = "--velmora-end-";
  for (int i = 0; i < 4; ++i) marker += QByteArray::number(QRandomGenerator::system()->generate(), 16);
  return marker + "--";
}

}  // namespace

SessionShell::SessionShell() : marker_(randomMarker()) {
  session_.setProcessChannelMode(QProcess::MergedChannels);
  connect(&session_, &QProcess::readyReadStandardOutput, this, [this] {
    collect();
    emit activity();
  });
  connect(&session_, &QProcess::finished, this, [this] {
    sessionEnded();
    emit activity();
  });
}

SessionShell::~SessionShell() {
  session_.disconnect(this);
  if (session_.state() == QProcess::NotRunning) return;
  session_.closeWriteChannel();
  if (!session_.waitForFinished(2000)) {
    session_.kill();
    session_.waitForFinished(2000);
  }
}

void SessionShell::execute(const QString& commandLine) { start(commandLine, nullptr); }

void SessionShell::executeWithInput(const QString& commandLine, const QByteArray& line) { start(commandLine, &line); }

bool SessionShell::ensureSession() {
  if (ending_) session_.waitForFinished(-1);
  ending_ = false;
  if (session_.state() == QProcess::Running) return true;
  // Its own session, without a controlling terminal, as the one-command shell's.
  session_.setChildProcessModifier([] { ::setsid(); });
  session_.start(QStringLiteral("/bin/sh"), {});
  if (!session_.waitForStarted(-1)) return false;
  // A command that exits the shell still reports its status, marked as the session's end.
  session_.write("trap 'printf \"%s %d exit\\n\" \"" + marker_ + "\" \"$?\"' EXIT\n");
  return true;
}

void SessionShell::start(const QString& commandLine, const QByteArray* inputLine) {
  waitForEnd();  // one command at a time
  output_.clear();
  errorCode_ = 0;
  const bool started = ensureSession();
  pending_output_.clear();  // nothing printed between commands belongs to the next one
  if (!started) {
    errorCode_ = -1;
    return;
  }
  // The command's own input: nothing, or the one line and the end of input. The line goes
  // down the session's pipe, never into a command line.
  QByteArray script = "{ eval " + quoted(commandLine) + "; } 2>&1";
  if (inputLine) {
    const QByteArray end = marker_ + "-input";
    script += " <<'" + end + "'\n" + *inputLine + '\n' + end + '\n';
  } else {
    script += " </dev/null\n";
  }
  script += "printf '%s %d\\n' '" + marker_ + "' \"$?\"\n";
  pending_ = true;
  session_.write(script);
  script.fill('\0');
  if (mode() == Synchronous) waitForEnd();
}

void SessionShell::collect() {
  pending_output_ += session_.readAll();
  if (!pending_) return;
  const qsizetype at = pending_output_.indexOf(marker_);
  if (at < 0) {
    // Hand on what cannot be the start of the marker, so result() grows while a command runs.
    const qsizetype safe = std::max<qsizetype>(0, pending_output_.size() - marker_.size());
    output_ += pending_output_.left(safe);
    pending_output_.remove(0, safe);
    return;
  }
  const qsizetype lineEnd = pending_output_.indexOf('\n', at);
  if (lineEnd < 0) return;  // the status is still on its way
  output_ += pending_output_.left(at);
  const QList<QByteArray> status =
      pending_output_.mid(at + marker_.size() + 1, lineEnd - at - marker_.size() - 1).split(' ');
  errorCode_ = status.value(0).toInt();
  ending_ = status.value(1) == "exit";
  pending_output_.remove(0, lineEnd + 1);
  pending_ = false;
}

void SessionShell::sessionEnded() {
  collect();
  if (!pending_) return;
  output_ += pending_output_;
  pending_output_.clear();
  errorCode_ = -1;
  pending_ = false;
}

void SessionShell::waitForEnd() {
  while (pending_) {
    if (!session_.waitForReadyRead(-1)) {
      if (session_.state() != QProcess::NotRunning) continue;
      sessionEnded();
      return;
    }
    collect();
  }
}

}  // namespace platform
