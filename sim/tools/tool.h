#pragma once
// What the stand-in tools of the multi-call binary share: their entry points, and the
// helpers for refusing a call and printing the slow output of long-running tools.
#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace sim::tools {

// Every stand-in: takes its arguments (without the tool name), returns its exit status.
using ToolMain = int (*)(const QStringList& args);
// A stand-in that passes its arguments on to another program takes them as bytes, exactly as
// it got them: a name that is not UTF-8 text must reach that program unchanged.
using BytesToolMain = int (*)(const QByteArrayList& args);

int runSudo(const QByteArrayList& args);
int runPs(const QStringList& args);
int runKillall(const QStringList& args);
int runPeriodic(const QStringList& args);
int runDiskutil(const QStringList& args);
int runMdutil(const QStringList& args);
int runPlutil(const QStringList& args);
int runLaunchctl(const QStringList& args);
int runChflags(const QStringList& args);
int runLs(const QStringList& args);
int runOpen(const QStringList& args);
int runOsascript(const QStringList& args);
int runUpdateDyldSharedCache(const QStringList& args);
int runKextcache(const QStringList& args);
int runAtsutil(const QStringList& args);
int runDscacheutil(const QStringList& args);
int runLsregister(const QStringList& args);
int runLsof(const QStringList& args);

// Exit status of a call that the simulated system does not know.
constexpr int kUnknownCall = 64;

// Writes "TOOL: the simulated system does not know this call: ARGS" to standard error and
// returns kUnknownCall. No stand-in ever answers an unknown call with a silent success.
int refuseUnknownCall(const char* tool, const QStringList& args);

// Writes one line (a line end is added) to standard output or standard error, unbuffered,
// so that output and error output keep the order in which they were written.
void say(const QString& line);
void complain(const QString& line);

// Prints lines one by one with the root's pace (setting pace_ms) between them, the way
// the long disk and cache jobs report their progress.
void sayPaced(const QStringList& lines);

// A path inside the namespace, written as the user wrote it, made absolute.
QString absolutePath(const QString& path);

}  // namespace sim::tools
