#pragma once
// What every stand-in tool of the simulated system shares: the check that it runs inside
// the simulation, the journal of what it was asked, the root's settings and the rights
// that the sudo stand-in grants.
//
// Inside the simulation (see sim/enter) the namespace has:
//   /sim/bin      the stand-in tools, first on PATH
//   /sim/state    state kept outside the folders Velmora cleans:
//                   settings        KEY=VALUE lines (admin password, switches)
//                   journal.log     one line per call of a stand-in
//                   ...             each tool's own state files
// and the environment variable VELMORA_SIM=1.
#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace sim {

// The folder holding the simulation's state. VELMORA_SIM_STATE overrides /sim/state,
// so that a tool's own tests can run on a temporary folder.
QString stateDir();

// True when this process runs inside the simulation: VELMORA_SIM=1 and the state folder
// holds its settings file.
bool insideSimulation();

// Ends the process with a message and exit code 70 unless it runs inside the simulation.
// Every stand-in calls it first, before it looks at its arguments.
void requireSimulation(const char* tool);

// Appends one line to the journal: time, tool, whether it ran with administrator rights,
// and the arguments, each quoted so that blanks and line ends stay visible. The bytes form
// takes the arguments exactly as the process got them, text or not.
void journal(const QString& tool, const QStringList& args);
void journal(const QString& tool, const QByteArrayList& args);

// A setting of the root (state/settings), or the fallback when it is not set.
QString setting(const QString& key, const QString& fallback = {});

// True when the process was started by the sudo stand-in with a valid credential
// (the sudo stand-in sets VELMORA_SIM_ADMIN=1 for the command it runs).
bool hasAdminRights();

// The simulated user's home folder ($HOME).
QString homeDir();

// Quotes one argument for the journal and for messages: plain words stay as they are, others go
// between single quotes. A line end, any other control character and a byte that is not part of
// UTF-8 text are written as $'\n' or $'\xHH' (as a shell reads them back), so the result is always
// one line of UTF-8 text and still tells apart arguments whose bytes differ.
QByteArray quoteArgBytes(const QByteArray& arg);
QString quoteArg(const QString& arg);

}  // namespace sim
