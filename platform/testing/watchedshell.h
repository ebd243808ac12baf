#pragma once
// A real shell that first tells a watcher each command line it is about to start: for
// end-to-end tests that look at the application's state at that moment (which sheet is up,
// what its bar shows).
#include "platform/shell.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform::testing {

class WatchedShell final : public Shell {
 public:
  using Watcher = std::function<void(const QString& commandLine)>;

  WatchedShell(std::unique_ptr<Shell> inner, Watcher watcher) : inner_(std::move(inner)), watcher_(std::move(watcher)) {
    connect(inner_.get(), &Shell::activity, this, &Shell::activity);
  }
  void execute(const QString& commandLine) override {
    watcher_(commandLine);
    inner_->setMode(mode());
    inner_->execute(commandLine);
  }
  void executeWithInput(const QString& commandLine, const QByteArray& line) override {
    watcher_(commandLine);
    inner_->setMode(mode());
    inner_->executeWithInput(commandLine, line);
  }
  bool isRunning() const override { return inner_->isRunning(); }
  int errorCode() const override { return inner_->errorCode(); }
  QString result() const override { return inner_->result(); }
  QString readAll() const override { return inner_->readAll(); }
  void waitForEnd() override { inner_->waitForEnd(); }

 private:
  std::unique_ptr<Shell> inner_;
  Watcher watcher_;
};

}  // namespace platform::testing
