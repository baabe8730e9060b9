#include "platform/qt/form_peer.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPalette>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/qt/key_events.h"
#include "platform/qt/mouse_events.h"

namespace poko::qt {

namespace {

// A window manager confirms a move within this time, or not at all.
constexpr std::chrono::seconds kConfirmationTime{2};

bool WithoutControlBox(const Form& form) { return form.framed() && !form.control_box(); }

// A fixed frame with a control box: a close button, and no other.
bool ClosableFixedFrame(const Form& form) {
  return form.framed() && form.control_box() && form.fixed_frame();
}

Qt::WindowFlags FlagsFor(const Form& form) {
  Qt::WindowFlags flags = Qt::Tool;
  if (!form.framed()) flags |= Qt::FramelessWindowHint;
  if (form.topmost_no_activate()) flags |= Qt::WindowDoesNotAcceptFocus;
  if (WithoutControlBox(form)) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (ClosableFixedFrame(form)) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  }
  return flags;
}

struct FreeReply {
  void operator()(void* reply) const noexcept { std::free(reply); }
};

// Tells the window manager that the window may be moved, and closed when
// closable, and nothing else (no minimising, maximising or resizing), and
// wants a title and a border. Qt's flags cannot say so much: for a window
// with a title Qt always lets the window manager offer every function. The
// hints go over Qt's own connection, after those Qt wrote when it made the
// window.
void AllowMoveOnly(WId window, bool closable) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr));
  if (!atom) return;
  enum : std::uint32_t {
    kFunctionsGiven = 1,
    kDecorationsGiven = 2,
    kFunctionMove = 4,
    kFunctionClose = 32,
    kDecorateBorder = 2,
    kDecorateTitle = 8,
  };
  // flags, functions, decorations, input mode, status
  const std::uint32_t functions = closable ? kFunctionMove | kFunctionClose : kFunctionMove;
  const std::uint32_t hints[5] = {kFunctionsGiven | kDecorationsGiven, functions,
                                  kDecorateBorder | kDecorateTitle, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window),
                      atom->atom, atom->atom, 32, 5, hints);
  xcb_flush(connection);
}

QColor ToQColor(Color color) { return QColor::fromRgb(color.Pixel()); }

// Keys reach a form before the control that has the focus: one filter on
// the application sees every event of the program, so there is one for all
// the forms' windows.
class KeyPreview : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
      auto& target = *static_cast<QWidget*>(watched);
      if (auto* window = dynamic_cast<FormWidget*>(target.window())) {
        window->PreviewKey(target, *static_cast<QKeyEvent*>(event));
      }
    }
    return false;  // the focused control still gets the key
  }
};

void PreviewKeysOfEveryForm() {
  static QPointer<KeyPreview> preview;
  if (preview) return;
  preview = new KeyPreview;
  preview->setParent(QApplication::instance());
  QApplication::instance()->installEventFilter(preview);
}

// Shows a window, minimised or not. Qt shows a window's controls before it
// maps the window, and the first control shown in the program starts the
// accessibility bridge, which waits on the session bus for milliseconds. So
// the program's first window is mapped with its controls hidden and shows
// them right after: the bridge then starts after the map, as it does for a
// window without controls.
void ShowWindow(QWidget& window, bool minimized) {
  static bool first = true;
  std::vector<QPointer<QWidget>> controls;
  if (first) {
    first = false;
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control->isWindow() || control->isHidden()) continue;
      control->hide();
      controls.emplace_back(control);
    }
  }
  if (minimized) {
    window.showMinimized();
  } else {
    window.show();
  }
  for (const QPointer<QWidget>& control : controls) {
    if (control) control->show();
  }
}

}  // namespace

