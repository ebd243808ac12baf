// The updater's preference file: read once when the updater is made, rewritten after each
// change. Its failures are silent: what is in memory holds for the rest of the run.
#include <QFile>
#include <QSaveFile>

#include "logic/update/preferencestext.h"
#include "platform/folders.h"
#include "update/application.h"
#include "update/vidodozoz.h"

QString VidodOzoz::preferencesFile() {
  return platform::folders::preferences() + u'/' + update::runningApplication().name + QStringLiteral("_VidodOzoz");
}

void VidodOzoz::LoadVidodOzozPreferences() {
  preferences_ = TextDictionary();
  QFile file(preferencesFile());
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return;
  preferences_ = logic::update::readPreferences(file.readAll());
}

void VidodOzoz::SaveVidodOzozPreferences() {
  // Written beside the file and put in its place in one step, so a failed save leaves the
  // last complete file.
  QSaveFile file(preferencesFile());
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(logic::update::writePreferences(preferences_));
  file.commit();
}
