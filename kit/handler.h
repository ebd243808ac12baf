#pragma once
// Event handlers of a window.
//
// A control raises named events ("Action", "Change", "TextChange", "MouseDown", ...). A window
// binds the events that its control table lists to the handlers it supplies through
// Window::handlerFor("<ControlName>", "<Event>"). A handler does not hold the window: the binding
// keeps a non-owning reference and hands the window to the handler at each call, so an event
// that arrives after the window is gone raises kit::NilObjectError instead.
//
// Handlers are most easily written as member functions of the window class and wrapped with
// kit::method, whose first parameter is the sending control as its own class (checked cast)
// and whose further parameters are the event's arguments:
//
//     void MainWindow::CBShowQuit_Action(kit::CheckBox& sender);
//     void MainWindow::SegmentedControl1_Action(kit::SegmentedControl& sender, int index);
//     bool AboutSheet::LinkLabel_MouseDown(kit::Label& sender, int x, int y);
//     void MainWindow::Toolbar11_Action(Toolbar1& sender, kit::ToolItem* item);
//
//     kit::Handler MainWindow::handlerFor(const QString& control, const QString& event)
//     {
//         static const kit::HandlerTable<MainWindow> table{
//             {"CBShowQuit_Action", &MainWindow::CBShowQuit_Action},
//             {"SegmentedControl1_Action", &MainWindow::SegmentedControl1_Action},
//         };
//         if (kit::Handler h = table.find(control, event))
//             return h;
//         if (control.startsWith("CB") && event == "Action")   // many controls, one handler
//             return kit::method(&MainWindow::tweakChanged);
//         return {};
//     }

#include "kit/errors.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kit {

class Window;
class Control;

// Called with the window, the control that raised the event and the event's own arguments.
// The result matters only for events that return a Boolean (MouseDown, CancelLoad).
using Handler = std::function<QVariant(Window& window, Control& sender, const QVariantList& arguments)>;

namespace detail {
template <class T>
T argumentAs(const QVariantList& args, int i) {
  if (i >= args.size()) throw CreationError(QStringLiteral("handler expects more arguments than the event has"));
  if constexpr (std::is_pointer_v<T>)
    return qobject_cast<T>(args.at(i).value<QObject*>());
  else
    return args.at(i).value<T>();
}

template <class W, class R, class C, class... A, std::size_t... I>
Handler wrap(R (W::*fn)(C&, A...), std::index_sequence<I...>) {
  return [fn](Window& window, Control& sender, const QVariantList& args) -> QVariant {
    auto* self = dynamic_cast<W*>(&window);
    auto* control = dynamic_cast<C*>(&sender);
    if (!self || !control) throw CastError(QStringLiteral("handler bound to an object of another class"));
    if constexpr (std::is_void_v<R>) {
      (self->*fn)(*control, argumentAs<std::remove_cvref_t<A>>(args, int(I))...);
      return {};
    } else {
      return QVariant::fromValue((self->*fn)(*control, argumentAs<std::remove_cvref_t<A>>(args, int(I))...));
    }
  };
}
}  // namespace detail

// Wraps a member function of window class W as a Handler.
template <class W, class R, class C, class... A>
Handler method(R (W::*fn)(C&, A...)) {
  return detail::wrap(fn, std::index_sequence_for<A...>{});
}

// A window class's handlers by their names "<ControlName>_<Event>" (exact letter case).
template <class W>
class HandlerTable {
 public:
  struct Entry {
    template <class R, class C, class... A>
    Entry(const char* n, R (W::*fn)(C&, A...)) : name(QString::fromLatin1(n)), handler(method(fn)) {}
    QString name;
    Handler handler;
  };

  HandlerTable(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) handlers_.insert(e.name, e.handler);
  }

  Handler find(const QString& control, const QString& event) const {
    return handlers_.value(control + QLatin1Char('_') + event);
  }

 private:
  QHash<QString, Handler> handlers_;
};

}  // namespace kit