FormWidget::FormWidget(Form& form, const DisplayScale& scale, host::X11Desktop& desktop)
    : QWidget(nullptr, FlagsFor(form)),
      form_(&form),
      scale_(scale),
      desktop_(desktop),
      framed_(form.framed()),
      fixed_size_(WithoutControlBox(form) || ClosableFixedFrame(form)) {
  setObjectName(QString::fromStdString(form.name()));
  setAutoFillBackground(true);
  setMouseTracking(true);
  if (form.topmost_no_activate()) setAttribute(Qt::WA_ShowWithoutActivating);
  // The native window exists from the start: the form's handle is asked for
  // before the window is first shown.
  winId();
  if (fixed_size_) AllowMoveOnly(winId(), form.control_box());
  windowHandle()->installEventFilter(this);
  PreviewKeysOfEveryForm();
}

const host::X11Desktop::FrameExtents& FormWidget::Frame() {
  if (!frame_) {
    frame_ = framed_ ? desktop_.ExpectedFrame(winId()) : host::X11Desktop::FrameExtents{};
  }
  return *frame_;
}

void FormWidget::Place(QPoint corner, QSize inside) {
  // The size first: whether the window may be resized shapes its frame.
  if (inside != size()) {
    if (fixed_size_) {
      setFixedSize(inside);
    } else {
      resize(inside);
    }
  }
  corner_ = corner;
  const QPoint position = InsideAt(corner);
  // The first place is always asked for, (0, 0) too: a window never moved
  // is placed by the window manager wherever it likes.
  if (!placed_ || position != geometry().topLeft()) {
    placed_ = true;
    NoteRequest(position);
    // A window's geometry in Qt is that of its inside: the window manager
    // keeps the inside where it is asked to be and puts the frame around it.
    setGeometry(QRect(position, size()));
  }
}

void FormWidget::NoteRequest(QPoint inside) {
  requested_.push_back({inside, std::chrono::steady_clock::now()});
}

QSize FormWidget::OuterSize() {
  const host::X11Desktop::FrameExtents& frame = Frame();
  return size() + QSize(frame.left + frame.right, frame.top + frame.bottom);
}

void FormWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Qt reports the program's own moves at once; the window manager confirms
  // them later, late when the program moves the window in quick steps (a drag
  // by the title strip). Neither is news to the form: only a place that was
  // not asked for is.
  if (!event->spontaneous()) return;
  const auto too_old = std::chrono::steady_clock::now() - kConfirmationTime;
  while (!requested_.empty() && requested_.front().when < too_old) requested_.pop_front();
  const QPoint now = geometry().topLeft();
  const auto asked = std::find_if(requested_.begin(), requested_.end(),
                                  [&](const Request& request) { return request.position == now; });
  if (asked != requested_.end()) {
    requested_.erase(requested_.begin(), asked + 1);
    return;
  }
  // Places seen while the window manager takes the window in are checked
  // once it is shown.
  if (!exposed_) return;
  requested_.clear();
  corner_ = now - QPoint(Frame().left, Frame().top);
  if (form_) form_->NotifyMoved(scale_.TwipsX(corner_.x()), scale_.TwipsY(corner_.y()));
}

void FormWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  exposed_ = false;
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
  QWindow* window = windowHandle();
  if (watched == window && event->type() == QEvent::Expose && window->isExposed() && !exposed_) {
    exposed_ = true;
    // The frame it got: the window manager's estimate may have been off,
    // or missing.
    if (framed_) frame_ = desktop_.Frame(winId());
    // While the window manager takes a new window in, Qt may read the
    // window's place before the frame has reached it and keep that stale
    // place (seen with openbox). Asking again for where the window belongs
    // makes the window manager confirm it, or move it there.
    const QPoint position = InsideAt(corner_);
    if (window->geometry().topLeft() != position) {
      NoteRequest(position);
      window->setGeometry(QRect(position, size()));
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FormWidget::PreviewKey(QWidget& target, QKeyEvent& event) {
  if (!form_ || !form_->key_preview() || target.window() != this) return;
  // A key a control ignores travels on to its parents: see it once only.
  QWidget* focused = QApplication::focusWidget();
  if (&target != (focused && focused->window() == this ? focused : this)) return;
  std::int16_t key_code = KeyCode(event);
  if (key_code != 0 && form_->on_key_down) form_->on_key_down(key_code, ShiftBits(event.modifiers()));
  const std::optional<std::int16_t> typed = KeyAscii(event);
  if (typed && form_ && form_->on_key_press) {
    std::int16_t key_ascii = *typed;
    form_->on_key_press(key_ascii);
  }
}

void FormWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  // The user's close button unloads the form; the form's owner destroys it
  // (and this window) later.
  if (event->spontaneous() && form_ && form_->framed() && form_->control_box()) form_->Unload();
}

void FormWidget::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  // A control that passes a move on is not the background.
  if (childAt(event->position().toPoint()) != nullptr) return;
  if (form_ && form_->on_mouse_move) {
    form_->on_mouse_move(ToMouseEvent(*event, ButtonBits(event->buttons())));
  }
}

