// Loaded into the built application (LD_PRELOAD) by the end-to-end test of the Tweaks and
// Restore sections, it does what a person does in the scenario that VELMORA_DRIVER_SCENARIO
// names, one step after the other, each once the window it needs is shown:
//
//   restore        shows the Restore section, reads the caption of "Restore From First Backup"
//                  and presses "Apply"
//   login-message  shows the Tweaks section, waits for the settings to be read, reads the
//                  login message's field, types " (reward)" at its end and presses "Apply"
//
// Whenever they come, it gives the password sheet the password (VELMORA_DRIVER_PASSWORD),
// answers "Yes" to the close-applications question and "Cancel" to the restart prompt. It
// writes what it sees to the file named by VELMORA_DRIVER_REPORT, one line each, with line ends
// inside a text written as \n; a message box ends the drive, as none belongs to a scenario.
#include "platform/testing/driver.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>

#include <functional>
#include <vector>

namespace platform::testing::driver {

namespace {

QString escaped(QString text) {
  return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
      .replace(QLatin1Char('\n'), QLatin1String("\\n"))
      .replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

template <typename T>
T* shown(const std::function<bool(T*)>& wanted) {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* found = qobject_cast<T*>(widget);
    if (found && found->isVisible() && found->isEnabled() && wanted(found)) return found;
  }
  return nullptr;
}

bool mainWindowShown() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->windowTitle() == QLatin1String("Velmora")) return true;
  return false;
}

// A job's progress sheet is up.
bool busy() {
  return shown<QProgressBar>([](QProgressBar*) { return true; }) != nullptr;
}

// Types `text` into `field` key by key, as the keyboard would.
void type(QLineEdit* field, const QString& text) {
  field->setFocus();
  for (const QChar c : text) {
    QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(field, &down);
    QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(field, &up);
  }
}
void pressKey(QLineEdit* field, Qt::Key key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &down);
}

// Clicks from the event loop, not from within look(): a handler that waits for a sheet runs an
// event loop of its own, in which the timer calling look() must go on firing.
void clickSoon(QAbstractButton* button) { QTimer::singleShot(0, button, &QAbstractButton::click); }

bool press(const QString& caption) {
  QAbstractButton* button = shownButton(caption);
  if (button) clickSoon(button);
  return button != nullptr;
}

// Whether `sheet` is answered now: once for each time it is shown.
bool firstLookAt(QWidget* sheet) {
  static QList<QPointer<QWidget>> answered;
  answered.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
  if (answered.contains(sheet)) return false;
  answered.append(sheet);
  return true;
}

// The windows that may come at any time.
void answerSheets() {
  if (QCheckBox* remember =
          shown<QCheckBox>([](QCheckBox* b) { return plain(b->text()).startsWith("Remember password"); })) {
    QWidget* sheet = remember->window();
    QLineEdit* field = shown<QLineEdit>(
        [sheet](QLineEdit* f) { return f->window() == sheet && f->echoMode() == QLineEdit::Password; });
    QAbstractButton* ok = shownButton(QStringLiteral("OK"), sheet);
    if (field && ok && firstLookAt(sheet)) {
      report(QStringLiteral("password asked"));
      type(field, qEnvironmentVariable("VELMORA_DRIVER_PASSWORD"));
      clickSoon(ok);
    }
    return;
  }
  // A question told by one of its buttons, answered with another once.
  auto answer = [](const QString& seen, const QString& press, const QString& said) {
    QAbstractButton* mark = shownButton(seen);
    if (!mark) return false;
    QAbstractButton* button = shownButton(press, mark->window());
    if (button && firstLookAt(mark->window())) {
      report(said);
      clickSoon(button);
    }
    return true;
  };
  if (answer(QStringLiteral("ShutDown"), QStringLiteral("Cancel"), QStringLiteral("restart offered"))) return;
  answer(QStringLiteral("No"), QStringLiteral("Yes"), QStringLiteral("applications to close"));
}

using Step = std::function<bool()>;  // true once done

std::vector<Step> restore() {
  return {
      [] { return mainWindowShown() && press(QStringLiteral("Restore")); },
      [] {
        QRadioButton* first = shown<QRadioButton>(
            [](QRadioButton* b) { return plain(b->text()).startsWith("Restore From First Backup"); });
        if (first) report(QStringLiteral("caption: ") + plain(first->text()));
        return first != nullptr;
      },
      [] { return !busy() && press(QStringLiteral("Apply")); },
  };
}

QLineEdit* loginMessageField() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* field = qobject_cast<QLineEdit*>(widget); field && field->text().startsWith("Property of ACME"))
      return field;
  return nullptr;
}

std::vector<Step> loginMessage() {
  return {
      [] { return mainWindowShown() && press(QStringLiteral("Tweaks")); },
      // The first showing of the section reads the settings behind the progress sheet.
      [] {
        if (busy() || !loginMessageField()) return false;
        report(QStringLiteral("field: ") + escaped(loginMessageField()->text()));
        return true;
      },
      [] { return press(QStringLiteral("Login")); },
      [] {
        QLineEdit* field = loginMessageField();
        if (!field || !field->isVisible()) return false;
        field->setFocus();
        pressKey(field, Qt::Key_End);
        type(field, QStringLiteral(" (reward)"));
        report(QStringLiteral("typed: ") + escaped(field->text()));
        return true;
      },
      [] { return press(QStringLiteral("Apply")); },
  };
}

}  // namespace

void look() {
  static const std::vector<Step> steps =
      qEnvironmentVariable("VELMORA_DRIVER_SCENARIO") == QLatin1String("restore") ? restore() : loginMessage();
  static size_t next = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
      report(QStringLiteral("message: ") + escaped(box->text()));
      std::_Exit(3);
    }
  }
  answerSheets();
  if (next < steps.size() && steps[next]()) ++next;
}

}  // namespace platform::testing::driver
