#pragma once
// Runs the bundle's scripts and script source through `osascript`, the system's script tool.
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace platform {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs scripts with the system's script tool; tests install platform/testing/recordingscripts.h
// for a scope (platform/seam.h).
class ScriptRunner {
 public:
  virtual ~ScriptRunner() = default;
  virtual QString runFile(const QString& scriptFile, const QStringList& parameters) = 0;
  virtual QString runSource(const QString& source) = 0;
};
ScriptRunner& realImplementation(ScriptRunner*);

// Runs the script file with its parameters and returns what it prints, without the final
// line end. Throws ScriptError when the file is missing, the tool cannot be started or the
// script fails.
QString runScriptFile(const QString& scriptFile, const QStringList& parameters = {});

// Runs script source given as text (handed to the tool on its standard input, so no part of
// it is read as a command line) and returns what it prints. Throws ScriptError on failure.
QString runScriptSource(const QString& source);

}  // namespace platform
