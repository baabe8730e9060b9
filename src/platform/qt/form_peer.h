// The peer of a form: one top-level window.
#pragma once

#include <QEventLoop>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <deque>

#include "platform/controls.h"
#include "platform/linux/x11_desktop.h"
#include "platform/qt/display_scale.h"
#include "platform/qt/qt_owned.h"

namespace poko::qt {

// The form's window. It reports moves made by the user or the window manager
// to the form, and tells them apart from the late confirmations of the moves
// the program asked for.
class FormWidget : public QWidget {
 public:
  FormWidget(Form& form, const DisplayScale& scale);

  // The form shown here; null once its peer is gone.
  Form* form() const { return form_; }
  void Detach() { form_ = nullptr; }

  // Places the window's frame at position, its inside the given size
  // (fixed, for a window without control box).
  void Place(QPoint position, QSize size);

 protected:
  void moveEvent(QMoveEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Watches the native window being shown.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Only the program closes its windows (by unloading the form).
  void PreviewKey(QWidget& target, QKeyEvent& event);
  void closeEvent(QCloseEvent* event) override;

 private:
  Form* form_;
  const DisplayScale& scale_;
  // Moves asked for and not yet confirmed by the window manager, oldest first.
  struct Request {
    QPoint position;
    std::chrono::steady_clock::time_point when;
  };
  std::deque<Request> requested_;
  bool exposed_ = false;
  bool placed_ = false;
  bool fixed_size_;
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
