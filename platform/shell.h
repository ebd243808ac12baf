#pragma once
// A child process that runs one command line whole through /bin/sh -c and reports whether it
// still runs, its exit code and its output. Standard output and standard error arrive merged,
// in the order written.
//
// Three modes, set before execute():
//   0 synchronous   execute() returns when the command has ended
//   1 asynchronous  execute() returns at once; standard input is closed at once
//   2 interactive   execute() returns at once; standard input stays open
// A command may be handed one line of standard input (executeWithInput). The line goes down
// a pipe that is closed right after it, so the command sees the line end and then the end of
// its input. It never stands in the command line, the environment or the output, and no
// pseudo-terminal is involved, so nothing echoes it.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

class Shell : public QObject {
  Q_OBJECT
 public:
  enum Mode { Synchronous = 0, Asynchronous = 1, Interactive = 2 };

  ~Shell() override = default;

  void setMode(int mode) { mode_ = mode; }
  int mode() const { return mode_; }

  virtual void execute(const QString& commandLine) = 0;
  // Runs the command with `line`, one line end and the end of input as its standard input.
  virtual void executeWithInput(const QString& commandLine, const QByteArray& line) = 0;

  virtual bool isRunning() const = 0;
  // Exit status of the last command (0 = success); -1 when it could not start or was killed.
  virtual int errorCode() const = 0;
  // Output that has come so far.
  virtual QString result() const = 0;
  // The whole output; for a command that has ended, everything it wrote.
  virtual QString readAll() const = 0;
  // Blocks, without processing events, until the command has ended.
  virtual void waitForEnd() = 0;

 signals:
  // Output arrived or the command ended: what a waiting loop wakes up for.
  void activity();

 private:
  int mode_ = Synchronous;
};

// Makes the shells the application runs command lines in: real processes, unless a test
// installs its own maker (platform/testing/recordingshell.h) for a scope (platform/seam.h).
class ShellMaker {
 public:
  virtual ~ShellMaker() = default;
  virtual std::unique_ptr<Shell> make() = 0;
  // A shell for a run of many short commands (platform/sessionshell.h); a test's maker makes
  // its own kind of shell for it too.
  virtual std::unique_ptr<Shell> makeSession() { return make(); }
};
ShellMaker& realImplementation(ShellMaker*);

std::unique_ptr<Shell> newShell();
std::unique_ptr<Shell> newSessionShell();

}  // namespace platform
