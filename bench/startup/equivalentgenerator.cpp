// Writes the source of the start-up benchmark's equivalent window: a plain Qt main window
// holding what Velmora's main window holds when it first shows (the menu bar, the section
// toolbar with its pictures, and every control of the main window's tables with its frame,
// text, font, tooltip, state and visibility), built with plain Qt widgets and nothing of ours.
// It is written at build time from the window the tables build, so it follows the tables.
//
//   bench_equivalent_generator BUNDLE_CONTENTS OUTPUT.cpp
#include "kit/kit.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tables/tables.h"
#include "platform/testing/bundleat.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>

namespace {

// A C++ string literal of `text`, in UTF-8, every byte outside printable ASCII as an octal escape.
QByteArray literal(const QString& text) {
  // The result is a whole call expression, so the generated code gets the text back as a QString
  // while its source stays plain ASCII.
  QByteArray out = "QString::fromUtf8(\"";
  for (const char c : text.toUtf8()) {
    // Without the cast, bytes from 0x80 up would be negative chars, and number() would print them
    // with a minus sign instead of as octal.
    const auto byte = static_cast<unsigned char>(c);
    // A quote or backslash inside the text would end or bend the literal, so each gets a backslash
    // in front.
    if (byte == '"' || byte == '\\')
      out += '\\', out += c;
    else if (byte >= 0x20 && byte < 0x7f && byte != '?')  // '?' would start trigraph-like pairs
      out += c;
    else
      out += QByteArray("\\") + QByteArray::number(byte, 8).rightJustified(3, '0');
  }
  return out + "\")";
}

// Text forms of numbers and flags, spliced straight into the generated source.
QByteArray number(int n) { return QByteArray::number(n); }
QByteArray boolean(bool on) { return on ? "true" : "false"; }

// Collects the body of the generated main() in code, line by line; count_ numbers the controls w0,
// w1, and so on, so every control gets its own name in that single scope.
class Writer {
 public:
  QByteArray code;

  // Two spaces of indent, because code goes inside the generated main().
  void line(const QByteArray& text) { code += "  " + text + "\n"; }

  // What every control shares: parent, frame, font, tooltip, enabled and shown.
  void common(const QByteArray& var, const QWidget* w) {
    // The frame is copied as the widget reports it, relative to its own parent.
    const QRect g = w->geometry();
    line(var + "->setGeometry(" + number(g.x()) + ", " + number(g.y()) + ", " + number(g.width()) + ", " +
         number(g.height()) + ");");
    // Only a font set on the widget itself is written, as family, pixel size and boldness for the
    // generated font() helper; inherited fonts are left to the defaults.
    if (w->testAttribute(Qt::WA_SetFont)) {
      const QFont f = w->font();
      line(var + "->setFont(font(" + literal(f.family()) + ", " + number(f.pixelSize()) + ", " + boolean(f.bold()) +
           "));");
    }
    // Only the window-text colour is copied, and only when a palette was set on the widget.
    if (w->testAttribute(Qt::WA_SetPalette)) {
      const QColor c = w->palette().color(QPalette::WindowText);
      line("{ QPalette p = " + var + "->palette(); p.setColor(QPalette::WindowText, QColor(" + number(c.red()) + ", " +
           number(c.green()) + ", " + number(c.blue()) + ")); " + var + "->setPalette(p); }");
    }
    if (!w->toolTip().isEmpty()) line(var + "->setToolTip(" + literal(w->toolTip()) + ");");
    // Disabled and hidden are written only when they differ from a new widget's defaults;
    // isVisible is meaningful only because main() shows the window before writing.
    if (!w->isEnabled()) line(var + "->setEnabled(false);");
    if (!w->isVisible()) line(var + "->hide();");
  }

