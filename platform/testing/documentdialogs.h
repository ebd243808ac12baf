#pragma once
// Save and print dialogs that answer what the test sets and count how often they were asked,
// for as long as they live. Unset answers cancel.
#include "platform/documentdialogs.h"
#include "platform/seam.h"

#include <functional>

namespace platform::testing {

class ScriptedDocumentDialogs final : public DocumentDialogs {
 public:
  std::function<QString(QWidget* parent)> saveAnswer;
  std::function<bool(QPrinter& printer)> printAnswer;

  QString chooseSaveFile(QWidget* parent) override { return saveAnswer ? saveAnswer(parent) : QString(); }
  bool setUpPrinter(QPrinter& printer) override { return printAnswer ? printAnswer(printer) : false; }

 private:
  Seam<DocumentDialogs>::Scope use_{*this};
};

}  // namespace platform::testing
