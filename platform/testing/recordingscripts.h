#pragma once
// Runs no script: records each run (the script file and its parameters, or the source) and
// answers what the test scripts, for as long as it lives.
#include "platform/scripts.h"
#include "platform/seam.h"

#include <QList>

#include <functional>

namespace platform::testing {

struct ScriptRun {
  QString scriptFile;  // empty for script source
  QStringList parameters;
  QString source;
};

class RecordingScripts final : public ScriptRunner {
 public:
  QList<ScriptRun> runs;
  // What each run prints; it may throw ScriptError. The default prints nothing.
  std::function<QString(const ScriptRun&)> answer;

  QString runFile(const QString& scriptFile, const QStringList& parameters) override {
    return record({scriptFile, parameters, {}});
  }
  QString runSource(const QString& source) override { return record({{}, {}, source}); }

 private:
  QString record(const ScriptRun& run) {
    runs << run;
    return answer ? answer(run) : QString();
  }
  Seam<ScriptRunner>::Scope use_{*this};
};

}  // namespace platform::testing
