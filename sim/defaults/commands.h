#pragma once
// The three commands of `defaults` that the simulated system offers. Each prints its
// results on standard output and its messages on standard error and returns the exit code.
#include <QStringList>

namespace defaults {

// read DOMAIN [KEY [ignored...]]
int readCommand(const QStringList& args);
// write DOMAIN KEY VALUE...  |  write DOMAIN DOMAIN_REP
int writeCommand(const QStringList& args);
// delete DOMAIN [KEY]
int deleteCommand(const QStringList& args);

// Prints the usage text on standard error and returns the usage exit code.
int usageError();

}  // namespace defaults
