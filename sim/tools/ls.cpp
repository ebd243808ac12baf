// ls: answers the long listing with file flags ("ls -lo", "-ol", "-l -o") in the target's
// format, with the hidden flag that chflags keeps and the "@" of items with extended
// attributes. Every other call goes to the real ls unchanged.
#include "fileflags.h"
#include "simenv.h"
#include "tool.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sim::tools {

namespace {

// One line of the long listing as text columns. Its blocks are summed into the folder's total line
// and stay 0 for folders.
struct Row {
  QString mode, links, user, group, flags, size, date, name;
  qint64 blocks = 0;
};

// The folders of a home folder that carry the target's standard access list ("+").
bool carriesAccessList(const QString& resolved) {
  static const QStringList standard = {
      QStringLiteral("Desktop"), QStringLiteral("Documents"), QStringLiteral("Downloads"), QStringLiteral("Library"),
      QStringLiteral("Movies"),  QStringLiteral("Music"),     QStringLiteral("Pictures")};
  const QFileInfo info(resolved);
  // Only direct children of the cleaned home folder match, e.g. HOME/Documents but not
  // HOME/Documents/Work.
  return info.path() == QDir::cleanPath(sim::homeDir()) && standard.contains(info.fileName());
}

QString modeText(mode_t mode) {
  // Starts as ten dashes, and only folders and links get a type letter; every other type keeps the
  // dash.
  QString t(10, '-');
  if (S_ISDIR(mode))
    t[0] = 'd';
  else if (S_ISLNK(mode))
    t[0] = 'l';
  const char* letters = "rwxrwxrwx";
  for (int i = 0; i < 9; ++i)
    if (mode & (0400 >> i)) t[1 + i] = QLatin1Char(letters[i]);
  // A set-id or sticky bit replaces the execute letter: lower case when execute is also set, upper
  // case when it is not.
  if (mode & S_ISUID) t[3] = (mode & S_IXUSR) ? 's' : 'S';
  if (mode & S_ISGID) t[6] = (mode & S_IXGRP) ? 's' : 'S';
  if (mode & S_ISVTX) t[9] = (mode & S_IXOTH) ? 't' : 'T';
  return t;
}

QString dateText(qint64 seconds) {
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds);
  const qint64 age = QDateTime::currentSecsSinceEpoch() - seconds;
  const QString day =
      QStringLiteral("%1 %2").arg(QLatin1String(months[when.date().month() - 1])).arg(when.date().day(), 2);
  // Times within the last 182 days show hours and minutes. Future or older times show the year
  // after two spaces, and the day is right-justified to width 2.
  if (age >= 0 && age < 182LL * 24 * 3600) return day + ' ' + when.toString(QStringLiteral("HH:mm"));
  return day + QStringLiteral("  ") + QString::number(when.date().year());
}

QString userName(uid_t uid) {
  const passwd* pw = ::getpwuid(uid);
  // Falls back to the number when the user database has no entry.
  return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

QString groupName(gid_t gid) {
  const group* gr = ::getgrgid(gid);
  return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(gid);
}

bool describe(const QString& path, const QString& shownName, const FileFlags& flags, Row& row) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
  // A link is looked up by its own cleaned path rather than its target, so its flags and marks
  // belong to the link itself.
  const QString resolved = S_ISLNK(st.st_mode) ? QDir::cleanPath(absolutePath(path)) : resolvedPath(path);
  QChar mark = ' ';
  // Extended attributes outrank the access-list mark. With neither, a space keeps the mode column
  // eleven characters wide.
  if (hasExtendedAttributes(resolved))
    mark = '@';
  else if (carriesAccessList(resolved))
    mark = '+';
  row.mode = modeText(st.st_mode) + mark;
  qint64 links = qint64(st.st_nlink), size = qint64(st.st_size);
  if (S_ISDIR(st.st_mode)) {
    // The target's disk counts every entry of a folder in its links and sizes it 34 bytes each.
    links = 2 + QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size();
    size = 34 * links;
  } else {
    // Folders add no blocks to the total.
    row.blocks = qint64(st.st_blocks);
  }
  row.links = QString::number(links);
  row.user = userName(st.st_uid);
  row.group = groupName(st.st_gid);
  row.flags = flags.isHidden(resolved) ? QStringLiteral("hidden") : QStringLiteral("-");
  row.size = QString::number(size);
  row.date = dateText(qint64(st.st_mtime));
  row.name = shownName;
  if (S_ISLNK(st.st_mode)) {
    char target[4096];
    // readlink does not terminate the buffer, so only n bytes are used; a failed read keeps the
    // bare name.
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target - 1);
    if (n >= 0) row.name = shownName + QStringLiteral(" -> ") + QString::fromLocal8Bit(target, int(n));
  }
  return true;
}

