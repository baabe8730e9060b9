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

class Control;
class Form;

// Mouse buttons 1 left, 2 right, 4 middle; shift bits 1 Shift, 2 Ctrl, 4 Alt.
struct MouseEvent {
  std::int16_t button = 1;
  std::int16_t shift = 0;
  float x = 0;
  float y = 0;
};

// A drop on a control: the point in the control's coordinates, the control
// a drag of this program began in (null for a drag from another program),
// and the dragged files and folders as local paths, in order. non_local
// tells that some dragged item was not a local file.
struct DropEvent {
  float x = 0;
  float y = 0;
  const Control* source = nullptr;
  std::vector<std::string> paths;
  bool non_local = false;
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
  // Starts dragging the control's item; it leaves the control once the
  // pointer moves on with the button held.
  virtual void Drag() {}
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

  // Geometry in the container's scale: pixels inside a picture box or on a
  // form whose scale is pixels, twips otherwise.
  bool in_pixels() const;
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
  // Repaints the control now rather than at the next idle moment.
  void Refresh();
  // Called on a mouse-down: drags the control's item (a list box's file or
  // folder) from here, to be dropped on a control with on_drag_drop.
  void Drag();

  std::function<void(const MouseEvent&)> on_mouse_down;
  std::function<void(const MouseEvent&)> on_mouse_move;
  std::function<void(const MouseEvent&)> on_mouse_up;
  std::function<void()> on_click;
  // Setting key_ascii to 0 discards the key.
  std::function<void(std::int16_t& key_ascii)> on_key_press;
  // A drag ended over the control; controls without it take no drops.
  std::function<void(const DropEvent&)> on_drag_drop;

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

// A picture box keeps its drawing in a surface. Placed in pixels, the
// surface takes the box's size; placed in twips, it keeps the size given by
// SetSurfaceSize.
class PictureBox : public Control {
 public:
  using Control::Control;
  using Control::Move;
  void Move(double left, double top, double width, double height) override;
  void SetSurfaceSize(int pixels_wide, int pixels_high);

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

// Boxes the user types in or picks from are white at first.
class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, Control* container = nullptr);
  const std::string& text() const { return text_; }
  // Sets the text and fires on_change, as a change by the user does.
  void SetText(const std::string& text);
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);
  // The most characters the user may type; 0 for no limit.
  int max_length() const { return max_length_; }
  void SetMaxLength(int characters);
  // A framed box has a thin sunken border, which shows it on a background
  // of its own colour.
  bool framed() const { return framed_; }
  void SetFramed(bool framed);
  // For the peer: the user edited the text.
  void UserChangedText(const std::string& text);

  std::function<void()> on_change;

 private:
  std::string text_;
  Alignment alignment_ = Alignment::kLeft;
  int max_length_ = 0;
  bool framed_ = false;
};

class ListBox : public Control {
 public:
  ListBox(Form& form, std::string name, Control* container = nullptr);
};

class Label : public Control {
 public:
  using Control::Control;
  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);
  // A framed label has a thin sunken border round its caption.
  bool framed() const { return framed_; }
  void SetFramed(bool framed);
  // A wrapping label goes on in the lines below with a caption longer than
  // its width, Japanese text breaking between any two characters.
  bool word_wrap() const { return word_wrap_; }
  void SetWordWrap(bool wrap);

 private:
  std::string caption_;
  Alignment alignment_ = Alignment::kLeft;
  bool framed_ = false;
  bool word_wrap_ = false;
};

// A push button with a caption or a picture. The raised look has a deeper
// bevel than the plain one.
class CommandButton : public Control {
 public:
  enum class Look { kPlain, kRaised };
  CommandButton(Form& form, std::string name, Look look = Look::kPlain,
                Control* container = nullptr);
  Look look() const { return look_; }
  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const Picture& picture() const { return picture_; }
  void SetPicture(Picture picture);
  // Fires on_click, as the user's press does.
  void Click();

 private:
  Look look_;
  std::string caption_;
  Picture picture_;
};

// A 3D panel: a raised frame around the controls it contains, with its
// caption centred along its top.
class Panel : public Control {
 public:
  using Control::Control;
  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // The caption in the middle of the panel, down as well as across.
  bool caption_middle() const { return caption_middle_; }
  void SetCaptionMiddle(bool middle);

 private:
  std::string caption_;
  bool caption_middle_ = false;
};

// A drop-down list (no typing) or an editable combo box.
class ComboBox : public Control {
 public:
  enum class Style { kEditable, kList };
  ComboBox(Form& form, std::string name, Style style, Control* container = nullptr);
  Style style() const { return style_; }

