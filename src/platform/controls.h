// Forms and controls: plain objects holding their properties and events.
//
// A back end attaches a peer to each object; the peer shows the properties
// and turns the user's input into the same events. Without a peer (unit
// tests) the objects still work: tests set properties and fire events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/types.h"

namespace poko {

class Form;

// Mouse buttons 1 left, 2 right, 4 middle; shift bits 1 Shift, 2 Ctrl, 4 Alt.
struct MouseEvent {
  std::int16_t button = 1;
  std::int16_t shift = 0;
  float x = 0;
  float y = 0;
};

enum class Alignment { kLeft, kRight, kCenter };

// The back end's mirror of one control or form.
class Peer {
 public:
  virtual ~Peer() = default;
  // The object's properties changed: show them.
  virtual void Sync() = 0;
  virtual void SetFocus() {}
  // 0 brings the object to the front of its siblings, 1 sends it to the back.
  virtual void ZOrder(int /*position*/) {}
  // Repaint now rather than at the next idle moment.
  virtual void Refresh() {}
};

class Control {
 public:
  // Registers the control with its form; container is the control it sits
  // in, or null for the form itself.
  Control(Form& form, std::string name, Control* container = nullptr);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  Form& form() const { return form_; }
  Control* container() const { return container_; }

  // Geometry in the container's scale.
  double left() const { return left_; }
  double top() const { return top_; }
  double width() const { return width_; }
  double height() const { return height_; }
  void Move(double left, double top);
  virtual void Move(double left, double top, double width, double height);

  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  Color back_color() const { return back_color_; }
  void SetBackColor(Color color);
  virtual Color fore_color() const { return fore_color_; }
  virtual void SetForeColor(Color color);
  virtual const Font& font() const { return font_; }
  virtual void SetFont(const Font& font);

  void ZOrder(int position);
  void SetFocus();

  std::function<void(const MouseEvent&)> on_mouse_down;
  std::function<void(const MouseEvent&)> on_mouse_move;
  std::function<void(const MouseEvent&)> on_mouse_up;
  std::function<void()> on_click;
  // Setting key_ascii to 0 discards the key.
  std::function<void(std::int16_t& key_ascii)> on_key_press;

  void AttachPeer(std::unique_ptr<Peer> peer);
  Peer* peer() const { return peer_.get(); }

 protected:
  void Changed();

 private:
  Form& form_;
  std::string name_;
  Control* container_;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  Color back_color_ = kLightGrey;
  Color fore_color_ = kBlack;
  Font font_;
  std::unique_ptr<Peer> peer_;
};

// A picture box keeps its drawing in a surface sized to it (scale: pixels).
class PictureBox : public Control {
 public:
  using Control::Control;
  using Control::Move;
  void Move(double left, double top, double width, double height) override;

  // The background picture the box clears to.
  void SetPicture(Picture picture) { surface_.SetBackground(std::move(picture)); }
  void Cls() { surface_.Clear(); }
  Surface& surface() { return surface_; }
  const Surface& surface() const { return surface_; }
  HDC hdc() { return HDC{&surface_}; }

  // The text colour and font of a picture box are those of its surface.
  Color fore_color() const override { return surface_.fore_color; }
  void SetForeColor(Color color) override { surface_.fore_color = color; }
  const Font& font() const override { return surface_.font; }
  void SetFont(const Font& font) override { surface_.font = font; }

 private:
  Surface surface_;
};

// An image control: a picture shown in its own size.
class Image : public Control {
 public:
  using Control::Control;
  const Picture& picture() const { return picture_; }
  void SetPicture(Picture picture);

 private:
  Picture picture_;
};

class TextBox : public Control {
 public:
  using Control::Control;
  const std::string& text() const { return text_; }
  // Sets the text and fires on_change, as a change by the user does.
  void SetText(const std::string& text);
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);
  // For the peer: the user edited the text.
  void UserChangedText(const std::string& text);

  std::function<void()> on_change;

 private:
  std::string text_;
  Alignment alignment_ = Alignment::kLeft;
};

class ListBox : public Control {
 public:
  using Control::Control;
};

// A timer: on_timer runs every interval milliseconds while enabled.
class Timer : public Control {
 public:
  using Control::Control;
  int interval() const { return interval_; }
  void SetInterval(int milliseconds);

  std::function<void()> on_timer;

 private:
  int interval_ = 0;
};

enum class WindowState { kNormal = 0, kMinimized = 1 };

// A top-level window. Its geometry is in twips; its controls use the
// form's scale (pixels or twips).
class Form {
 public:
  enum class Scale { kTwips, kPixels };

  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<Control*>& controls() const { return controls_; }

  double left() const { return left_; }
  double top() const { return top_; }
  double width() const { return width_; }
  double height() const { return height_; }
  void Move(double left, double top);
  void Move(double left, double top, double width, double height);
  // For the peer: the window was moved on screen (no echo to the peer).
  void NotifyMoved(double left, double top);

  Scale scale() const { return scale_; }
  void SetScale(Scale scale) { scale_ = scale; }
  bool framed() const { return framed_; }
  void SetFramed(bool framed) { framed_ = framed; }
  Color back_color() const { return back_color_; }
  void SetBackColor(Color color);
  const Font& font() const { return font_; }
  void SetFont(const Font& font);

  bool visible() const { return visible_; }
  WindowState window_state() const { return window_state_; }
  void SetWindowState(WindowState state);
  void Show();
  void Hide();
  // Repaints the window now.
  void Refresh();

  // With key preview the form sees every key before its focused control.
  bool key_preview() const { return key_preview_; }
  void SetKeyPreview(bool preview) { key_preview_ = preview; }
  // Key codes as the windows know them (33 Page Up ... 40 Down, 48 "0" ...).
  std::function<void(std::int16_t& key_code, std::int16_t shift)> on_key_down;
  std::function<void(std::int16_t& key_ascii)> on_key_press;

  // The window's handle; null until a peer is attached.
  HWND hwnd() const;

  void AttachPeer(std::unique_ptr<Peer> peer, std::function<HWND()> handle);
  Peer* peer() const { return peer_.get(); }

 private:
  friend class Control;
  void Add(Control* control) { controls_.push_back(control); }
  void Remove(Control* control);
  void Changed();

  std::string name_;
  std::vector<Control*> controls_;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Scale scale_ = Scale::kTwips;
  bool framed_ = true;
  Color back_color_ = kLightGrey;
  Font font_;
  bool visible_ = false;
  WindowState window_state_ = WindowState::kNormal;
  bool key_preview_ = false;
  std::unique_ptr<Peer> peer_;
  std::function<HWND()> handle_;
};

}  // namespace poko
