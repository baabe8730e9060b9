#include "platform/qt/text_box_peer.h"

#include <QKeyEvent>

#include "platform/qt/key_events.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

TextBoxWidget::TextBoxWidget(TextBox& box, QWidget* parent) : QLineEdit(parent), box_(&box) {
  setFrame(false);
}

void TextBoxWidget::keyPressEvent(QKeyEvent* event) {
  PressKey(box_, *event, [this](QKeyEvent& key) { QLineEdit::keyPressEvent(&key); });
}

class TextBoxPeer::Edit : public WidgetPeer<TextBoxWidget> {
 public:
  Edit(TextBox& box, QWidget* parent, const DisplayScale& scale)
      : WidgetPeer(box, new TextBoxWidget(box, parent), scale), box_(box) {
    widget_.Connect(widget(), &QLineEdit::textEdited, [&box](const QString& text) {
      FromSignal([&] { box.UserChangedText(text.toStdString()); });
    });
  }

  ~Edit() override {
    if (widget()) widget()->Detach();
  }

  void Sync() override {
    TextBoxWidget* edit = widget();
    if (!edit) return;
    SyncPlace();
    SyncColors(box_, *edit);
    if (edit->hasFrame() != box_.framed()) edit->setFrame(box_.framed());
    edit->setFont(scale_.ToQFont(box_.font()));
    edit->setAlignment(Across(box_.alignment()) | Qt::AlignVCenter);
    // No limit is QLineEdit's own default, its largest.
    constexpr int kLongest = 32767;
    edit->setMaxLength(box_.max_length() > 0 ? box_.max_length() : kLongest);
    // Setting the same text again would move the user's cursor.
    const QString text = QString::fromStdString(box_.text());
    if (edit->text() != text) edit->setText(text);
  }

 private:
  TextBox& box_;
};

TextBoxPeer::TextBoxPeer(TextBox& box, QWidget* parent, const DisplayScale& scale)
    : box_(box), scale_(scale), parent_(parent) {
  // A box shown from the start is made at once, among its siblings in order.
  if (box.visible()) MakeEdit();
}

TextBoxPeer::~TextBoxPeer() = default;

void TextBoxPeer::MakeEdit() {
  edit_ = std::make_unique<Edit>(box_, parent_, scale_);
  if (behind_) edit_->ZOrder(1);
}

void TextBoxPeer::Sync() {
  if (!edit_ && box_.visible() && parent_) MakeEdit();
  if (edit_) edit_->Sync();
}

void TextBoxPeer::SetFocus() {
  if (edit_) edit_->SetFocus();
}

void TextBoxPeer::ZOrder(int position) {
  // Made later, an edit comes in front of its siblings.
  behind_ = position != 0;
  if (edit_) edit_->ZOrder(position);
}

void TextBoxPeer::Refresh() {
  if (edit_) edit_->Refresh();
}

TextBoxWidget* TextBoxPeer::widget() const { return edit_ ? edit_->widget() : nullptr; }

}  // namespace poko::qt
