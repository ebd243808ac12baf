/*
 * Implements the top-level window that owns its controls. adopt registers each control under its
 * exact name and its case-folded name, and the window resolves names, shown state, tab order and
 * edge locking over that list. construct runs Layout and CreateControls inside a BuildBatch; while
 * it lasts, refreshVisibility and updateTabOrder defer their work. Sizes are given for the content
 * area, and an optional menu bar and toolbar stacked above it add their height to the window.
 */
#include "kit/window.h"

#include "kit/accessibility.h"
#include "kit/pagepanel.h"
#include "kit/pushbutton.h"
#include "kit/visualcontrol.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace kit {

Window::Window(QWidget* parent) : QWidget(parent, Qt::Window), content_(new QWidget(this)) {
  // Closing deletes the window, so the instance accessor builds a new one after.
  setAttribute(Qt::WA_DeleteOnClose);
  content_->setObjectName(QStringLiteral("contentArea"));
  // applyFlags sets the window flags only when they differ from the current ones.
  applyFlags();
  installAccessibleRoles();
}

Window::~Window() {
  // destroying_ makes forget skip the name maps and the visibility pass, and makes
  // refreshVisibility and updateTabOrder return at once while the controls below are deleted.
  destroying_ = true;
  // Controls go first, while the window they refer to is still whole.
  const std::vector<Control*> owned = controls_;
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) delete *it;
  // The menu bar outlives the window that showed it.
  if (menuBar_) {
    // The menu bar is detached here so that the window's deletion of its child widgets does not
    // take the menu bar with it.
    menuBar_->hide();
    menuBar_->setParent(nullptr);
  }
}

void Window::construct() {
  // A second call does nothing, so Layout and CreateControls run once per window.
  if (constructed_) return;
  {
    const BuildBatch batch(*this);
    Layout();
    CreateControls();
  }  // the batch shows the controls on their pages and chains their focus
  // This is set only after the batch has ended, so onOpen and opened see the controls already
  // placed on their pages.
  constructed_ = true;
  onOpen();
  emit opened();
}

// --- registry ---

void Window::adopt(Control* control, const QString& name) {
  // On each refusal the control is deleted before the throw, so a refused control never leaks.
  if (name.isEmpty()) {
    delete control;
    throw CreationError(QStringLiteral("a control needs a name"));
  }
  // Names must be unique ignoring letter case: with "Button1" taken, "BUTTON1" is refused.
  if (Control* clash = byFoldedName_.value(name.toCaseFolded())) {
    delete control;
    throw CreationError(QStringLiteral("the name %1 is taken by %2").arg(name, clash->name()));
  }
  // Both maps are filled before attachTo, so the control can already be found by name while it
  // attaches.
  controls_.push_back(control);
  byName_.insert(name, control);
  byFoldedName_.insert(name.toCaseFolded(), control);
  control->attachTo(*this, name);
}

void Window::forget(Control* control) {
  if (destroying_) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    return;
  }
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  byName_.remove(control->name());
  byFoldedName_.remove(control->name().toCaseFolded());
  // Removing a page panel hides the controls on its pages, because parentPanel then finds nothing
  // for them.
  refreshVisibility();
}

void Window::rename(Control* control, const QString& name) {
  if (name.isEmpty()) throw RecordError(QStringLiteral("Name"), QStringLiteral("a control needs a name"));
  Control* clash = byFoldedName_.value(name.toCaseFolded());
  // Renaming a control to its own name in another letter case is allowed, since the only clash
  // found is the control itself.
  if (clash && clash != control)
    throw RecordError(QStringLiteral("Name"), QStringLiteral("the name %1 is taken by %2").arg(name, clash->name()));
  // The old entries go before the new ones are inserted, so renaming "Ok" to "OK" leaves one
  // folded entry, not none.
  byName_.remove(control->name());
  byFoldedName_.remove(control->name().toCaseFolded());
  byName_.insert(name, control);
  byFoldedName_.insert(name.toCaseFolded(), control);
}

