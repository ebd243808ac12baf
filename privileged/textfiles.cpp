#include "privileged/textfiles.h"

#include "platform/documentdialogs.h"
#include "platform/prompts.h"
#include "platform/seam.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace platform {
namespace {
class PersonsDialogs final : public DocumentDialogs {
 public:
  QString chooseSaveFile(QWidget* parent) override {
    // No suggested name, no title, no prompt and no file-type filter.
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  }
  bool setUpPrinter(QPrinter& printer) override {
    QPrintDialog dialog(&printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
  }
};
}  // namespace

DocumentDialogs& realImplementation(DocumentDialogs*) {
  static PersonsDialogs person;
  return person;
}
}  // namespace platform

namespace textfiles {

namespace {

constexpr double kBlockWidthPt = 540;
constexpr double kBlockHeightPt = 720;
}  // namespace

SaveOutcome saveTextAs(QWidget* parent, const QString& text, const QString& notCreatedMessage) {
  const QString path = platform::seam<platform::DocumentDialogs>().chooseSaveFile(parent);
  if (path.isEmpty()) return SaveOutcome::Cancelled;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    platform::MsgBox(notCreatedMessage);
    return SaveOutcome::NotCreated;
  }
  file.write(text.toUtf8());
  file.close();
  return SaveOutcome::Saved;
}

int printBlocks(QPrinter& printer, const QString& text, const QFont& font) {
  // An empty text draws nothing; beginning to paint would already print a blank page.
  if (text.isEmpty()) return 0;
  QPainter painter;
  if (!painter.begin(&printer)) return 0;

  // The text is laid out in printer pixels in a column 540 points wide, cut into 720-point blocks.
  const double pixelsPerPoint = printer.resolution() / 72.0;
  const double blockWidth = kBlockWidthPt * pixelsPerPoint;
  const double blockHeight = kBlockHeightPt * pixelsPerPoint;
  QTextDocument document;
  document.documentLayout()->setPaintDevice(&printer);
  document.setDefaultFont(font);
  document.setDocumentMargin(0);
  document.setPlainText(text);
  // Paginated layout: a line that would cross the end of a block starts the next one.
  document.setPageSize(QSizeF(blockWidth, blockHeight));
  const int blocks = document.pageCount();

  for (int block = 0; block < blocks; ++block) {
    painter.save();
    painter.translate(0, -block * blockHeight);
    document.drawContents(&painter, QRectF(0, block * blockHeight, blockWidth, blockHeight));
    painter.restore();
    if (block + 1 < blocks) printer.newPage();
  }
  return blocks;
}

int printText(const QString& text, const QFont& font) {
  QPrinter printer(QPrinter::HighResolution);
  const bool go = platform::seam<platform::DocumentDialogs>().setUpPrinter(printer);
  if (!go) return 0;
  return printBlocks(printer, text, font);
}

}  // namespace textfiles
