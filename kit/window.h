#pragma once
// The base of every window of the system.
//
// A window is a top-level widget whose content area has the size its record gives; controls
// lie on the content area in window coordinates. An optional toolbar (kit::Toolbar) stands above
// the content area, outside that coordinate space. The window keeps its controls by name, in
// creation order, and owns them.
//
// A window class:
//
//     class PasswordSheet : public kit::Window {
//         Q_OBJECT
//     public:
//         kit::TextField* EFPassword() const { return find<kit::TextField>("EFPassword"); }
//     protected:
//         void Layout() override { kit::applyRecord(*this, kWindowRecord); }
//         void CreateControls() override { kit::createControls(*this, kControls); }
//         kit::Handler handlerFor(const QString& control, const QString& event) override;
//         void onOpen() override;   // raised once the window is built
//     private:
//         void PushButton1_Action(kit::PushButton& sender);
//     };
//
// and it is reached through kit::instance<PasswordSheet>() (see instance.h), which builds it:
// constructor, Layout(), CreateControls(), then the Open event. Closing the window (close())
// raises Close, emits closed() and deletes the window; the next kit::instance call builds anew.
//
// Window record keys: Placement (0 default, 2 centred on the main screen when first shown),
// Width, Height (the content area), MinWidth, MinHeight, MaxWidth, MaxHeight, Frame (0 document
// window, 1 movable modal dialog, 8 sheet, 11 modeless dialog), Title, Visible (kept: building
// never shows a window; callers show it), CloseButton, MinimizeButton, MaximizeButton,
// FullScreenButton, Resizeable, LiveResize, FullScreen, MenuBarVisible, Composite, HasBackColor,
// BackColor, MacProcId.
//
// Return presses the shown, enabled push button whose Default is set; Escape the one whose
// Cancel is set (unless the focused control takes the key itself, as a text area takes Return).

#include "kit/control.h"
#include "kit/errors.h"
#include "kit/handler.h"
#include "kit/properties.h"

#include <QHash>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

#include <vector>

namespace kit {

class VisualControl;

class Window : public QWidget, public PropertyTarget {
  Q_OBJECT
  // The content area's size, animatable (QPropertyAnimation) by the platform's resize.
  Q_PROPERTY(QSize contentSize READ contentSize WRITE setContentSize)
 public:
  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  // Builds the window: Layout(), CreateControls(), settles tab order, then raises Open.
  // kit::build and kit::instance call it; it runs once.
  void construct();
  bool isConstructed() const { return constructed_; }
  // Set once the window has been closed; it is deleted soon after.
  bool isClosed() const { return closed_; }

  // --- the controls ---
  // The control registered under exactly this name, or nullptr.
  Control* control(const QString& name) const { return byName_.value(name); }
  // The control of that name as class T; nullptr when there is none; kit::CastError when it
  // is of another class.
  template <class T>
  T* find(const QString& name) const;
  const std::vector<Control*>& controls() const { return controls_; }
  template <class T>
  std::vector<T*> controlsOf() const;

  // Takes ownership of a new control and registers it under `name` (unique in the window, also
  // ignoring letter case). Throws kit::CreationError on an empty or taken name.
  void adopt(Control* control, const QString& name);

  // The handler of `event` of the control named `control` ("<control>_<event>"); an empty
  // Handler when the window has none. Override to supply handlers (see handler.h).
  virtual Handler handlerFor(const QString& control, const QString& event);

  // --- frame ---
  QWidget* contentArea() const { return content_; }
  QToolBar* toolbar() const { return toolbar_; }
  void setToolbar(QToolBar* toolbar);
  // A menu bar shown above the toolbar, also outside the content area; the window does not
  // own it (the application keeps one menu bar for the whole run).
  QMenuBar* menuBar() const { return menuBar_; }
  void setMenuBar(QMenuBar* menuBar);
  QSize contentSize() const;
  void setContentSize(const QSize& size);

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;

