#pragma once
// Between privileged/textfiles.cpp and the printing module (privileged/printmodule.cpp), which
// alone links Qt's print support. The module gets the dialogs in use, so that a test's own
// dialogs set up its printer.
#include <QFont>
#include <QString>

class QPrinter;

namespace platform {
class DocumentDialogs;
}

namespace textfiles::printing {

// Asks `dialogs` for the printer and prints the text (see textfiles::printText).
using PrintText = int(platform::DocumentDialogs& dialogs, const QString& text, const QFont& font);
// The person's print dialog on `printer`; false when cancelled.
using AskForPrinter = bool(QPrinter& printer);

inline constexpr char kModule[] = "velmora_print";
inline constexpr char kPrintText[] = "velmoraPrintText";
inline constexpr char kAskForPrinter[] = "velmoraAskForPrinter";

}  // namespace textfiles::printing
