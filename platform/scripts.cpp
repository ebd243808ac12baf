/*
 * Runs scripts through osascript: a script file or source text goes through runTool. runTool
 * starts the tool, feeds it standard input and waits with no time limit. A start failure, an
 * abnormal exit or a non-zero status becomes a ScriptError carrying the tool's error output. The
 * free functions go through the ScriptRunner seam, so a test double installed for a scope replaces
 * Osascript.
 */
#include "platform/scripts.h"

#include "platform/seam.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {
QString runTool(const QStringList& arguments, const QByteArray& input) {
  QProcess tool;
  tool.start(QStringLiteral("osascript"), arguments);
  if (!tool.waitForStarted(-1)) throw ScriptError("the script tool osascript could not be started");
  tool.write(input);
  tool.closeWriteChannel();
  tool.waitForFinished(-1);
  // A crash counts as a failure even when the exit code reads 0.
  if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
    const QString why = QString::fromUtf8(tool.readAllStandardError()).trimmed();
    throw ScriptError(("script failed: " + why).toStdString());
  }
  QString out = QString::fromUtf8(tool.readAllStandardOutput());
  // Only one final line end is dropped: "a\n\n" comes back as "a\n".
  if (out.endsWith('\n')) out.chop(1);
  return out;
}

class Osascript final : public ScriptRunner {
 public:
  QString runFile(const QString& scriptFile, const QStringList& parameters) override {
    if (!QFileInfo(scriptFile).isFile()) throw ScriptError(("no such script: " + scriptFile).toStdString());
    return runTool(QStringList{scriptFile} + parameters, {});
  }
  // The argument "-" has the tool read the program from its standard input, so the source never
  // appears on a command line.
  QString runSource(const QString& source) override { return runTool({QStringLiteral("-")}, source.toUtf8()); }
};
}  // namespace

ScriptRunner& realImplementation(ScriptRunner*) {
  static Osascript tool;
  return tool;
}

QString runScriptFile(const QString& scriptFile, const QStringList& parameters) {
  return seam<ScriptRunner>().runFile(scriptFile, parameters);
}

QString runScriptSource(const QString& source) { return seam<ScriptRunner>().runSource(source); }

}  // namespace platform