void Window::throwCast(const QString& name, const Control* found, const char* expected) const {
  QString wanted = QString::fromLatin1(expected);
  // For "kit::PushButton", the last "::" is at position 3, so mid(5) gives "PushButton".
  wanted = wanted.mid(wanted.lastIndexOf(QLatin1String("::")) + (wanted.contains(QLatin1String("::")) ? 2 : 0));
  throw CastError(QStringLiteral("%1 is a %2, not a %3").arg(name, found->className(), wanted));
}

Handler Window::handlerFor(const QString&, const QString&) { return {}; }

void Window::settleFonts() {
  for (Control* c : controls_) {
    if (auto* text = dynamic_cast<TextControl*>(c)) text->settleFont();
  }
}

// --- pages and focus ---

void Window::refreshVisibility() {
  if (destroying_) return;
  // During a build batch, the pass is only marked pending and skipped.
  visibilityPending_ = buildBatches_ > 0;
  if (visibilityPending_) return;
  // Results are memoised for this pass, so each panel is decided once, however many controls sit
  // on its pages.
  std::unordered_map<const VisualControl*, bool> shown;
  std::function<bool(VisualControl*, int)> decide = [&](VisualControl* c, int depth) -> bool {
    if (auto known = shown.find(c); known != shown.end()) return known->second;
    bool on = c->visible();
    // tabPanelIndex counts pages from 1 and the panel's value from 0, so a control on page 2 shows
    // only while value() is 1.
    if (on && !c->initialParent().isEmpty()) {
      PagePanel* panel = c->parentPanel();
      // A panel nested in itself shows nothing rather than looping.
      on = panel && depth < 64 && decide(panel, depth + 1) && panel->value() == c->tabPanelIndex() - 1;
    }
    shown[c] = on;
    return on;
  };
  // Every visual control is updated, not only the one that changed, because one panel switching
  // pages shows and hides many controls.
  for (Control* c : controls_) {
    if (auto* visual = dynamic_cast<VisualControl*>(c)) visual->setShown(decide(visual, 0));
  }
}