FormPeer::FormPeer(Form& form, const DisplayScale& scale, host::X11Desktop& desktop)
    : form_(form),
      scale_(scale),
      desktop_(desktop),
      widget_(new FormWidget(form, scale, desktop)),
      above_(form.topmost_no_activate()) {}

FormPeer::~FormPeer() {
  if (widget_) widget_->Detach();
  if (modal_loop_) modal_loop_->quit();
}

HWND FormPeer::hwnd() const {
  return widget_ ? HWND{static_cast<std::int64_t>(widget_->winId())} : HWND{};
}

QSize FormPeer::OuterSize() const { return widget_ ? widget_->OuterSize() : QSize(); }

void FormPeer::Sync() {
  if (!widget_) return;
  // The controls fill what the designed frame leaves; the window manager
  // draws its own frame around that, whatever its size.
  const int frame_width = form_.framed() ? 2 * kDesignedBorderPixels : 0;
  const int frame_height = form_.framed() ? 2 * kDesignedBorderPixels + kDesignedCaptionPixels : 0;
  widget_->Place(QPoint(scale_.PixelsX(form_.left()), scale_.PixelsY(form_.top())),
                 QSize(std::max(scale_.PixelsX(form_.width()) - frame_width, 0),
                       std::max(scale_.PixelsY(form_.height()) - frame_height, 0)));
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, ToQColor(form_.back_color()));
  widget_->setPalette(palette);
  widget_->setFont(scale_.ToQFont(form_.font()));
  const QString caption = QString::fromStdString(form_.caption());
  if (widget_->windowTitle() != caption) widget_->setWindowTitle(caption);
  widget_->setEnabled(form_.enabled());
  SyncVisibility();
}

void FormPeer::SyncVisibility() {
  FormWidget& widget = *widget_;
  if (form_.unloaded()) {
    // Hidden for good: its owner makes a fresh form for the next showing.
    widget.hide();
    if (modal_loop_) modal_loop_->quit();
    return;
  }
  if (!form_.visible()) {
    widget.hide();
    return;
  }
  const bool minimized = form_.window_state() == WindowState::kMinimized;
  if (!widget.isVisible()) {
    // The window manager dropped these states when the window was last hidden.
    const auto window = static_cast<std::uint64_t>(widget.winId());
    desktop_.SkipTaskbar(window);
    if (above_) desktop_.SetAbove(window, true);
    ShowWindow(widget, minimized);
    return;
  }
  if (minimized != widget.isMinimized()) {
    widget.setWindowState(minimized ? widget.windowState() | Qt::WindowMinimized
                                    : widget.windowState() & ~Qt::WindowMinimized);
  }
}

void FormPeer::Refresh() {
  if (widget_) widget_->repaint();
}

void FormPeer::MakeModal(QEventLoop& loop) {
  modal_loop_ = &loop;
  if (widget_) widget_->setWindowModality(Qt::ApplicationModal);
}

void FormPeer::SetAbove(bool above) {
  above_ = above;
  if (widget_) desktop_.SetAbove(static_cast<std::uint64_t>(widget_->winId()), above);
}

}  // namespace poko::qt
