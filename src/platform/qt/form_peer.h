// The peer of a form: one top-level window.
#pragma once

#include <QEventLoop>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <deque>
#include <optional>

#include "platform/controls.h"
#include "platform/linux/x11_desktop.h"
#include "platform/qt/display_scale.h"
#include "platform/qt/qt_owned.h"

namespace poko::qt {

// The form's window. Its place is that of its frame's outer corner, the
// frame the window manager draws: the frame is added when the window is
// placed and taken off when it reports a move. It reports moves made by the
// user or the window manager to the form, and tells them apart from the
// late confirmations of the moves the program asked for.
class FormWidget : public QWidget {
 public:
  FormWidget(Form& form, const DisplayScale& scale, host::X11Desktop& desktop);

  // The form shown here; null once its peer is gone.
  Form* form() const { return form_; }
  void Detach() { form_ = nullptr; }

  // Places the window's frame with its outer corner at corner, its inside
  // the given size (fixed, for a window without control box).
  void Place(QPoint corner, QSize inside);
  // The inside with the window manager's frame around it.
  QSize OuterSize();
  // With key preview, the form sees a key pressed on target, this window or
  // one of its controls, before target does.
  void PreviewKey(QWidget& target, QKeyEvent& event);

 protected:
  void moveEvent(QMoveEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Watches the native window being shown.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Only the program closes its windows, by unloading the form; the close
  // button of a form with a control box does so.
  void closeEvent(QCloseEvent* event) override;
  // The pointer over the window's own background.
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The window manager's frame: asked for before the window is first
  // mapped, read again once it is shown.
  const host::X11Desktop::FrameExtents& Frame();
  // Where the inside goes for the frame's corner to be at corner.
  QPoint InsideAt(QPoint corner) { return corner + QPoint(Frame().left, Frame().top); }
  // Notes a move asked for, by the inside's new place.
  void NoteRequest(QPoint inside);

  Form* form_;
  const DisplayScale& scale_;
  host::X11Desktop& desktop_;
  // Moves asked for and not yet confirmed by the window manager, oldest
  // first, by the place of the inside.
  struct Request {
    QPoint position;
    std::chrono::steady_clock::time_point when;
  };
  std::deque<Request> requested_;
  std::optional<host::X11Desktop::FrameExtents> frame_;
  QPoint corner_;
  bool exposed_ = false;
  bool placed_ = false;
  const bool framed_;
  const bool fixed_size_;
};

class FormPeer : public Peer {
 public:
  FormPeer(Form& form, const DisplayScale& scale, host::X11Desktop& desktop);
  ~FormPeer() override;

  void Sync() override;
  void Refresh() override;

  Form& form() const { return form_; }
  // The parent of the form's controls.
  QWidget* widget() const { return widget_.get(); }
  HWND hwnd() const;
  // The window's size on the screen, its frame included, in pixels.
  QSize OuterSize() const;
  // Keeps the window above others (or releases it), now and whenever it is
  // shown again: the window manager forgets the state of a hidden window.
  void SetAbove(bool above);
  // Blocks input to every other window while the form is shown, and quits
  // loop when the form unloads or goes (the loop may end before).
  void MakeModal(QEventLoop& loop);

 private:
  void SyncVisibility();

  Form& form_;
  const DisplayScale& scale_;
  host::X11Desktop& desktop_;
  Owned<FormWidget> widget_;
  bool above_ = false;
  QPointer<QEventLoop> modal_loop_;
};

}  // namespace poko::qt
