/*
 * Stores the properties of forms and controls and keeps an attached peer in step with them. A
 * typical setter saves the value and calls Changed, which has the peer Sync; without a peer the
 * value is just kept. What the user does comes back through UserChangedText and NotifyMoved, which
 * store it without a Sync. Change handlers run after the value is stored, so they read the new
 * one.
 */
#include "platform/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/failure.h"

namespace poko {

Control::Control(Form& form, std::string name, Control* container)
    : form_(form), name_(std::move(name)), container_(container) {
  // The form keeps a plain pointer and does not own the control; the destructor takes it out
  // again, so the form must outlive its controls.
  form_.Add(this);
}

Control::~Control() {
  // The peer goes first, while the control it mirrors is still listed in the form.
  peer_.reset();
  form_.Remove(this);
}

void Control::Changed() {
  if (peer_) peer_->Sync();
}

bool Control::in_pixels() const {
  // A picture box as direct container means pixels even on a form laid out in twips.
  if (dynamic_cast<const PictureBox*>(container_) != nullptr) return true;
  return form_.scale() == Form::Scale::kPixels;
}

void Control::Move(double left, double top) { Move(left, top, width_, height_); }

void Control::Move(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed();
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed();
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Changed();
}

void Control::SetBackColor(Color color) {
  back_color_ = color;
  Changed();
}

void Control::SetForeColor(Color color) {
  fore_color_ = color;
  Changed();
}

void Control::SetFont(const Font& font) {
  font_ = font;
  Changed();
}

void Control::ZOrder(int position) {
  if (peer_) peer_->ZOrder(position);
}

void Control::Refresh() {
  if (peer_) peer_->Refresh();
}

void Control::Drag() {
  if (peer_) peer_->Drag();
}

void Control::SetFocus() {
  if (peer_) peer_->SetFocus();
}

void Control::AttachPeer(std::unique_ptr<Peer> peer) {
  peer_ = std::move(peer);
  // Brings the new peer up to date with properties set before it was attached.
  Changed();
}

void PictureBox::Move(double left, double top, double width, double height) {
  if (in_pixels()) {
    // The surface gets its size before Control::Move syncs the peer, so the peer finds both in
    // agreement. Fractions are rounded: a width of 37.6 makes 38 pixels. In twips the surface is
    // left as it is.
    SetSurfaceSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
  }
  Control::Move(left, top, width, height);
}

void PictureBox::SetSurfaceSize(int pixels_wide, int pixels_high) {
  // An unchanged size skips the Resize, so merely moving the box does not touch its drawing.
  if (pixels_wide != surface_.width() || pixels_high != surface_.height()) {
    surface_.Resize(pixels_wide, pixels_high);
  }
}

void Image::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  Changed();
}

TextBox::TextBox(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container) {
  SetBackColor(kWhite);
}

ListBox::ListBox(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container) {
  SetBackColor(kWhite);
}

void TextBox::SetText(const std::string& text) {
  // Compared before the assignment. An equal text still syncs the peer but does not fire
  // on_change.
  const bool differs = text != text_;
  text_ = text;
  Changed();
  if (differs && on_change) on_change();
}

void TextBox::UserChangedText(const std::string& text) {
  if (text == text_) return;
  // No Changed here: the text came from the peer, which already shows it.
  text_ = text;
  if (on_change) on_change();
}

void TextBox::SetMaxLength(int characters) {
  max_length_ = characters;
  Changed();
}

void TextBox::SetAlignment(Alignment alignment) {
  alignment_ = alignment;
  Changed();
}

void Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed();
}

void Label::SetAlignment(Alignment alignment) {
  alignment_ = alignment;
  Changed();
}

void TextBox::SetFramed(bool framed) {
  framed_ = framed;
  Changed();
}

void Label::SetWordWrap(bool wrap) {
  word_wrap_ = wrap;
  Changed();
}

void Label::SetFramed(bool framed) {
  framed_ = framed;
  Changed();
}

CommandButton::CommandButton(Form& form, std::string name, Look look, Control* container)
    : Control(form, std::move(name), container), look_(look) {}

void CommandButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed();
}

void CommandButton::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  Changed();
}

void CommandButton::Click() {
  if (on_click) on_click();
}

void Panel::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed();
}

void Panel::SetCaptionMiddle(bool middle) {
  caption_middle_ = middle;
  Changed();
}

ComboBox::ComboBox(Form& form, std::string name, Style style, Control* container)
    : Control(form, std::move(name), container), style_(style) {
  SetBackColor(kWhite);
}

void ComboBox::AddItem(const std::string& item) {
  items_.push_back(item);
  Changed();
}

void ComboBox::SetListIndex(int index) {
  // Checked before anything is stored, so a refused index leaves the selection as it was. With
  // three items, -1 to 2 are accepted.
  if (index < -1 || index >= static_cast<int>(items_.size())) {
    throw Failure(FailureKind::kInvalidPropertyValue);
  }
  list_index_ = index;
  // Index -1 clears the selection but keeps the last text.
  if (index >= 0) text_ = items_[static_cast<std::size_t>(index)];
  Changed();
  // Fires even when the same position is set again, unlike the change events of text boxes and
  // scroll bars.
  if (on_click) on_click();
}

void ComboBox::SetText(const std::string& text) {
  // A list's text follows its selection, so setting it directly does nothing.
  if (style_ == Style::kList) return;
  text_ = text;
  Changed();
}

void ComboBox::UserChangedText(const std::string& text) {
  text_ = text;
  if (on_change) on_change();
}

void HScrollBar::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  // The range may run backwards, as from 10 to 0, and clamp needs its lower bound first. A value
  // of 15 then becomes 10, without firing on_change.
  value_ = std::clamp(value_, std::min(min, max), std::max(min, max));
  Changed();
}

void HScrollBar::SetChanges(int small_change, int large_change) {
  small_change_ = small_change;
  large_change_ = large_change;
  Changed();
}

void HScrollBar::SetValue(int value) {
  if (value < std::min(min_, max_) || value > std::max(min_, max_)) {
    // Out-of-range values are refused here, while SetRange quietly pulls the value in.
    throw Failure(FailureKind::kInvalidPropertyValue);
  }
  const bool differs = value != value_;
  value_ = value;
  Changed();
  if (differs && on_change) on_change();
}

void Timer::SetInterval(int milliseconds) {
  interval_ = milliseconds;
  Changed();
}

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() = default;

void Form::Remove(Control* control) {
  // Closes the gap, so the remaining controls keep the order in which they were made.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void Form::Changed() {
  if (peer_) peer_->Sync();
}

void Form::Move(double left, double top) { Move(left, top, width_, height_); }

void Form::Move(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed();
}

// Records where the window already is; a Sync here would send the position back to the peer that
// reported it.
void Form::NotifyMoved(double left, double top) {
  left_ = left;
  top_ = top;
}

void Form::SetBackColor(Color color) {
  back_color_ = color;
  Changed();
}

void Form::SetFont(const Font& font) {
  font_ = font;
  Changed();
}

void Form::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed();
}

void Form::SetWindowState(WindowState state) {
  window_state_ = state;
  Changed();
}

void Form::Show() {
  visible_ = true;
  Changed();
}

void Form::Hide() {
  visible_ = false;
  Changed();
}

void Form::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed();
}

void Form::Unload() {
  if (unloaded_) return;
  // Runs while the form still counts as loaded and visible. A failure thrown by the handler leaves
  // it so, and a later Unload runs the handler again. Once unloaded, further calls do nothing.
  if (on_unload) on_unload();
  unloaded_ = true;
  visible_ = false;
  Changed();
}

void Form::Refresh() {
  if (peer_) peer_->Refresh();
}

HWND Form::hwnd() const { return handle_ ? handle_() : HWND{}; }

void Form::AttachPeer(std::unique_ptr<Peer> peer, std::function<HWND()> handle) {
  peer_ = std::move(peer);
  // Set before Changed, so that hwnd() already works when the peer first syncs.
  handle_ = std::move(handle);
  Changed();
}

}  // namespace poko
