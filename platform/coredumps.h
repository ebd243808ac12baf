#pragma once
// The application keeps the administrator password in memory for its whole run; a core dump
// would write it to disk. Switched off for the process before anything else runs.
namespace platform {

// No core file whatever the limits or the system's dump handler, and no other process of the
// user may read this one's memory. True when both took effect.
bool keepOutOfCoreDumps();

}  // namespace platform
