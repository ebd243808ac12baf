#pragma once
// The application object: starts Velmora, checks the system version, offers the first-launch
// backup and shows the main window.
#include <QApplication>

#include <optional>

class Dravo : public QApplication {
  Q_OBJECT
 public:
  Dravo(int& argc, char** argv);

  // The framework's events of the application.
  void Event_Activate() {}
  // Raised once when the application starts; false when it refused the system and quits.
  bool Event_Open();
  // Raised when the application has started without a document to open.
  void Event_NewDocument();

  // The opening of the application, once the event loop runs: the open handling, the
  // first-launch question and the main window, then the preference file.
  void Start();

  // Lets the event loop process what is pending (see platform::processEvents).
  void DoEvents(int wait = -1);

  // Errors that escape an event handler end here: they are reported and the run goes on.
  bool notify(QObject* receiver, QEvent* event) override;
};

// The one application object.
Dravo& App();

// The text shown to a system older than 10.9: five lines, an empty line between each two.
QString olderSystemMessage();
// Accepts a packed system version (Gestalt "sysv" form) of 10.9.0 or later.
bool systemAccepted(std::optional<qint32> packedVersion);

// The whole start-up sequence, from the process entry to the end of the event loop.
int runVelmora(int argc, char** argv);