  std::int32_t placement() const { return placement_; }
  void setPlacement(std::int32_t placement) { placement_ = placement; }
  std::int32_t contentWidth() const { return contentSize().width(); }
  void setContentWidth(std::int32_t width) { setContentSize(QSize(width, contentHeight())); }
  std::int32_t contentHeight() const { return contentSize().height(); }
  void setContentHeight(std::int32_t height) { setContentSize(QSize(contentWidth(), height)); }
  std::int32_t minWidth() const { return minSize_.width(); }
  void setMinWidth(std::int32_t w) {
    minSize_.setWidth(w);
    applySizeLimits();
  }
  std::int32_t minHeight() const { return minSize_.height(); }
  void setMinHeight(std::int32_t h) {
    minSize_.setHeight(h);
    applySizeLimits();
  }
  std::int32_t maxWidth() const { return maxSize_.width(); }
  void setMaxWidth(std::int32_t w) {
    maxSize_.setWidth(w);
    applySizeLimits();
  }
  std::int32_t maxHeight() const { return maxSize_.height(); }
  void setMaxHeight(std::int32_t h) {
    maxSize_.setHeight(h);
    applySizeLimits();
  }
  std::int32_t frame() const { return frame_; }
  void setFrame(std::int32_t frame) {
    frame_ = frame;
    applyFlags();
  }
  QString title() const { return windowTitle(); }
  void setTitle(const QString& title) { setWindowTitle(title); }
  bool visibleAtStart() const { return visibleAtStart_; }
  void setVisibleAtStart(bool on) { visibleAtStart_ = on; }
  bool closeButton() const { return closeButton_; }
  void setCloseButton(bool on) {
    closeButton_ = on;
    applyFlags();
  }
  bool minimizeButton() const { return minimizeButton_; }
  void setMinimizeButton(bool on) {
    minimizeButton_ = on;
    applyFlags();
  }
  bool maximizeButton() const { return maximizeButton_; }
  void setMaximizeButton(bool on) {
    maximizeButton_ = on;
    applyFlags();
  }
  bool fullScreenButton() const { return fullScreenButton_; }
  void setFullScreenButton(bool on) {
    fullScreenButton_ = on;
    applyFlags();
  }
  bool resizeable() const { return resizeable_; }
  void setResizeable(bool on) {
    resizeable_ = on;
    applySizeLimits();
  }
  bool liveResize() const { return liveResize_; }
  void setLiveResize(bool on) { liveResize_ = on; }
  bool fullScreen() const { return fullScreen_; }
  void setFullScreen(bool on) { fullScreen_ = on; }
  bool menuBarVisible() const { return menuBarVisible_; }
  void setMenuBarVisible(bool on) { menuBarVisible_ = on; }
  bool composite() const { return composite_; }
  void setComposite(bool on) { composite_ = on; }
  bool hasBackColor() const { return hasBackColor_; }
  void setHasBackColor(bool on) {
    hasBackColor_ = on;
    applyBackColor();
  }
  Rgb backColor() const { return backColor_; }
  void setBackColor(Rgb colour) {
    backColor_ = colour;
    applyBackColor();
  }
  std::int32_t macProcId() const { return macProcId_; }
  void setMacProcId(std::int32_t id) { macProcId_ = id; }

  // Shows each control only while it is Visible and on the shown page of its panels.
  void refreshVisibility();
  // Chains keyboard focus by TabIndex within each container (a panel's controls after the panel).
  void updateTabOrder();
  // While one exists, updateTabOrder and refreshVisibility wait; the last one to go applies both
  // (for building many controls: each control attached would otherwise walk all the others).
  class BuildBatch {
   public:
    explicit BuildBatch(Window& window) : window_(window) { ++window_.buildBatches_; }
    ~BuildBatch() {
      if (--window_.buildBatches_ > 0) return;
      window_.settleFonts();
      if (window_.visibilityPending_) window_.refreshVisibility();
      window_.updateTabOrder();
    }
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

   private:
    Window& window_;
  };

 signals:
  void opened();
  void closed();
  void moved();

 protected:
  // Construction hooks, in this order.
  virtual void Layout() {}
  virtual void CreateControls() {}
  // The window's events: built (Open), closed (Close), moved by the user or code (Moved).
  virtual void onOpen() {}
  virtual void onClose() {}
  virtual void onMoved() {}

  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class Control;
  void forget(Control* control);
  void rename(Control* control, const QString& name);
  void applyFlags();
  void applySizeLimits();
  void applyBackColor();
  void settleFonts();  // for text controls given no record
  void arrange();
  int toolbarHeight() const;  // everything above the content area
  int menuBarHeight() const;
  [[noreturn]] void throwCast(const QString& name, const Control* found, const char* expected) const;

  QWidget* content_;
  QPointer<QToolBar> toolbar_;
  QPointer<QMenuBar> menuBar_;
  std::vector<Control*> controls_;
  QHash<QString, Control*> byName_;
  QHash<QString, Control*> byFoldedName_;
  QSize lastContentSize_;
  bool constructed_ = false, closed_ = false, placed_ = false, destroying_ = false;
  int buildBatches_ = 0;
  bool visibilityPending_ = false;

  std::int32_t placement_ = 0, frame_ = 0, macProcId_ = 0;
  QSize minSize_{64, 64}, maxSize_{32000, 32000};
  bool visibleAtStart_ = true, closeButton_ = true, minimizeButton_ = true, maximizeButton_ = true,
       fullScreenButton_ = false, resizeable_ = true, liveResize_ = true, fullScreen_ = false, menuBarVisible_ = true,
       composite_ = false, hasBackColor_ = false;
  Rgb backColor_{0xFF, 0xFF, 0xFF};
};

template <class T>
T* Window::find(const QString& name) const {
  Control* found = control(name);
  if (!found) return nullptr;
  if (T* typed = dynamic_cast<T*>(found)) return typed;
  throwCast(name, found, T::staticMetaObject.className());
}

template <class T>
std::vector<T*> Window::controlsOf() const {
  std::vector<T*> result;
  for (Control* c : controls_) {
    if (T* typed = dynamic_cast<T*>(c)) result.push_back(typed);
  }
  return result;
}

}  // namespace kit