  const std::vector<std::string>& items() const { return items_; }
  void AddItem(const std::string& item);
  // The selected position, -1 for none.
  int list_index() const { return list_index_; }
  // Selects position index (-1 for none) and fires on_click, as the user's
  // pick does. Raises the invalid-value failure for a position not listed.
  void SetListIndex(int index);
  // An editable box's text, or the selected item of a list.
  const std::string& text() const { return text_; }
  // Sets an editable box's text without firing anything.
  void SetText(const std::string& text);
  // For the peer: the user edited the text.
  void UserChangedText(const std::string& text);

  // The user picked an item (or code set the position).
  std::function<void()> on_click;
  // The user edited an editable box's text.
  std::function<void()> on_change;

 private:
  Style style_;
  std::vector<std::string> items_;
  int list_index_ = -1;
  std::string text_;
};

// A horizontal scroll bar over whole numbers.
class HScrollBar : public Control {
 public:
  using Control::Control;
  int min() const { return min_; }
  int max() const { return max_; }
  int small_change() const { return small_change_; }
  int large_change() const { return large_change_; }
  void SetRange(int min, int max);
  void SetChanges(int small_change, int large_change);

  int value() const { return value_; }
  // Sets the value and fires on_change when it differs, as the user's move
  // does. Raises the invalid-value failure outside min..max.
  void SetValue(int value);

  std::function<void()> on_change;

 private:
  int min_ = 0, max_ = 32767;
  int small_change_ = 1, large_change_ = 1;
  int value_ = 0;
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

// A framed form's size includes the frame the windows were designed with:
// a fixed dialog border of 3 pixels and a 19-pixel caption. Its controls
// are laid out in what is left, whatever frame the window manager draws.
inline constexpr int kDesignedBorderPixels = 3;
inline constexpr int kDesignedCaptionPixels = 19;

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

  // The title in the window's frame.
  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // A framed window without a control box has no close, minimise or
  // maximise buttons; its size is fixed. One with a control box unloads
  // when the user closes it by its close button.
  bool control_box() const { return control_box_; }
  void SetControlBox(bool control_box) { control_box_ = control_box; }
  // A framed window with a control box may be resized, minimised and
  // maximised, unless its frame is fixed: then its size is fixed and it
  // offers moving and closing alone.
  bool fixed_frame() const { return fixed_frame_; }
  void SetFixedFrame(bool fixed) { fixed_frame_ = fixed; }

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
  // Kept above all other windows, and never given the keyboard focus, not
  // even when it is shown or clicked. Set before the peer is attached.
  bool topmost_no_activate() const { return topmost_no_activate_; }
  void SetTopmostNoActivate(bool on) { topmost_no_activate_ = on; }
  Color back_color() const { return back_color_; }
  void SetBackColor(Color color);
  const Font& font() const { return font_; }
  void SetFont(const Font& font);

  bool visible() const { return visible_; }
  // A disabled window takes no input; its timers and drawing go on.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  WindowState window_state() const { return window_state_; }
  void SetWindowState(WindowState state);
  void Show();
  void Hide();
  // Runs on_unload, hides the window and marks the form unloaded: its owner
  // makes a fresh one at the next touch, and a modal loop showing it ends.
  void Unload();
  bool unloaded() const { return unloaded_; }
  std::function<void()> on_unload;
  // Repaints the window now.
  void Refresh();

  // With key preview the form sees every key before its focused control.
  bool key_preview() const { return key_preview_; }
  void SetKeyPreview(bool preview) { key_preview_ = preview; }
  // Key codes as the windows know them (33 Page Up ... 40 Down, 48 "0" ...).
  std::function<void(std::int16_t& key_code, std::int16_t shift)> on_key_down;
  std::function<void(std::int16_t& key_ascii)> on_key_press;
  // The pointer moves over the window's own background, not over a control.
  std::function<void(const MouseEvent&)> on_mouse_move;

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
  bool topmost_no_activate_ = false;
  Color back_color_ = kLightGrey;
  Font font_;
  std::string caption_;
  bool control_box_ = true;
  bool fixed_frame_ = false;
  bool visible_ = false;
  bool enabled_ = true;
  bool unloaded_ = false;
  WindowState window_state_ = WindowState::kNormal;
  bool key_preview_ = false;
  std::unique_ptr<Peer> peer_;
  std::function<HWND()> handle_;
};

}  // namespace poko
