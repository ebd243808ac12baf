// The stand-ins of the simulated Mac in one binary: each tool is a link to it under the
// tool's name, and the name it was started by chooses the tool.
#include "simenv.h"
#include "tool.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

struct Tool {
  const char* name;
  sim::tools::ToolMain run;
  // Set only for a tool that takes its arguments as raw bytes; main then calls it instead of run.
  sim::tools::BytesToolMain runOnBytes = nullptr;
};

// sudo alone uses the bytes form, and every other entry uses run with decoded arguments.
constexpr Tool kTools[] = {
    {"sudo", nullptr, sim::tools::runSudo},
    {"ps", sim::tools::runPs},
    {"killall", sim::tools::runKillall},
    {"periodic", sim::tools::runPeriodic},
    {"diskutil", sim::tools::runDiskutil},
    {"mdutil", sim::tools::runMdutil},
    {"plutil", sim::tools::runPlutil},
    {"launchctl", sim::tools::runLaunchctl},
    {"chflags", sim::tools::runChflags},
    {"ls", sim::tools::runLs},
    {"open", sim::tools::runOpen},
    {"osascript", sim::tools::runOsascript},
    {"update_dyld_shared_cache", sim::tools::runUpdateDyldSharedCache},
    {"kextcache", sim::tools::runKextcache},
    {"atsutil", sim::tools::runAtsutil},
    {"dscacheutil", sim::tools::runDscacheutil},
    {"lsregister", sim::tools::runLsregister},
    {"lsof", sim::tools::runLsof},
};

}  // namespace

int main(int argc, char** argv) {
  // Only the last component of argv[0] picks the tool, so the link may sit in any folder.
  const QByteArray name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
  const Tool* tool = nullptr;
  for (const Tool& t : kTools)
    if (name == t.name) tool = &t;
  if (!tool) {
    std::fprintf(stderr, "velmora-sim: no stand-in is called \"%s\"\n", name.constData());
    return sim::tools::kUnknownCall;
  }
  // This check by tool name comes before the journal entry and before the tool runs.
  sim::requireSimulation(tool->name);

  QCoreApplication app(argc, argv);
  QByteArrayList bytes;
  for (int i = 1; i < argc; ++i) bytes << QByteArray(argv[i]);
  // Every call is journaled with its raw argument bytes, before any decoding.
  sim::journal(QString::fromLatin1(tool->name), bytes);
  if (tool->runOnBytes) return tool->runOnBytes(bytes);
  QStringList args;
  // The QString tools get their arguments decoded with the local 8-bit encoding.
  for (const QByteArray& b : bytes) args << QString::fromLocal8Bit(b);
  return tool->run(args);
}
