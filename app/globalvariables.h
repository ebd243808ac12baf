#pragma once
// The application-wide state that several parts of Velmora share for the whole run: the
// shared shell, the administrator password once accepted, the list of changed tweak controls,
// and a few flags and a counter that carry an answer from one handler to another.
#include "platform/shell.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace GlobalVariables {

// The shared shell; created once by the application's open handling, none before.
inline std::unique_ptr<platform::Shell> Terminal;
// The administrator password exactly as typed, once accepted; empty while none is known.
inline QString mypassword;
// Names of the tweak controls changed since the settings were last read or applied;
// a control changed twice stands twice.
inline QStringList TakenLijst;
// The settings have been read into the Tweaks section and need not be read again.
inline bool CheckOnlyFirstTime = false;
// The last answer of the close-applications prompt: true for Yes.
inline bool ContinueScripts = false;
// Whether the check that Safari, Mail or iTunes is running has been made.
inline bool CheckSafariOnes = false;
inline bool CheckMailOnes = false;
inline bool CheckitunesOnes = false;
// Running byte count of the folder-size survey of the Cleaning section.
inline quint64 TotalFolderSize = 0;

// Start-up: run once before any other code of the application.
void initialise();
// End of the run: drops the references in the order password, task list, shell.
void release();

}  // namespace GlobalVariables
