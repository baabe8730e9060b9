// The peer of a text box: a one-line edit without frame.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <memory>

#include "platform/controls.h"
#include "platform/qt/display_scale.h"

namespace poko::qt {

// Hands each typed character to the box's KeyPress handler before the edit
// sees it; the handler may discard it (0) or replace it.
class TextBoxWidget : public QLineEdit {
 public:
  TextBoxWidget(TextBox& box, QWidget* parent);
  void Detach() { box_ = nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TextBox* box_;
};

// A box hidden when its form is made (the main window's typed slot number)
// gets its edit when it is first shown: until then it costs no widget, no
// font and no accessibility work.
class TextBoxPeer : public Peer {
 public:
  TextBoxPeer(TextBox& box, QWidget* parent, const DisplayScale& scale);
  ~TextBoxPeer() override;

  void Sync() override;
  void SetFocus() override;
  void ZOrder(int position) override;
  void Refresh() override;

  // Null before the box is first shown, and once its window has gone.
  TextBoxWidget* widget() const;

 private:
  class Edit;
  void MakeEdit();

  TextBox& box_;
  const DisplayScale& scale_;
  QPointer<QWidget> parent_;
  std::unique_ptr<Edit> edit_;
  bool behind_ = false;  // sent behind its siblings before it had an edit
};

}  // namespace poko::qt
