#include "platform/qt/text_box_peer.h"

#include <QKeyEvent>

#include "platform/qt/key_events.h"

namespace poko::qt {

TextBoxWidget::TextBoxWidget(TextBox& box, QWidget* parent) : QLineEdit(parent), box_(&box) {
  setFrame(false);
}

void TextBoxWidget::keyPressEvent(QKeyEvent* event) {
  PressKey(box_, *event, [this](QKeyEvent& key) { QLineEdit::keyPressEvent(&key); });
}

TextBoxPeer::TextBoxPeer(TextBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new TextBoxWidget(box, parent), scale), box_(box) {
  widget_.Connect(widget(), &QLineEdit::textEdited, [&box](const QString& text) {
    FromSignal([&] { box.UserChangedText(text.toStdString()); });
  });
}

TextBoxPeer::~TextBoxPeer() {
  if (widget()) widget()->Detach();
}

void TextBoxPeer::Sync() {
  TextBoxWidget* edit = widget();
  if (!edit) return;
  SyncPlace();
  SyncColors(box_, *edit);
  edit->setFont(scale_.ToQFont(box_.font()));
  edit->setAlignment(Across(box_.alignment()) | Qt::AlignVCenter);
  // No limit is QLineEdit's own default, its largest.
  constexpr int kLongest = 32767;
  edit->setMaxLength(box_.max_length() > 0 ? box_.max_length() : kLongest);
  // Setting the same text again would move the user's cursor.
  const QString text = QString::fromStdString(box_.text());
  if (edit->text() != text) edit->setText(text);
}

}  // namespace poko::qt
