#pragma once
// Saving and printing the text of the output and script-log windows.
//
// Both go through a dialog first: the save dialog names the file, the print dialog sets up the
// printer (platform/documentdialogs.h).
#include <QFont>
#include <QString>

#include <functional>

class QWidget;

namespace textfiles {

enum class SaveOutcome { Cancelled, Saved, NotCreated };
// Asks for a file and writes `text` into it whole and unchanged (UTF-8), replacing an existing
// file. When the file cannot be created, shows `notCreatedMessage` (plain, no title).
SaveOutcome saveTextAs(QWidget* parent, const QString& text, const QString& notCreatedMessage);

// Asks for the printer and prints `text` in `font` in blocks of 540 x 720 points drawn at the
// top-left corner of each page, with a new page only while text remains. Returns the number of
// blocks drawn (0 when cancelled or when the text is empty).
int printText(const QString& text, const QFont& font);

}  // namespace textfiles