void Window::updateTabOrder() {
  if (buildBatches_ > 0 || destroying_) return;
  // The controls of each container (the window itself: no name; a page panel: its name, in any
  // letter case), gathered in one pass rather than a pass over every control per container.
  QHash<QString, std::vector<VisualControl*>> membersOf;
  // Keys are case-folded, so a control whose InitialParent is "tabs" joins the panel named "Tabs".
  for (Control* c : controls_)
    if (auto* v = dynamic_cast<VisualControl*>(c)) membersOf[v->initialParent().toCaseFolded()].push_back(v);
  std::vector<QWidget*> chain;
  std::function<void(const QString&, int)> walk = [&](const QString& container, int depth) {
    const auto found = membersOf.constFind(container.toCaseFolded());
    if (found == membersOf.cend()) return;
    std::vector<VisualControl*> members = *found;
    // Members are sorted by page, then by TabIndex; stable_sort keeps adoption order among equal
    // pairs, so controls left at TabIndex 0 follow creation order.
    std::stable_sort(members.begin(), members.end(), [](VisualControl* a, VisualControl* b) {
      return std::pair(a->tabPanelIndex(), a->tabIndex()) < std::pair(b->tabPanelIndex(), b->tabIndex());
    });
    for (VisualControl* v : members) {
      // The window's toolbar stands above the content area: its buttons come first.
      if (v->widget() && v->widget() == toolbar_) continue;
      for (QWidget* w : v->focusWidgets()) chain.push_back(w);
      // A page panel's members follow it directly, depth first; the depth cap stops a panel named
      // as its own parent from recursing forever.
      if (qobject_cast<PagePanel*>(v) && depth < 64) walk(v->name(), depth + 1);
    }
  };
  for (Control* c : controls_)
    if (auto* v = dynamic_cast<VisualControl*>(c); v && v->widget() && v->widget() == toolbar_)
      for (QWidget* w : v->focusWidgets()) chain.push_back(w);
  // The window's direct members are the controls with an empty InitialParent.
  walk(QString(), 0);
  // Adjacent widgets are linked pairwise, so three widgets take two setTabOrder calls, and zero or
  // one widget sets nothing.
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// --- frame ---

const PropertyTable& Window::classProperties() {
  using C = Window;
  static const PropertyTable table(nullptr,
                                   {
                                       declare("Placement", &C::placement, &C::setPlacement),
                                       declare("Width", &C::contentWidth, &C::setContentWidth),
                                       declare("Height", &C::contentHeight, &C::setContentHeight),
                                       declare("MinWidth", &C::minWidth, &C::setMinWidth),
                                       declare("MinHeight", &C::minHeight, &C::setMinHeight),
                                       declare("MaxWidth", &C::maxWidth, &C::setMaxWidth),
                                       declare("MaxHeight", &C::maxHeight, &C::setMaxHeight),
                                       declare("Frame", &C::frame, &C::setFrame),
                                       declare("Title", &C::title, &C::setTitle),
                                       declare("Visible", &C::visibleAtStart, &C::setVisibleAtStart),
                                       declare("CloseButton", &C::closeButton, &C::setCloseButton),
                                       declare("MinimizeButton", &C::minimizeButton, &C::setMinimizeButton),
                                       declare("MaximizeButton", &C::maximizeButton, &C::setMaximizeButton),
                                       declare("FullScreenButton", &C::fullScreenButton, &C::setFullScreenButton),
                                       declare("Resizeable", &C::resizeable, &C::setResizeable),
                                       declare("LiveResize", &C::liveResize, &C::setLiveResize),
                                       declare("FullScreen", &C::fullScreen, &C::setFullScreen),
                                       declare("MenuBarVisible", &C::menuBarVisible, &C::setMenuBarVisible),
                                       declare("Composite", &C::composite, &C::setComposite),
                                       declare("HasBackColor", &C::hasBackColor, &C::setHasBackColor),
                                       declare("BackColor", &C::backColor, &C::setBackColor),
                                       declare("MacProcId", &C::macProcId, &C::setMacProcId),
                                   });
  return table;
}
const PropertyTable& Window::properties() const { return classProperties(); }

void Window::setToolbar(QToolBar* toolbar) {
  // A replaced toolbar is only hidden, not deleted or reparented.
  if (toolbar_ && toolbar_ != toolbar) toolbar_->hide();
  // The content size is read before the swap, so the content area keeps its size and the window
  // grows or shrinks by the bar's height.
  const QSize content = contentSize();
  toolbar_ = toolbar;
  if (toolbar_) {
    toolbar_->setParent(this);
    toolbar_->show();
  }
  setContentSize(content);  // the toolbar adds to the window, not to the content area
}

void Window::setMenuBar(QMenuBar* menuBar) {
  if (menuBar_ && menuBar_ != menuBar) menuBar_->hide();
  const QSize content = contentSize();
  menuBar_ = menuBar;
  if (menuBar_) {
    menuBar_->setParent(this);
    menuBar_->show();
  }
  setContentSize(content);  // like the toolbar, the menu bar adds to the window
}

int Window::menuBarHeight() const { return menuBar_ && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0; }

int Window::toolbarHeight() const {
  // This is the height of both bars together, menu bar first; arrange subtracts menuBarHeight from
  // it to get the toolbar's own height.
  return menuBarHeight() + (toolbar_ && !toolbar_->isHidden() ? toolbar_->sizeHint().height() : 0);
}

// For example, a 400-pixel-tall window with visible bars of 24 and 30 pixels has a content height
// of 346.
QSize Window::contentSize() const { return QSize(width(), height() - toolbarHeight()); }

void Window::setContentSize(const QSize& size) {
  const QSize whole(size.width(), size.height() + toolbarHeight());
  if (!resizeable_)
    setFixedSize(whole);
  else
    resize(whole);
  arrange();
}

void Window::applySizeLimits() {
  const int bar = toolbarHeight();
  if (!resizeable_) {
    // A window that cannot be resized keeps its current size, and MinWidth, MinHeight, MaxWidth
    // and MaxHeight are not applied.
    setFixedSize(size());
    return;
  }
  // The limits are given for the content area, so the bar height is added: MinHeight 200 with 30
  // pixels of bars gives a window minimum of 230.
  setMinimumSize(minSize_.width(), minSize_.height() + bar);
  setMaximumSize(maxSize_.width(), maxSize_.height() + bar);
}

void Window::applyFlags() {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  switch (frame_) {
    case 1:
    case 11:
      flags |= Qt::Dialog;
      break;
    case 8:
      flags |= Qt::Sheet;
      break;
    default:
      flags |= Qt::Window;
      break;
  }
  if (closeButton_) flags |= Qt::WindowCloseButtonHint;
  if (minimizeButton_) flags |= Qt::WindowMinimizeButtonHint;
  if (maximizeButton_) flags |= Qt::WindowMaximizeButtonHint;
  if (fullScreenButton_) flags |= Qt::WindowFullscreenButtonHint;
  // setWindowFlags hides the window, so unchanged flags are skipped, and a window that was visible
  // is shown again afterwards.
  if (flags == windowFlags()) return;
  const bool wasShown = isVisible();
  setWindowFlags(flags);
  if (wasShown) show();
}

void Window::applyBackColor() {
  content_->setAutoFillBackground(hasBackColor_);
  QPalette p = content_->palette();
  // Without a back colour, the content area takes the window's own palette colour, which undoes an
  // earlier BackColor.
  p.setColor(QPalette::Window, hasBackColor_ ? backColor_.toColor() : palette().color(QPalette::Window));
  content_->setPalette(p);
}

void Window::arrange() {
  const int bar = toolbarHeight();
  const int menu = menuBarHeight();
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), menu);
  if (toolbar_) toolbar_->setGeometry(0, menu, width(), bar - menu);
  const QSize content(width(), height() - bar);
  content_->setGeometry(0, bar, content.width(), content.height());

  // Controls follow the edges they are locked to.
  if (lastContentSize_.isValid() && content != lastContentSize_) {
    const int dw = content.width() - lastContentSize_.width();
    const int dh = content.height() - lastContentSize_.height();
    for (Control* c : controls_) {
      auto* v = dynamic_cast<VisualControl*>(c);
      if (!v) continue;
      QRect r = v->bounds();
      // A control locked left and right stretches, and one locked right only moves: widening the
      // window by 50 makes a stretching 100-wide control 150 wide and moves a right-locked one 50
      // pixels right.
      if (v->lockRight() && v->lockLeft())
        r.setWidth(r.width() + dw);
      else if (v->lockRight())
        r.translate(dw, 0);
      if (v->lockBottom() && v->lockTop())
        r.setHeight(r.height() + dh);
      else if (v->lockBottom())
        r.translate(0, dh);
      // setBounds is skipped when nothing changed, which spares a placeWidget call.
      if (r != v->bounds()) v->setBounds(r);
    }
  }
  lastContentSize_ = content;
}

