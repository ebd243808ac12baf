#pragma once
// The cleaning items of the Cleaning section as records: which check box, which sub-page, the
// command lines in run order with their guard groups, whether the item asks for a restart, and
// whether it asks to close all applications first. The run walks this one table.
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace logic::cleaning {

// The folders a command line or a measured path is built on. Command texts name them as
// {L} (the user's Library as a shell path) and {U} (the user's own folder under /var/folders,
// as a shell path); measured paths also as {R} and {RT} (that folder, plain and trimmed).
struct Bases {
  QString libraryShellPath;   // {L}
  QString userFolder;         // {R}: the user's own folder under /var/folders, plain; may be empty
  QString userFolderTrimmed;  // {RT}
};

// One guard: its command texts run one after the other; a failure while one runs skips the
// rest of the guard only.
using GuardGroup = std::vector<const char*>;

struct CleaningItem {
  const char* box;          // check box of the main window
  int page;                 // 0 System, 1 User, 2 Internet, 3 Logs
  bool restart;             // having run, the run ends with the restart prompt
  bool closesApplications;  // ticked, the run first asks to close all applications
  std::vector<GuardGroup> guards;
};

// The 26 items in run order, sub-page after sub-page; checked once (see checkItems).
std::span<const CleaningItem> items();

// The command lines of one item, grouped by guard, with the bases filled in. A command that
// needs the user's folder under /var/folders is left out while that folder is not known, so
// that no command ever falls back on a folder shared by every user, or on "/".
std::vector<QStringList> commandLines(const CleaningItem& item, const Bases& bases);

// The fault in a table of items, or an empty text: a box twice, a sub-page out of order or
// missing, an item without commands.
QString checkItems(std::span<const CleaningItem> table);

// Fills {L}, {U}, {R} and {RT} into `text`; empty when a base it names is empty.
QString fillBases(const QString& text, const Bases& bases);

// The user's own folder under /var/folders, given the temporary-items folder
// (…/var/folders/xx/yyyy/T/TemporaryItems): its parent's parent. Empty when that is not a
// folder exactly two levels below /var/folders or /private/var/folders.
QString userFolderOf(const QString& temporaryItemsFolder);

}  // namespace logic::cleaning
