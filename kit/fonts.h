#pragma once
// The fonts of the text classes. Records name "System", "smallsystem" and "Lucida Grande";
// on this platform they map to the nearest fonts at hand. Sizes are in points of the target
// system, where one point is one pixel, so they are applied as pixel sizes: the layouts were
// drawn for those metrics.

#include <QFont>
#include <QString>

namespace kit {

inline constexpr int StandardTextSize = 13;  // size 0 of "System" and named fonts
inline constexpr int SmallTextSize = 11;     // size 0 of "smallsystem"

// `size` 0 is the font's standard size.
QFont resolveFont(const QString& name, double size, bool bold, bool italic, bool underline);

}  // namespace kit
