#pragma once
// Links that a removal run as the administrator would follow out of the folder it cleans.
//
// "rm -R FOLDER/*" expands the "*" inside FOLDER, "rm FOLDER/NAME" removes NAME from inside
// FOLDER, and "rm -R FOLDER/" removes what FOLDER names: when FOLDER is a symbolic link, each
// reaches the folder the link points at, wherever that is. A "*" that a further path piece
// follows ("Profiles/*.default/history.dat") goes through each of its matches as a folder. A
// removal that names a link itself ("rm -R FOLDER", "rm FILE", the matches of "FOLDER/*") takes
// the link away and leaves what it points at. The folders above the one a line removes from
// are taken as they are.
//
// A link whose text is only the name of an entry in the same folder, spelled in another letter
// case, is another spelling of that entry (the target's disk ignores letter case) and is
// looked through: what counts is the entry it spells.
#include <QString>

#include <functional>

namespace logic::cleaning {

// Maps a path as the target names it to where it lies on this machine.
using LocalPath = std::function<QString(const QString&)>;

// The path, as the target names it, of the first link that the "rm" command line
// `commandLine` (behind any "sudo") would follow out of what it cleans; an empty text when it
// follows none, and for every other command line.
QString followedLink(const QString& commandLine, const LocalPath& local);

// Whether `path` (plain, no trailing "/") is a link that leads out of its folder: a link that
// is not just another spelling of an entry beside it (looked through, again and again).
bool leadsElsewhere(const QString& path, const LocalPath& local);

}  // namespace logic::cleaning