void print(const QList<Row>& rows) {
  // Column widths come from this row set alone, so each folder's listing is aligned on its own.
  qsizetype links = 0, user = 0, group = 0, flags = 0, size = 0;
  for (const Row& r : rows) {
    links = std::max(links, r.links.size());
    user = std::max(user, r.user.size());
    group = std::max(group, r.group.size());
    flags = std::max(flags, r.flags.size());
    size = std::max(size, r.size.size());
  }
  // User, group and flags are left-justified and followed by two spaces, while links and size are
  // right-justified.
  for (const Row& r : rows)
    say(QStringLiteral("%1 %2 %3  %4  %5 %6 %7 %8")
            .arg(r.mode, r.links.rightJustified(links), r.user.leftJustified(user), r.group.leftJustified(group),
                 r.flags.leftJustified(flags), r.size.rightJustified(size), r.date, r.name));
}

// True when the options are exactly the long listing with flags.
bool isLongListingWithFlags(const QStringList& args, QStringList& operands) {
  QSet<QChar> letters;
  bool optionsDone = false;
  for (const QString& a : args) {
    // After --, or after the first operand, every further argument is an operand, even one that
    // begins with a dash.
    if (!optionsDone && a == QLatin1String("--")) {
      optionsDone = true;
      continue;
    }
    // A lone - is taken as an operand.
    if (!optionsDone && a.startsWith('-') && a.size() > 1) {
      for (QChar c : a.mid(1)) letters.insert(c);
      continue;
    }
    optionsDone = true;
    operands << a;
  }
  // Passes for exactly the letters l and o in any grouping or repetition, so -lo, -ol, -l -o and
  // -llo match but -loa does not.
  return letters == QSet<QChar>{QChar('l'), QChar('o')};
}

[[noreturn]] void passToRealLs(const QStringList& args) {
  // argv[0] is ls. The byte arrays must outlive argv because argv points into their data.
  std::vector<QByteArray> bytes{QByteArrayLiteral("ls")};
  for (const QString& a : args) bytes.push_back(QFile::encodeName(a));
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);
  ::execv("/usr/bin/ls", argv.data());
  // Reached only when execv fails.
  complain(QStringLiteral("ls: could not run /usr/bin/ls: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
  std::exit(1);
}

}  // namespace

int runLs(const QStringList& args) {
  QStringList operands;
  if (!isLongListingWithFlags(args, operands)) passToRealLs(args);
  // With no operands the current folder is listed.
  if (operands.isEmpty()) operands << QStringLiteral(".");

  const FileFlags flags;
  int status = 0;
  QList<Row> files;
  QStringList folders;
  for (const QString& op : operands) {
    struct stat st {};
    if (::lstat(QFile::encodeName(op).constData(), &st) != 0) {
      complain(QStringLiteral("ls: %1: No such file or directory").arg(op));
      status = 1;
      continue;
    }
    // A link to a folder is listed as the link itself unless written with a final "/".
    if (QFileInfo(op).isDir() && (!S_ISLNK(st.st_mode) || op.endsWith('/'))) {
      // Folders are listed after all single files.
      folders << op;
    } else {
      Row row;
      if (describe(op, op, flags, row)) files << row;
    }
  }
  // Files are sorted by their shown name and printed before any folder.
  std::sort(files.begin(), files.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
  std::sort(folders.begin(), folders.end());
  print(files);
  // Tracks whether anything has been printed yet, so a blank line separates sections but never
  // leads the output.
  bool first = files.isEmpty();
  for (const QString& folder : folders) {
    // Headings appear only when more than one operand was given, and operands that failed still
    // count.
    if (operands.size() > 1) {
      if (!first) say(QString());
      say(folder + ':');
    }
    first = false;
    QList<Row> rows;
    qint64 blocks = 0;
    // Without QDir::Hidden, dot entries are left out here, yet they still count in the folder's
    // link number.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end());
    for (const QString& name : names) {
      Row row;
      if (describe(QDir(folder).filePath(name), name, flags, row)) {
        rows << row;
        blocks += row.blocks;
      }
    }
    // Sums st_blocks of the listed entries other than folders, in the units lstat reports.
    say(QStringLiteral("total %1").arg(blocks));
    print(rows);
  }
  return status;
}

}  // namespace sim::tools
