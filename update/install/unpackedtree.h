#pragma once
// What unzip left in the private unpacking folder, settled before anything of it is installed:
// safe modes for all it unpacked, and no link that leads out of its bundle.
#include <QString>

#include "logic/update/install/ziplisting.h"

namespace update::install {

// Takes write for group and others and the set-user-ID and set-group-ID bits from every file
// and folder below `folder` (unzip gives them the modes the archive names), then tells why what
// lies there may not be installed (a link that is absolute or leads outside the bundle that
// holds it, a folder that cannot be read or a mode that cannot be set, more than the bounds
// allow), or an empty text when it may.
QString settleUnpacked(const QString& folder, const logic::update::install::ArchiveLimits& limits);

}  // namespace update::install
