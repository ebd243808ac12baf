/*
 * Asks a person questions through Qt's dialogs. msgBox turns a packed integer code into an icon
 * and a button set and returns an answer constant. messageDialog builds a box with up to three
 * captioned buttons, and chooseFolder runs a folder-only file dialog; all three parent their
 * dialog to the active window. presentAsSheet attaches a window to a visible parent as a
 * window-modal sheet, or else shows it application-modal over the parent. showModalWithin then
 * blocks in a local event loop until the window hides, closes or is destroyed, while showWithin
 * returns at once.
 */
#include "platform/widgetprompter.h"

#include "platform/seam.h"
#include "platform/window_effects.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace platform {

namespace {

// Bits 0x70 of the code pick the icon, and any other value, including 0, gives none; for example
// code 0x14 masks to 16 and shows the critical icon.
QMessageBox::Icon iconOf(int code) {
  switch (code & 0x70) {
    case 16:
      return QMessageBox::Critical;
    case MsgBoxCode::QuestionIcon:
      return QMessageBox::Question;
    case MsgBoxCode::CautionIcon:
      return QMessageBox::Warning;
    case 64:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// Ends a local loop when the watched window closes, hides or goes away.
class CloseWatcher : public QObject {
 public:
  // The loop also quits when the window is destroyed, because a deleted window may send neither
  // Hide nor Close.
  CloseWatcher(QWidget* window, QEventLoop* loop) : loop_(loop) {
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, loop, &QEventLoop::quit);
  }
  // Returning false leaves each event to the window; the watcher only observes.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop_->quit();
    return false;
  }

 private:
  QEventLoop* loop_;
};
}  // namespace

// The pointer argument only selects this overload; the seam receives one static instance that
// lives for the whole run.
Prompter& realImplementation(Prompter*) {
  static WidgetPrompter person;
  return person;
}

Prompter& prompter() { return seam<Prompter>(); }

void waitUntilClosed(QWidget* window) {
  QPointer<QWidget> guard(window);
  // A null or already hidden window returns at once, since no Hide or Close would come to end the
  // loop.
  if (!guard || !guard->isVisible()) return;
  QEventLoop loop;
  CloseWatcher watcher(window, &loop);
  loop.exec();
  // The window may have been deleted during the loop; the guard is then null and the filter is not
  // removed.
  if (guard) guard->removeEventFilter(&watcher);
}

int WidgetPrompter::msgBox(const QString& text, int code, const QString& title) {
  QMessageBox box(iconOf(code), title, text, QMessageBox::NoButton, QApplication::activeWindow());
  // Bits 0x0F choose the buttons: YesNo gives Yes and No with Yes as the default, and any other
  // value gives a single OK.
  if ((code & 0x0F) == MsgBoxCode::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  const int clicked = box.exec();
  if (clicked == QMessageBox::Yes) return MsgBoxAnswer::Yes;
  if (clicked == QMessageBox::No) return MsgBoxAnswer::No;
  // Any result other than Yes or No, such as OK, answers Ok.
  return MsgBoxAnswer::Ok;
}

DialogButton WidgetPrompter::messageDialog(const MessageDialogSpec& request) {
  // request.icon indexes this table directly, so only the values 0 to 3 have an icon.
  static const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical,
                                            QMessageBox::Question};
  QMessageBox box(icons[request.icon], request.title, request.message, QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setInformativeText(request.explanation);
  QPushButton* action = box.addButton(request.actionCaption, QMessageBox::AcceptRole);
  // A hidden cancel or alternate button stays null, so the comparisons after exec cannot match it.
  QPushButton* cancel = request.cancelVisible ? box.addButton(request.cancelCaption, QMessageBox::RejectRole) : nullptr;
  QPushButton* alternate =
      request.alternateVisible ? box.addButton(request.alternateCaption, QMessageBox::DestructiveRole) : nullptr;
  box.setDefaultButton(action);
  // Escape has a button to trigger only when cancel is shown.
  if (cancel) box.setEscapeButton(cancel);
  box.exec();
  if (cancel && box.clickedButton() == cancel) return DialogButton::Cancel;
  if (alternate && box.clickedButton() == alternate) return DialogButton::Alternate;
  // Every other outcome, including the action button, answers Action.
  return DialogButton::Action;
}

QString WidgetPrompter::chooseFolder(const FolderChooserSpec& request) {
  QFileDialog chooser(QApplication::activeWindow(), request.title, request.initialFolder);
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  chooser.setLabelText(QFileDialog::Accept, request.actionCaption);
  chooser.setLabelText(QFileDialog::LookIn, request.prompt);
  // A dismissed dialog or an empty selection gives an empty string; otherwise the first selected
  // path is returned.
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return {};
  return chooser.selectedFiles().first();
}

void presentAsSheet(QWidget* window, QWidget* parent) {
  if (parent && parent->isVisible()) {
    // The size is taken before setParent, which changes the window's flags, and is set again
    // afterwards so the sheet keeps it.
    const QSize size = window->size();
    window->setParent(parent, Qt::Sheet);
    window->resize(size);
    window->setWindowModality(Qt::WindowModal);
    // Sheets hang from the top of their window, centred.
    const QPoint topCentre = parent->mapToGlobal(QPoint(parent->width() / 2, 0));
    // The sheet centres on the parent's top edge; a 600-wide parent at global x 100 has its centre
    // at 400, so a 300-wide sheet moves to x 250.
    window->move(topCentre.x() - window->width() / 2, topCentre.y());
  } else {
    // A sheet of a hidden window is shown as an application-modal dialog, so the person
    // can still answer it, over the place where that window stands.
    window->setWindowModality(Qt::ApplicationModal);
    if (parent) placeOver(window, parent);
  }
  // Raising and activating after show bring the window in front with the focus.
  window->show();
  window->raise();
  window->activateWindow();
}

void WidgetPrompter::showModalWithin(QWidget* window, QWidget* parent) {
  presentAsSheet(window, parent);
  // The sheet is shown first, so waitUntilClosed finds it visible and blocks until the person ends
  // it.
  waitUntilClosed(window);
}

void WidgetPrompter::showWithin(QWidget* window, QWidget* parent) { presentAsSheet(window, parent); }

}  // namespace platform
