// The printing module: the print dialog and the printing of a window's text, loaded by
// privileged/textfiles.cpp when the person first prints, so that Qt's print support loads only
// then.
#include "privileged/printing.h"

#include "platform/documentdialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {

constexpr double kBlockWidthPt = 540;
constexpr double kBlockHeightPt = 720;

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

}  // namespace

extern "C" Q_DECL_EXPORT int velmoraPrintText(platform::DocumentDialogs& dialogs, const QString& text,
                                              const QFont& font) {
  QPrinter printer(QPrinter::HighResolution);
  if (!dialogs.setUpPrinter(printer)) return 0;
  return printBlocks(printer, text, font);
}

extern "C" Q_DECL_EXPORT bool velmoraAskForPrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, nullptr);
  return dialog.exec() == QDialog::Accepted;
}