  void control(const QWidget* w) {
    // Take the next number: with w0 and w1 already used, this control becomes w2.
    const QByteArray var = "w" + number(count_++);
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
      line("auto* " + var + " = new QPushButton(" + literal(b->text()) + ", content);");
    } else if (auto* b = qobject_cast<const QCheckBox*>(w)) {
      line("auto* " + var + " = new QCheckBox(" + literal(b->text()) + ", content);");
      if (b->isChecked()) line(var + "->setChecked(true);");
    } else if (auto* b = qobject_cast<const QRadioButton*>(w)) {
      line("auto* " + var + " = new QRadioButton(" + literal(b->text()) + ", content);");
      if (b->isChecked()) line(var + "->setChecked(true);");
    } else if (auto* l = qobject_cast<const QLabel*>(w)) {
      line("auto* " + var + " = new QLabel(" + literal(l->text()) + ", content);");
      // The alignment goes out as its integer flag value and is turned back into flags by
      // Qt::Alignment.
      line(var + "->setAlignment(Qt::Alignment(" + number(int(l->alignment())) + "));");
      if (l->wordWrap()) line(var + "->setWordWrap(true);");
    } else if (auto* m = qobject_cast<const QComboBox*>(w)) {
      line("auto* " + var + " = new QComboBox(content);");
      for (int i = 0; i < m->count(); ++i) line(var + "->addItem(" + literal(m->itemText(i)) + ");");
      // The index is set after all items are added, since adding the first item already selects
      // it.
      line(var + "->setCurrentIndex(" + number(m->currentIndex()) + ");");
    } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
      line("auto* " + var + " = new QLineEdit(" + literal(e->text()) + ", content);");
      if (!e->placeholderText().isEmpty()) line(var + "->setPlaceholderText(" + literal(e->placeholderText()) + ");");
    } else if (auto* f = qobject_cast<const QFrame*>(w)) {
      line("auto* " + var + " = new QFrame(content);");
      line(var + "->setFrameStyle(" + number(f->frameStyle()) + ");");
    } else {
      // A page panel (an empty widget) or a segmented control (tool buttons side by side).
      line("auto* " + var + " = new QWidget(content);");
      // Only tool buttons that are direct children are copied. Each gets its own braces, so the
      // name t can repeat, and keeps its checked state and its frame inside the holder.
      for (const QToolButton* t : w->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = t->geometry();
        line("{ auto* t = new QToolButton(" + var + "); t->setText(" + literal(t->text()) +
             "); t->setCheckable(true); t->setChecked(" + boolean(t->isChecked()) + "); t->setGeometry(" +
             number(g.x()) + ", " + number(g.y()) + ", " + number(g.width()) + ", " + number(g.height()) + "); }");
      }
    }
    // The shared settings come last, because they refer to the variable just declared.
    common(var, w);
  }

  // Recurses into submenus, naming them by depth: a submenu two levels down is m2 inside m1 inside
  // m0. Each opens in its own braces, so sibling submenus can reuse the same name.
  void menu(const QByteArray& var, const QMenu* items, int depth) {
    for (const QAction* a : items->actions()) {
      if (a->isSeparator()) {
        line(var + "->addSeparator();");
      } else if (a->menu()) {
        const QByteArray sub = "m" + number(depth + 1);
        line("{ QMenu* " + sub + " = " + var + "->addMenu(" + literal(a->text()) + ");");
        this->menu(sub, a->menu(), depth + 1);
        line("}");
      } else {
        // The shortcut travels as its text form and is parsed back by QKeySequence; the braces let
        // every action reuse the name a.
        line("{ QAction* a = " + var + "->addAction(" + literal(a->text()) + "); a->setShortcut(QKeySequence(" +
             literal(a->shortcut().toString()) + ")); a->setEnabled(" + boolean(a->isEnabled()) + "); }");
      }
    }
  }

  // Each tool button's picture, as the PNG bytes it shows; decoded when the window is built.
  void toolbar(const QToolBar* bar) {
    line("QToolBar* bar = window.addToolBar(QString());");
    line("bar->setMovable(false);");
    line("bar->setFloatable(false);");
    line("bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);");
    // Grouping the actions makes them exclusive, so only one section can be checked at a time.
    line("auto* group = new QActionGroup(bar);");
    for (const QAction* a : bar->actions()) {
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      // The icon is rendered at its first listed size, or at 32 by 32 when it lists none, then
      // encoded as PNG in memory.
      a->icon().pixmap(a->icon().availableSizes().value(0, QSize(32, 32))).save(&buffer, "PNG");
      // The array is static and inside braces, so each button has its own png.
      line("{ static const unsigned char png[] = {" + bytes(png) + "};");
      line("  QPixmap picture; picture.loadFromData(png, sizeof png, \"PNG\");");
      line("  QAction* a = bar->addAction(QIcon(picture), " + literal(a->text()) +
           "); a->setCheckable(true); a->setChecked(" + boolean(a->isChecked()) + "); group->addAction(a); }");
    }
  }

 private:
  // Decimal byte values separated by commas, for the array initialiser.
  static QByteArray bytes(const QByteArray& data) {
    QByteArray out;
    for (int i = 0; i < data.size(); ++i) out += (i ? "," : "") + number(static_cast<unsigned char>(data[i]));
    return out;
  }
  int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_equivalent_generator BUNDLE_CONTENTS OUTPUT.cpp\n");
    return 2;
  }
  platform::testing::BundleAt bundle(QString::fromLocal8Bit(argv[1]));
  MainWindow* main = MainWindow::instance();
  // The size and the show must come before anything is read, since frames and visibility are only
  // final once the window is laid out and shown.
  main->setContentSize(QSize(654, 300));  // the Maintenance section, as the window first shows
  main->show();                           // so that each control is shown or hidden as at start

  Writer out;
  out.line("QMainWindow window;");
  out.line("window.setWindowTitle(" + literal(main->windowTitle()) + ");");
  out.line("QMenuBar* menus = window.menuBar();");
  // Only menu-bar entries that open a menu are written; plain actions on the bar itself are
  // skipped.
  for (const QAction* a : main->findChild<QMenuBar*>()->actions()) {
    if (!a->menu()) continue;
    out.line("{ QMenu* m0 = menus->addMenu(" + literal(a->text()) + ");");
    out.menu("m0", a->menu(), 0);
    out.line("}");
  }
  out.toolbar(main->toolbar());
  out.line("auto* content = new QWidget;");
  // The content area is measured after the window has shown, so its size is the one the user first
  // sees.
  out.line("content->setFixedSize(" + number(main->contentArea()->width()) + ", " +
           number(main->contentArea()->height()) + ");");
  out.line("window.setCentralWidget(content);");
  int controls = 0;
  // Walking the tables in creation order keeps sibling stacking the same, since later children
  // paint above earlier ones.
  for (const mainwindow::rows::Row& row : mainwindow::tables::inCreationOrder()) {
    const kit::Value* name = row.control.record.find(u"Name");
    auto* visual = name ? main->find<kit::VisualControl>(name->text()) : nullptr;
    // Rows without a Name, names with no control, controls with no widget, and the toolbar are
    // skipped; toolbar() has already written the toolbar.
    if (!visual || !visual->widget() || visual->widget() == main->toolbar()) continue;
    out.control(visual->widget());
    // Counts only the controls actually written, for the generated file's header line.
    ++controls;
  }
  out.line("window.show();");
  out.line("return app.exec();");

  QFile file(QString::fromLocal8Bit(argv[2]));
  // The output is written in one piece only after the whole window has been walked; a file that
  // cannot be opened gives exit code 1.
  if (!file.open(QIODevice::WriteOnly)) return 1;
  // The font() helper defined here matches the calls that common() writes, with family, pixel size
  // and bold.
  file.write("// Generated by bench_equivalent_generator from the main window's tables: " + number(controls) +
             " controls, the menu bar and the section toolbar, in plain Qt widgets.\n"
             "#include <QActionGroup>\n#include <QApplication>\n#include <QCheckBox>\n#include <QComboBox>\n"
             "#include <QLabel>\n#include <QLineEdit>\n#include <QMainWindow>\n#include <QMenuBar>\n"
             "#include <QPushButton>\n#include <QRadioButton>\n#include <QToolBar>\n#include <QToolButton>\n\n"
             "static QFont font(const QString& family, int pixels, bool bold) {\n"
             "  QFont f(family);\n  f.setPixelSize(pixels);\n  f.setBold(bold);\n  return f;\n}\n\n"
             "int main(int argc, char** argv) {\n  QApplication app(argc, argv);\n" +
             out.code + "}\n");
  return 0;
}
