#include "maintenance/survey/foldersurvey.h"

#include "app/globalvariables.h"
#include "logic/cleaning/allocatedsize.h"
#include "logic/cleaning/survey.h"
#include "mainwindow/mainwindow.h"
#include "platform/fileroots.h"
#include "platform/folders.h"
#include "platform/shell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <atomic>
#include <thread>

namespace lc = logic::cleaning;

namespace {

QString local(const QString& targetPath) { return platform::seam<platform::FileRoots>().local(targetPath); }

// The bases of the survey's paths, taken on the event loop at its start.
lc::Bases surveyBases() {
  lc::Bases bases;
  bases.libraryShellPath = platform::folders::shellPath(platform::folders::userLibrary());
  bases.userFolder = lc::userFolderOf(platform::folders::temporary());
  bases.userFolderTrimmed = bases.userFolder;
  const qsizetype tmp = bases.userFolderTrimmed.indexOf(QLatin1String("-Tmp-/"));
  if (tmp >= 0) bases.userFolderTrimmed.remove(tmp, 6);
  return bases;
}

// Takes one measure on the worker thread. du runs on the survey's own shell, with the user's
// own rights, in the shell's default (waiting) mode.
std::optional<quint64> takeMeasure(const lc::PlannedMeasure& m, platform::Shell& shell,
                                   const std::atomic<bool>& stop) {
  switch (m.kind) {
    case lc::MeasureKind::Length: {
      const QFileInfo file(local(m.path));
      return file.exists() ? quint64(file.size()) : 0;
    }
    case lc::MeasureKind::FolderSize:
    case lc::MeasureKind::FolderSizeMinus:
      return lc::allocatedSize(local(m.path), &stop).value_or(0);
    case lc::MeasureKind::Du:
      shell.execute(m.commandLine);
      (void)shell.errorCode();
      return lc::bytesFromDu(shell.readAll());
  }
  return 0;
}

class Runner : public QObject {
 public:
  static Runner& instance() {
    static Runner runner;
    return runner;
  }
  ~Runner() override {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
  }

  // The number of the survey whose captions answer a request made now.
  int request() {
    if (running_) {
      again_ = true;
      return started_ + 1;
    }
    start();
    return started_;
  }
  int started() const { return started_; }
  int finished() const { return finished_; }

 private:
  void start() {
    if (worker_.joinable()) worker_.join();
    ++started_;
    running_ = true;
    const lc::Bases bases = surveyBases();
    worker_ = std::thread([this, bases] {
      auto shell = platform::newShell();
      auto outcomes = lc::survey(
          lc::categories(), bases,
          [this, &shell](const lc::PlannedMeasure& m) { return takeMeasure(m, *shell, stop_); },
          [this] { return !stop_.load(); });
      shell.reset();
      if (stop_) return;
      QMetaObject::invokeMethod(this, [this, outcomes = std::move(outcomes)] { finish(outcomes); },
                                Qt::QueuedConnection);
    });
  }

  // On the event loop: the captions, then the next survey when one was asked for meanwhile.
  void finish(const std::vector<lc::CategoryOutcome>& outcomes) {
    MainWindow* window = MainWindow::instance();
    for (const lc::CategoryOutcome& outcome : outcomes) {
      GlobalVariables::TotalFolderSize = outcome.total;
      if (!outcome.caption) continue;
      if (auto* box = window->control<kit::CheckBox>(outcome.category->box)) box->setCaption(*outcome.caption);
    }
    ++finished_;
    running_ = false;
    if (again_) {
      again_ = false;
      start();
    }
  }

  std::thread worker_;
  std::atomic<bool> stop_{false};
  bool running_ = false;
  bool again_ = false;
  int started_ = 0;
  int finished_ = 0;
};

}  // namespace

namespace GlobalFunctions {

bool CheckFolderSize() {
  Runner& runner = Runner::instance();
  const int wanted = runner.request();
  while (runner.finished() < wanted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return true;
}

}  // namespace GlobalFunctions

namespace survey {
int startedCount() { return Runner::instance().started(); }
int finishedCount() { return Runner::instance().finished(); }
}  // namespace survey
