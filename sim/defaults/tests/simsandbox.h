#pragma once
// A throw-away simulated system for running the `defaults` stand-in from tests: a state folder
// with its settings file, a home folder, a folder standing for "/" (with /Library and /System),
// and a `sudo` that grants administrator rights the way the sudo stand-in does.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class SimSandbox {
 public:
  struct Result {
    int exitCode = -1;
    QString out;
    QString err;
  };

  SimSandbox();
  bool isValid() const { return m_dir.isValid(); }

  // Runs one shell command line (as the application's shell would) inside the sandbox.
  Result run(const QString& commandLine, bool insideSimulation = true) const;

  // "home:NAME" is ~/Library/Preferences/NAME, "root:/PATH" is PATH of the simulated system.
  QString path(const QString& where) const;
  QByteArray read(const QString& where) const;
  void write(const QString& where, const QByteArray& bytes) const;

  QString journal() const;

 private:
  QTemporaryDir m_dir;
};
