#pragma once
// The processes that ps and killall see: the simulated running applications kept in the
// state folder (file "processes"), and the real processes of the namespace (Velmora itself,
// its shells), which the namespace's own process table confines to the simulation.
#include <QList>
#include <QString>

namespace sim::tools {

struct SimulatedProcess {
  int pid = 0;
  bool visible = false;  // a regular application with a window
  bool respawn = false;  // launchd starts it again at once when it ends
  QString executable;    // absolute path of the executable
  QString arguments;     // the rest of its command line, may be empty

  QString name() const;         // the process name: the executable's file name
  QString commandLine() const;  // executable and arguments, as ps shows them
};

struct RealProcess {
  int pid = 0;
  QString name;         // the name the kernel keeps for it
  QString commandLine;  // its arguments joined with blanks
  double cpuSeconds = 0;
};

// The simulated list, locked against other stand-ins while a change is made.
class ProcessTable {
 public:
  ProcessTable();  // loads the list and holds the lock until destroyed
  ~ProcessTable();
  ProcessTable(const ProcessTable&) = delete;
  ProcessTable& operator=(const ProcessTable&) = delete;

  QList<SimulatedProcess>& processes() { return list_; }
  // Ends the process at index: removed, or for a respawning one replaced by a new
  // instance with a fresh process id.
  void end(qsizetype index);
  bool save() const;

 private:
  int lockFd_ = -1;
  QList<SimulatedProcess> list_;
};

// The real processes of the namespace, this one and the sandbox's own launcher left out.
QList<RealProcess> realProcesses();

}  // namespace sim::tools
