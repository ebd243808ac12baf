#include "maintenance/survey/foldersurvey.h"

#include "app/globalvariables.h"
#include "logic/cleaning/allocatedsize.h"
#include "logic/cleaning/confinedremoval.h"
#include "logic/cleaning/survey.h"
#include "mainwindow/mainwindow.h"
#include "platform/fileroots.h"
#include "platform/folders.h"
#include "platform/shell.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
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

// The size of the file or folder tree at `path`, as far as the cleaning would delete it. Nothing
// there adds nothing; a link that leads elsewhere is not followed, as the cleaning does not
// follow it. A path that is there but cannot be measured (it cannot be reached or read) is no
// size at all: none, so that the category's guard decides what the failure costs.
std::optional<quint64> sizeAt(const lc::PlannedMeasure& m, const std::atomic<bool>& stop) {
  QString path = m.path;
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  if (lc::leadsElsewhere(path, local)) return 0;
  const QByteArray localPath = QFile::encodeName(local(m.path));
  struct stat st;
  if (::stat(localPath.constData(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? std::optional<quint64>(0) : std::nullopt;
  if (m.kind == lc::MeasureKind::Length) return quint64(st.st_size);
  if (S_ISDIR(st.st_mode) && ::access(localPath.constData(), R_OK | X_OK) != 0) return std::nullopt;
  return lc::allocatedSize(QFile::decodeName(localPath), &stop).value_or(0);  // gone meanwhile: nothing
}

// Takes one measure on the worker thread. du runs on the survey's own shell, with the user's
// own rights, in the shell's default (waiting) mode.
std::optional<quint64> takeMeasure(const lc::PlannedMeasure& m, platform::Shell& shell, const std::atomic<bool>& stop) {
  switch (m.kind) {
    case lc::MeasureKind::Length:
    case lc::MeasureKind::FolderSize:
    case lc::MeasureKind::FolderSizeMinus:
      return sizeAt(m, stop);
    case lc::MeasureKind::Du:
      shell.execute(m.commandLine);
      (void)shell.errorCode();
      return lc::bytesFromDu(shell.readAll());
  }
  return 0;
}

class Runner {
 public:
  static Runner& instance() {
    static Runner runner;
    return runner;
  }
  ~Runner() { stopWorker(); }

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

  // Lets the event loop run until the survey numbered `wanted` has written its captions. The
  // waiter itself takes a finished survey's result when the worker wakes the loop, so no queued
  // event has to reach it: it may wait inside the handling of one (a second choice of
  // Cleaning waits inside the first one's wait).
  void waitFor(int wanted) {
    for (;;) {
      collect();
      if (finished_ >= wanted) return;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }

 private:
  // A survey still measuring when the application ends stops where it is.
  void stopWorker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    if (worker_.joinable()) worker_.join();
  }

  void start() {
    if (worker_.joinable()) worker_.join();
    if (!quitHooked_ && QCoreApplication::instance()) {
      QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [this] { stopWorker(); });
      quitHooked_ = true;
    }
    ++started_;
    running_ = true;
    const lc::Bases bases = surveyBases();
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    worker_ = std::thread([this, bases, loop] {
      auto shell = platform::newShell();
      auto outcomes = lc::survey(
          lc::categories(), bases,
          [this, &shell](const lc::PlannedMeasure& m) { return takeMeasure(m, *shell, stop_); },
          [this] { return !stop_.load(); });
      shell.reset();
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      ready_ = std::move(outcomes);
      if (loop) loop->wakeUp();
    });
  }

  // On the event loop: a finished survey's captions, then the next survey when one was asked
  // for meanwhile.
  void collect() {
    std::optional<std::vector<lc::CategoryOutcome>> outcomes;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      outcomes.swap(ready_);
    }
    if (!outcomes) return;
    MainWindow* window = MainWindow::instance();
    for (const lc::CategoryOutcome& outcome : *outcomes) {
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
  std::mutex mutex_;
  std::optional<std::vector<lc::CategoryOutcome>> ready_;
  std::atomic<bool> stop_{false};
  bool quitHooked_ = false;
  bool running_ = false;
  bool again_ = false;
  int started_ = 0;
  int finished_ = 0;
};

}  // namespace

namespace GlobalFunctions {

bool CheckFolderSize() {
  Runner& runner = Runner::instance();
  runner.waitFor(runner.request());
  return true;
}

}  // namespace GlobalFunctions

namespace survey {
int startedCount() { return Runner::instance().started(); }
int finishedCount() { return Runner::instance().finished(); }
}  // namespace survey
