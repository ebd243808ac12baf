#pragma once
// Removals run as the administrator, kept inside the folders they clean.
//
// Whoever can write the user's own folders can put a link anywhere along a path that a "sudo
// rm" line names, or swap one in while the line runs, and so have any folder emptied with
// administrator rights. A removal line is therefore run from inside the folder it removes
// from, entered without trusting a link:
//
//   sudo rm -R /Users/alex/Library/caches/java/*
//   cd -P -- /Users/alex/Library/Caches/Java && [ "$(pwd -P)" = /Users/alex/Library/Caches/Java ] && sudo rm -R ./*
//
// The folder's path is looked up first, piece by piece below its anchor (the user's home
// folder, the user's own folder under /var/folders, or "/"), the anchors themselves being the
// system's: a link on the way leaves the line out. The shell then enters the folder and checks
// that it stands where the look-up found it, with no link on the way at that moment; what a
// later swap moves is the user's own folder, which the shell already stands in. The removal
// names only what lies in that folder: a name that is a link takes the link away, and a folder
// named with a trailing "/" is named without it, so that the folder goes, or the link, never
// what a link leads to. A "*" that a further path piece follows ("Profiles/*.default/
// history.dat") is entered the same way, match by match, each checked as the shell stands in it.
//
// A link whose text is only the name of an entry in the same folder, spelled in another letter
// case, is another spelling of that entry (the target's disk ignores letter case) and is
// looked through: what counts is the entry it spells, and the shell is sent there.
#include <QString>
#include <QStringList>

#include <functional>

namespace logic::cleaning {

// Maps a path as the target names it to where it lies on this machine.
using LocalPath = std::function<QString(const QString&)>;

struct ConfinedRemoval {
  // The line to run: the removal in its confined form, any other line as it came; empty when
  // the line is left out.
  QString commandLine;
  // Why a removal is left out: the path, as the line spells it, of the link it would follow.
  QString followedLink;
};

// The confined form of the "rm" command line `commandLine` (behind any "sudo"), whose folders
// below one of `anchors` (plain absolute paths: the home folder, the user's own folder under
// /var/folders; "/" is always one) are looked up through `local`. A removal of anything other
// than one absolute path is left out.
ConfinedRemoval confineRemoval(const QString& commandLine, const QStringList& anchors, const LocalPath& local);

// Whether `path` (plain, no trailing "/") is a link that leads out of its folder: a link that
// is not just another spelling of an entry beside it (looked through, again and again).
bool leadsElsewhere(const QString& path, const LocalPath& local);

}  // namespace logic::cleaning
