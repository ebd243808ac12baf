#pragma once
// The dialogs that save and print a window's text: the save dialog names the file, the print
// dialog sets up the printer. The real ones live with their user (privileged/textfiles.cpp), which
// links the print support; tests install platform/testing/documentdialogs.h for a scope
// (platform/seam.h).
#include <QString>

class QPrinter;
class QWidget;

namespace platform {

class DocumentDialogs {
 public:
  virtual ~DocumentDialogs() = default;
  // Asks for a file to save to, as a sheet on `parent`; empty when the user cancels.
  virtual QString chooseSaveFile(QWidget* parent) = 0;
  // Asks for the printer; false when the user cancels.
  virtual bool setUpPrinter(QPrinter& printer) = 0;
};
DocumentDialogs& realImplementation(DocumentDialogs*);

}  // namespace platform
