#pragma once
// The space a file or a folder tree takes on disk: the allocated blocks of every entry at and
// below the path (st_blocks * 512), the folders' own included, as du counts them.
//
// The path itself is followed when it is a link; no link below it is (a link counts as itself).
// A file with several names in the tree counts once. A folder that cannot be read counts its
// own entry and nothing below it. Only POSIX calls, on two threads that list folders side by
// side: a walk costs no more than du's own, on a cold cache or a warm one.
#include <QString>

#include <atomic>
#include <optional>

namespace logic::cleaning {

// The allocated bytes at `path`; none when nothing exists there. A set `stop` ends the walk
// early with what it has counted so far.
std::optional<quint64> allocatedSize(const QString& path, const std::atomic<bool>* stop = nullptr);

}  // namespace logic::cleaning
