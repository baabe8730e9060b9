#include "platform/qt/text_box_peer.h"

#include "platform/qt/key_events.h"

#include <QKeyEvent>
#include <optional>

namespace poko::qt {

namespace {

// The key press that types the character a handler put in its place.
QKeyEvent Replacement(const QKeyEvent& event, std::int16_t key_ascii) {
  const QChar character(static_cast<char16_t>(static_cast<std::uint16_t>(key_ascii)));
  int key = Qt::Key_unknown;
  if (key_ascii == 8) key = Qt::Key_Backspace;
  if (key_ascii == 13) key = Qt::Key_Return;
  if (key_ascii == 27) key = Qt::Key_Escape;
  return QKeyEvent(QEvent::KeyPress, key, event.modifiers() & Qt::ShiftModifier, QString(character),
                   event.isAutoRepeat());
}

Qt::Alignment ToQt(Alignment alignment) {
  switch (alignment) {
    case Alignment::kLeft:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case Alignment::kRight:
      return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::kCenter:
      return Qt::AlignHCenter | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

TextBoxWidget::TextBoxWidget(TextBox& box, QWidget* parent) : QLineEdit(parent), box_(&box) {
  setFrame(false);
}

void TextBoxWidget::keyPressEvent(QKeyEvent* event) {
  const std::optional<std::int16_t> typed = KeyAscii(*event);
  if (!box_ || !typed || !box_->on_key_press) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  std::int16_t key_ascii = *typed;
  box_->on_key_press(key_ascii);
  // The handler may have unloaded the form.
  if (!box_ || key_ascii == 0) return;
  if (key_ascii == *typed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent replaced = Replacement(*event, key_ascii);
  QLineEdit::keyPressEvent(&replaced);
}

TextBoxPeer::TextBoxPeer(TextBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new TextBoxWidget(box, parent), scale), box_(box) {
  QObject::connect(widget(), &QLineEdit::textEdited, widget(),
                   [&box](const QString& text) { box.UserChangedText(text.toStdString()); });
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
  edit->setAlignment(ToQt(box_.alignment()));
  // Setting the same text again would move the user's cursor.
  const QString text = QString::fromStdString(box_.text());
  if (edit->text() != text) edit->setText(text);
}

}  // namespace poko::qt
