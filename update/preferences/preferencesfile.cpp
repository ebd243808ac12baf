// The updater's preference file: read once when the updater is made, rewritten after each
// change. Its failures are silent: what is in memory holds for the rest of the run.
#include <QSaveFile>

#include "logic/update/preferencestext.h"
#include "platform/folders.h"
#include "privileged/prefsfile.h"
#include "update/application.h"
#include "update/vidodozoz.h"

QString VidodOzoz::preferencesFile() {
  return platform::folders::preferences() + u'/' + update::runningApplication().name + QStringLiteral("_VidodOzoz");
}

void VidodOzoz::LoadVidodOzozPreferences() {
  preferences_ = TextDictionary();
  // Read as the application's own preference file is: only a regular file of a sane size (a
  // named pipe or a device there would hold start-up); anything else counts as absent.
  if (const std::optional<QByteArray> text = prefsfile::readFile(preferencesFile()))
    preferences_ = logic::update::readPreferences(*text);
}

void VidodOzoz::SaveVidodOzozPreferences() {
  // Written beside the file and put in its place in one step, so a failed save leaves the
  // last complete file.
  QSaveFile file(preferencesFile());
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(logic::update::writePreferences(preferences_));
  file.commit();
}
