// `defaults`: the simulated system's stand-in for the tool that reads, writes and deletes
// preference settings. It keeps real property lists (reads XML and binary ones, writes binary ones,
// as the target's tool does): the user's domains in ~/Library/Preferences, system-wide ones under
// /Library and /System.
#include "commands.h"
#include "simenv.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
  sim::requireSimulation("defaults");
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  sim::journal(QStringLiteral("defaults"), args);

  if (args.isEmpty()) return defaults::usageError();
  const QString command = args.first();
  const QStringList rest = args.mid(1);
  if (command == u"read") return defaults::readCommand(rest);
  if (command == u"write") return defaults::writeCommand(rest);
  if (command == u"delete") return defaults::deleteCommand(rest);
  return defaults::usageError();
}
