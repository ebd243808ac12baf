#pragma once
// The tasks of the Maintenance section's three sub-pages as records: check box, progress text,
// command lines, how the output is shown and closed, and the waits. The run walks this table;
// nothing here touches a window or a shell.
#include <QList>
#include <QString>
#include <QStringList>

namespace logic::maintenance {

// The sub-pages, as the items of the section's selector.
enum class Page { Maintenance = 0, Rebuild = 1, Misc = 2 };

// One command line. A line that names something in the user's Library folder keeps that path
// apart; the run joins it behind the folder's shell path, which is already escaped.
struct CommandLine {
  QString head{};         // the whole line, or the words in front of the Library path
  QString libraryPath{};  // a path below the Library folder, beginning with "/"; empty: none

  QString render(const QString& libraryShellPath) const;
};
QStringList render(const QList<CommandLine>& lines, const QString& libraryShellPath);

// A task whose command's output is shown live in the output window.
struct LiveOutput {
  QString title{};    // empty: the output is not shown
  int eventWait = 5;  // the event wait of each pass
  int scrollPosition = 100000;
  QString closingLine{};  // appended after a carriage return; empty: none
  QString whenEmpty{};    // the whole text when the command printed nothing; empty: as above

  bool shown() const { return !title.isEmpty(); }
};

// What an option box of a task changes when it is ticked.
struct Option {
  QString box{};                      // empty: the task has none
  QString progressText{};             // empty: the task's own text
  QList<CommandLine> commandLines{};  // replace the task's own
  bool untickedWithTask = false;      // unticked (before the task's box) when the task has run
};

struct Task {
  Page page = Page::Maintenance;
  int order = 0;           // run order within its page, from 1 without gaps
  QString box{};           // the task's check box
  QString progressText{};  // a second line follows a line feed
  QList<CommandLine> commandLines{};
  int primeWait = -1;                // the event wait while sudo is primed
  bool progressBeforePrime = false;  // the sheet (and the output window) come before the prime
  bool asksAboutMail = false;        // the Mail question comes between the prime and the progress
  bool needsApplicationsClosed = false;
  bool readsSmartStatus = false;         // the output is the disk's S.M.A.R.T. answer
  bool enabledOnlyWhenVerified = false;  // the S.M.A.R.T. verdict enables and disables the box
  bool closesSheet = false;              // the progress sheet closes after the task
  LiveOutput output{};
  Option option{};
};

// Every task, page by page, each page in its run order.
const QList<Task>& tasks();
QList<Task> tasksOf(Page page, const QList<Task>& table = tasks());
// The boxes whose ticks call for the close-applications prompt on `page`.
QStringList boxesNeedingApplicationsClosed(Page page, const QList<Task>& table = tasks());
// Empty when the table is sound; otherwise what is wrong with it (a box named twice, a page
// whose run order has a gap or a repeat).
QString tableProblem(const QList<Task>& table);

}  // namespace logic::maintenance
