/*
 * Provides the default save and print dialogs and the two text operations built on them.
 * saveTextAs gets a path from whichever DocumentDialogs platform::seam yields and writes the text
 * there. printText passes that same object to a print function loaded from the printing module.
 * Functions from that module are looked up once, on first use, and kept in function-local statics.
 */
#include "privileged/textfiles.h"

#include "platform/documentdialogs.h"
#include "platform/modules.h"
#include "platform/prompts.h"
#include "platform/seam.h"
#include "privileged/printing.h"

#include <QFile>
#include <QFileDialog>

namespace platform {
namespace {
class PersonsDialogs final : public DocumentDialogs {
 public:
  QString chooseSaveFile(QWidget* parent) override {
    // No suggested name, no title, no prompt and no file-type filter.
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setWindowModality(Qt::WindowModal);
    // A cancelled dialog, or one with no selected file, yields an empty path, which saveTextAs
    // reports as Cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  }
  bool setUpPrinter(QPrinter& printer) override {
    static auto* const ask = modules::function<textfiles::printing::AskForPrinter>(textfiles::printing::kModule,
                                                                                   textfiles::printing::kAskForPrinter);
    // When the printing module gives no function, there is no printer setup and false is returned.
    return ask && ask(printer);
  }
};
}  // namespace

DocumentDialogs& realImplementation(DocumentDialogs*) {
  static PersonsDialogs person;
  return person;
}
}  // namespace platform

namespace textfiles {

SaveOutcome saveTextAs(QWidget* parent, const QString& text, const QString& notCreatedMessage) {
  const QString path = platform::seam<platform::DocumentDialogs>().chooseSaveFile(parent);
  if (path.isEmpty()) return SaveOutcome::Cancelled;
  QFile file(path);
  // Truncate replaces an existing file; a file that cannot be opened shows the caller's message,
  // and saveTextAs returns NotCreated without writing anything.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    platform::MsgBox(notCreatedMessage);
    return SaveOutcome::NotCreated;
  }
  file.write(text.toUtf8());
  file.close();
  return SaveOutcome::Saved;
}

int printText(const QString& text, const QFont& font) {
  // Without the printing module nothing can be printed; the system log says why.
  static auto* const print = platform::modules::function<printing::PrintText>(printing::kModule, printing::kPrintText);
  return print ? print(platform::seam<platform::DocumentDialogs>(), text, font) : 0;
}

}  // namespace textfiles
