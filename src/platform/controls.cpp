#include "platform/controls.h"

#include <algorithm>
#include <cmath>

namespace poko {

Control::Control(Form& form, std::string name, Control* container)
    : form_(form), name_(std::move(name)), container_(container) {
  form_.Add(this);
}

Control::~Control() {
  peer_.reset();
  form_.Remove(this);
}

void Control::Changed() {
  if (peer_) peer_->Sync();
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

void Control::SetFocus() {
  if (peer_) peer_->SetFocus();
}

void Control::AttachPeer(std::unique_ptr<Peer> peer) {
  peer_ = std::move(peer);
  Changed();
}

void PictureBox::Move(double left, double top, double width, double height) {
  const int pixels_wide = static_cast<int>(std::lround(width));
  const int pixels_high = static_cast<int>(std::lround(height));
  if (pixels_wide != surface_.width() || pixels_high != surface_.height()) {
    surface_.Resize(pixels_wide, pixels_high);
  }
  Control::Move(left, top, width, height);
}

void Image::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  Changed();
}

void TextBox::SetText(const std::string& text) {
  const bool differs = text != text_;
  text_ = text;
  Changed();
  if (differs && on_change) on_change();
}

void TextBox::UserChangedText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  if (on_change) on_change();
}

void TextBox::SetAlignment(Alignment alignment) {
  alignment_ = alignment;
  Changed();
}

void Timer::SetInterval(int milliseconds) {
  interval_ = milliseconds;
  Changed();
}

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() = default;

void Form::Remove(Control* control) {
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

void Form::Refresh() {
  if (peer_) peer_->Refresh();
}

HWND Form::hwnd() const { return handle_ ? handle_() : HWND{}; }

void Form::AttachPeer(std::unique_ptr<Peer> peer, std::function<HWND()> handle) {
  peer_ = std::move(peer);
  handle_ = std::move(handle);
  Changed();
}

}  // namespace poko