// --- events ---

void Window::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A rejected close, or a second accepted one, does nothing more.
  if (!event->isAccepted() || closed_) return;
  closed_ = true;
  onClose();
  emit closed();
}

void Window::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Moves made while the window is not yet visible raise no Moved.
  if (isVisible()) {
    onMoved();
    emit moved();
  }
}

void Window::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void Window::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Placement is applied on the first show only, once the frame geometry is known; for placement 2
  // on a window without a parent widget, the frame is centred in the primary screen's available
  // area.
  if (!placed_) {
    placed_ = true;
    if (placement_ == 2 && !parentWidget()) {
      if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
      }
    }
  }
}

void Window::keyPressEvent(QKeyEvent* event) {
  // Return and Enter count as accept and Escape as cancel; the first shown, enabled push button
  // marked default or cancel, respectively, is pushed, and the key goes no further.
  const bool accept = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool cancel = event->key() == Qt::Key_Escape;
  if (accept || cancel) {
    for (PushButton* b : controlsOf<PushButton>()) {
      if ((accept ? b->isDefault() : b->isCancel()) && b->isShown() && b->enabled()) {
        b->push();
        event->accept();
        return;
      }
    }
  }
  // Other keys, and accept or cancel with no eligible button, fall through to QWidget's handling.
  QWidget::keyPressEvent(event);
}

}  // namespace kit
