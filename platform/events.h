#pragma once
// Letting the event loop run while a handler waits, and the wait for a command built on it.
#include <functional>

class QString;

namespace platform {

class Shell;

// Processes the events that are pending. A positive `waitMs` goes on with the events they bring
// for up to that many milliseconds, returning as soon as none is left; -1 (and 0) only takes
// what is pending.
void processEvents(int waitMs);

// Starts `commandLine` on `shell` in the mode the caller set and returns when it has ended.
// Each pass processes pending events with `eventWait` (then runs `eachPass`, where a caller
// mirrors the output somewhere); there is always at least one pass. Between passes the
// wait sleeps on the command's own output and end, and on other events, never spinning.
void RunAndWait(Shell& shell, const QString& commandLine, int eventWait = -1,
                const std::function<void()>& eachPass = {});

// The same for a command already started, e.g. one that was given standard input.
void waitWhileRunning(Shell& shell, int eventWait = -1, const std::function<void()>& eachPass = {});

}  // namespace platform
