#include "platform/processshell.h"

#include "platform/seam.h"
#include "platform/sessionshell.h"

#include <QStringDecoder>

#include <unistd.h>

namespace platform {

namespace {
class ProcessShellMaker final : public ShellMaker {
 public:
  std::unique_ptr<Shell> make() override { return std::make_unique<ProcessShell>(); }
  std::unique_ptr<Shell> makeSession() override { return std::make_unique<SessionShell>(); }
};
}  // namespace

ShellMaker& realImplementation(ShellMaker*) {
  static ProcessShellMaker processes;
  return processes;
}

std::unique_ptr<Shell> newShell() { return seam<ShellMaker>().make(); }

std::unique_ptr<Shell> newSessionShell() { return seam<ShellMaker>().makeSession(); }

ProcessShell::ProcessShell() = default;

ProcessShell::~ProcessShell() {
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(2000);
  }
}

void ProcessShell::execute(const QString& commandLine) { start(commandLine, nullptr); }

void ProcessShell::executeWithInput(const QString& commandLine, const QByteArray& line) { start(commandLine, &line); }

bool ProcessShell::isRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

QString ProcessShell::result() const {
  // A waiting loop asks for the output in every pass: only what came since the last call is
  // decoded, up to its last byte below 128, where no character can be cut in two, so the text
  // is the same as decoding the whole output at once (which drops a byte order mark only at
  // the very start). Decoded bytes are let go: a long output is kept once, as text.
  auto decode = [this](QByteArrayView bytes) {
    if (decodedBytes_ == 0) return QString::fromUtf8(bytes);
    QStringDecoder keepingMarks(QStringDecoder::Utf8,
                                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return QString(keepingMarks(bytes));
  };
  qsizetype cut = undecoded_.size();
  while (cut > 0 && uchar(undecoded_.at(cut - 1)) >= 0x80) --cut;
  if (cut > 0) {
    decoded_ += decode(QByteArrayView(undecoded_).first(cut));
    decodedBytes_ += cut;
    undecoded_.remove(0, cut);
  }
  if (undecoded_.isEmpty()) return decoded_;
  return decoded_ + decode(undecoded_);
}

qint64 ProcessShell::processId() const { return process_ ? process_->processId() : 0; }

void ProcessShell::collectOutput() {
  if (process_) undecoded_ += process_->readAll();
}

// A shell runs one command at a time. A command still running when the next one comes
// (an interactive one whose input is open, say) is given the end of its input and a
// moment to end; then it is stopped.
void ProcessShell::finishPrevious() {
  if (!isRunning()) return;
  process_->closeWriteChannel();
  if (!process_->waitForFinished(5000)) {
    process_->kill();
    process_->waitForFinished(2000);
  }
}

void ProcessShell::start(const QString& commandLine, const QByteArray* inputLine) {
  finishPrevious();
  undecoded_.clear();
  decoded_.clear();
  decodedBytes_ = 0;
  errorCode_ = 0;

  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::MergedChannels);
  connect(process_.get(), &QProcess::readyReadStandardOutput, this, [this] {
    collectOutput();
    emit activity();
  });
  connect(process_.get(), &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
    collectOutput();
    errorCode_ = status == QProcess::NormalExit ? code : -1;
    emit activity();
  });
  connect(process_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      errorCode_ = -1;
      emit activity();
    }
  });

  // A session of its own, without a controlling terminal: nothing it runs (sudo with a lapsed
  // credential) can ask on the terminal Velmora was started from and wait for an answer.
  process_->setChildProcessModifier([] { ::setsid(); });
  process_->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine});
  if (!process_->waitForStarted(-1)) {
    errorCode_ = -1;
    return;
  }
  if (inputLine) {
    QByteArray line = *inputLine + '\n';
    process_->write(line);
    line.fill('\0');  // do not leave a copy of a secret behind
    process_->closeWriteChannel();
  } else if (mode() != Interactive) {
    process_->closeWriteChannel();
  }
  if (mode() == Synchronous) waitForEnd();
}

void ProcessShell::waitForEnd() {
  if (!process_) return;
  while (process_->state() != QProcess::NotRunning) process_->waitForFinished(-1);
  collectOutput();
}

}  // namespace platform
