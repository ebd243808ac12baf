/*
 * Builds a temporary simulated system and runs shell command lines in it. The constructor lays out
 * the folders, the settings file, a link and a `sudo` script. run then points the environment
 * variables at them, so that the tools inside see the sandbox as their system. path maps the short
 * "home:" and "root:" names onto the temporary folder, and read, write and journal use it to
 * inspect files.
 */
#include "simsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

SimSandbox::SimSandbox() {
  const QString top = m_dir.path();
  for (const char* folder :
       {"state", "home/Library/Preferences", "bin", "root/Library/Preferences", "root/Library/LaunchDaemons",
        "root/System/Library/LaunchDaemons", "root/private/var/db/launchd.db/com.apple.launchd.peruser.501"})
    QDir().mkpath(top + '/' + folder);
  // "root:/../state/settings" becomes TOP/root/../state/settings, which is the settings file in
  // the state folder. The tools need this file to count as running inside the simulation.
  write("root:/../state/settings", "ADMIN_PASSWORD=secret\n");
  // A link that leads into /Library from a place that does not look protected.
  QFile::link(top + "/root/Library/LaunchDaemons", top + "/root/Shortcut");
  QFile sudo(top + "/bin/sudo");
  sudo.open(QIODevice::WriteOnly);
  // This `sudo` checks no credential; it only sets the admin variable and runs the command.
  sudo.write("#!/bin/sh\nVELMORA_SIM_ADMIN=1 exec \"$@\"\n");
  sudo.close();
  sudo.setPermissions(sudo.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

SimSandbox::Result SimSandbox::run(const QString& commandLine, bool insideSimulation) const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Removed so that rights set in the test's own environment do not leak into commands run without
  // `sudo`.
  env.remove("VELMORA_SIM_ADMIN");
  // The sandbox's bin comes first, so its `sudo` is found before any other. VELMORA_SIM_BIN_DIR is
  // a string literal joined at compile time.
  env.insert("PATH", m_dir.path() + "/bin:" VELMORA_SIM_BIN_DIR ":" + env.value("PATH"));
  env.insert("HOME", m_dir.path() + "/home");
  env.insert("VELMORA_SIM_STATE", m_dir.path() + "/state");
  env.insert("VELMORA_SIM_SYSTEM_ROOT", m_dir.path() + "/root");
  if (insideSimulation)
    env.insert("VELMORA_SIM", "1");
  else
    env.remove("VELMORA_SIM");

  QProcess shell;
  shell.setProcessEnvironment(env);
  shell.setWorkingDirectory(m_dir.path());
  shell.start("/bin/sh", {"-c", commandLine});
  shell.waitForFinished(30000);
  // A process that crashed reports -1 in place of an exit code.
  return {shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1,
          QString::fromUtf8(shell.readAllStandardOutput()), QString::fromUtf8(shell.readAllStandardError())};
}

QString SimSandbox::path(const QString& where) const {
  // "home:x.plist" becomes TOP/home/Library/Preferences/x.plist.
  if (where.startsWith("home:")) return m_dir.path() + "/home/Library/Preferences/" + where.mid(5);
  if (where.startsWith("root:")) return m_dir.path() + "/root" + where.mid(5);
  return where;
}

QByteArray SimSandbox::read(const QString& where) const {
  QFile f(path(where));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SimSandbox::write(const QString& where, const QByteArray& bytes) const {
  QFile f(path(where));
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QString SimSandbox::journal() const {
  QFile f(m_dir.path() + "/state/journal.log");
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
