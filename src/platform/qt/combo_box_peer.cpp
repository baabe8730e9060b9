#include "platform/qt/combo_box_peer.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/qt/key_events.h"
#include "platform/qt/list_items.h"

namespace poko::qt {

ComboWidget::ComboWidget(ComboBox& box, QWidget* parent) : QComboBox(parent), box_(&box) {
  if (box.style() == ComboBox::Style::kList) return;
  setEditable(true);
  // What the user types is the box's text, never a new item, and is not
  // completed from the items behind the user's back.
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
}

void ComboWidget::keyPressEvent(QKeyEvent* event) {
  PressKey(box_, *event, [this](QKeyEvent& key) {
    const bool ends_edit = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    finishing_edit_ = ends_edit;
    QComboBox::keyPressEvent(&key);
    finishing_edit_ = false;
  });
}

void ComboWidget::focusOutEvent(QFocusEvent* event) {
  finishing_edit_ = true;
  QComboBox::focusOutEvent(event);
  finishing_edit_ = false;
}

ComboBoxPeer::ComboBoxPeer(ComboBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new ComboWidget(box, parent), scale), box_(box) {
  ComboWidget* combo = widget();
  widget_.Connect(combo, &QComboBox::activated, [&box, combo](int index) {
    if (combo->finishing_edit()) return;
    FromSignal([&box, index] { box.SetListIndex(index); });
  });
  if (QLineEdit* edit = combo->lineEdit()) {
    widget_.Connect(edit, &QLineEdit::textEdited, [&box](const QString& text) {
      FromSignal([&] { box.UserChangedText(text.toStdString()); });
    });
  }
}

ComboBoxPeer::~ComboBoxPeer() {
  if (widget()) widget()->Detach();
}

void ComboBoxPeer::Sync() {
  ComboWidget* combo = widget();
  if (!combo) return;
  SyncPlace();
  SyncColors(box_, *combo);
  combo->setFont(scale_.ToQFont(box_.font()));
  ShowItems(*combo, box_.items());
  if (combo->currentIndex() != box_.list_index()) combo->setCurrentIndex(box_.list_index());
  // An editable box's text is its own: the index set above may have put an
  // item's text there.
  QLineEdit* edit = combo->lineEdit();
  const QString text = QString::fromStdString(box_.text());
  if (edit && edit->text() != text) edit->setText(text);
}

}  // namespace poko::qt
