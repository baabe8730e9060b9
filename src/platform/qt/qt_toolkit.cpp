/*
 * Builds the Qt widgets behind forms and their controls, runs modal forms, and answers questions
 * about screens, pictures and text widths. Attach makes a peer for the form and one for each
 * control, nesting widgets as the controls are nested. ShowModal and SizeOnScreen work through the
 * form's peer, so Attach must have run first; otherwise they throw. Qt measures in pixels and
 * callers expect twips, so sizes and positions pass through the shared DisplayScale on the way
 * out. FindForm goes the other way, from a native window handle back to the form's peer.
 */
#include "platform/qt/qt_toolkit.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <map>
#include <stdexcept>

#include "platform/failure.h"
#include "platform/file_list_boxes.h"
#include "platform/qt/check_box_peer.h"
#include "platform/qt/combo_box_peer.h"
#include "platform/qt/command_button_peer.h"
#include "platform/qt/dir_list_box_peer.h"
#include "platform/qt/drive_list_box_peer.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/file_list_box_peer.h"
#include "platform/qt/h_scroll_bar_peer.h"
#include "platform/qt/image_peer.h"
#include "platform/qt/label_peer.h"
#include "platform/qt/option_button_peer.h"
#include "platform/qt/line_peer.h"
#include "platform/qt/list_box_peer.h"
#include "platform/qt/menu_peer.h"
#include "platform/qt/notification_area.h"
#include "platform/qt/panel_peer.h"
#include "platform/qt/picture_box_peer.h"
#include "platform/qt/shape_peer.h"
#include "platform/qt/text_box_peer.h"
#include "platform/qt/timer_peer.h"
#include "platform/qt/tray_icon_peer.h"

namespace poko::qt {

namespace {

// Gives a control of kind C (if it is one) a peer P whose widget, if it has
// one yet, becomes the parent of the controls it contains.
template <typename C, typename P>
bool AttachWidget(Control& control, QWidget* parent, const DisplayScale& scale,
                  std::map<const Control*, QWidget*>& widgets) {
  // The cast is both the test and the conversion; on false the control is untouched and the caller
  // can try the next kind. It also accepts classes derived from C, so a derived kind has to be
  // tried before its base.
  auto* kind = dynamic_cast<C*>(&control);
  if (kind == nullptr) return false;
  auto peer = std::make_unique<P>(*kind, parent, scale);
  // Noted before the peer is moved away, since the pointer is empty afterwards. A peer without a
  // widget leaves no entry, and a control placed inside it makes Attach throw.
  if (QWidget* widget = peer->widget()) widgets[&control] = widget;
  control.AttachPeer(std::move(peer));
  return true;
}

}  // namespace

// Both references are also handed on to each form's peer, so they must outlive the forms as well
// as the toolkit.
QtToolkit::QtToolkit(const DisplayScale& scale, host::X11Desktop& desktop)
    : scale_(scale), desktop_(desktop) {}

void QtToolkit::Attach(Form& form) {
  auto form_peer = std::make_unique<FormPeer>(form, scale_, desktop_);
  QWidget* window = form_peer->widget();
  // Containers come before what they contain.
  std::map<const Control*, QWidget*> widgets;
  // One pass is enough because each widget is recorded before the controls inside it come up. A
  // control without a container sits directly on the form's window.
  for (Control* control : form.controls()) {
    QWidget* parent = window;
    if (const Control* container = control->container()) {
      const auto found = widgets.find(container);
      // Reached when the container comes later in the list or its peer had no widget. Stopping
      // here keeps the control from landing silently on the wrong parent.
      if (found == widgets.end()) {
        throw std::logic_error("container " + container->name() + " of " + control->name() +
                               " has no window");
      }
      parent = found->second;
    }
    // The chain stops at the first kind that fits, so a control gets one peer at most.
    if (AttachWidget<PictureBox, PictureBoxPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<TextBox, TextBoxPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<ListBox, ListBoxPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<Image, ImagePeer>(*control, parent, scale_, widgets) ||
        AttachWidget<Label, LabelPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<CommandButton, CommandButtonPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<Panel, PanelPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<Shape, ShapePeer>(*control, parent, scale_, widgets) ||
        AttachWidget<TrayIcon, TrayIconPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<Menu, MenuPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<MenuItem, MenuItemPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<OptionButton, OptionButtonPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<Line, LinePeer>(*control, parent, scale_, widgets) ||
        AttachWidget<CheckBox, CheckBoxPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<ComboBox, ComboBoxPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<HScrollBar, HScrollBarPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<DriveListBox, DriveListBoxPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<DirListBox, DirListBoxPeer>(*control, parent, scale_, widgets) ||
        AttachWidget<FileListBox, FileListBoxPeer>(*control, parent, scale_, widgets)) {
      continue;
    }
    // A timer shows nothing, so its peer takes neither parent nor scale and cannot go through
    // AttachWidget.
    if (auto* timer = dynamic_cast<Timer*>(control)) {
      timer->AttachPeer(std::make_unique<TimerPeer>(*timer));
      continue;
    }
    // A new kind of control needs its own entry above, or each form that holds one fails here.
    throw std::logic_error("no peer for control " + control->name() + " of " + form.name());
  }
  // The reference is taken before the move. The peer stays at the same address when its ownership
  // passes to the form, so the function stays valid as long as the peer lives, whereas form_peer
  // itself would be empty.
  FormPeer& peer = *form_peer;
  form.AttachPeer(std::move(form_peer), [&peer] { return peer.hwnd(); });
}

void QtToolkit::ShowModal(Form& form) {
  // A form already on screen cannot be made modal, so this is reported to the program as a failure
  // it can handle, unlike the missing peer below.
  if (form.visible()) throw Failure(FailureKind::kFormShownModally);
  auto* peer = dynamic_cast<FormPeer*>(form.peer());
  if (peer == nullptr) throw std::logic_error("form " + form.name() + " has no window");
  // A form that unloaded itself while it loaded is not shown.
  if (form.unloaded()) return;
  QEventLoop loop;
  // Has to come before Show, because Qt ignores a change of modality on a window that is already
  // visible.
  peer->MakeModal(loop);
  form.Show();
  // The loop ends when the form unloads or is destroyed: neither it nor its
  // peer is touched afterwards.
  loop.exec(QEventLoop::DialogExec);
}

ScreenMetrics QtToolkit::Screen() {
  QScreen* primary = QGuiApplication::primaryScreen();
  const QSize size = primary->size();
  // With 15 twips to the pixel, a screen of 1920 by 1080 pixels is reported as 28800 by 16200.
  ScreenMetrics metrics{scale_.TwipsX(size.width()), scale_.TwipsY(size.height()),
                        static_cast<double>(scale_.twips_per_pixel_x()),
                        static_cast<double>(scale_.twips_per_pixel_y()),
                        {}};
  // The list is a copy, reordered so that the primary screen is the first monitor while the others
  // keep their order: A, P, B with P as primary becomes P, A, B.
  QList<QScreen*> screens = QGuiApplication::screens();
  screens.removeOne(primary);
  screens.prepend(primary);
  for (const QScreen* screen : screens) {
    // Positions are within the whole desktop: a monitor to the right of one 1920 pixels wide
    // starts at x 1920. The area includes the space that desktop panels take up.
    const QRect area = screen->geometry();
    metrics.monitors.push_back({scale_.TwipsX(area.x()), scale_.TwipsY(area.y()),
                                scale_.TwipsX(area.width()), scale_.TwipsY(area.height())});
  }
  return metrics;
}

WindowSize QtToolkit::SizeOnScreen(const Form& form) {
  const auto* peer = dynamic_cast<const FormPeer*>(form.peer());
  if (peer == nullptr) throw std::logic_error("form " + form.name() + " has no window");
  const QSize outer = peer->OuterSize();
  return {scale_.TwipsX(outer.width()), scale_.TwipsY(outer.height())};
}

Picture QtToolkit::LoadPicture(const std::string& path) {
  // Qt's own PNG reader, named: guessing the format would load every image
  // format plugin (SVG, JPEG and the rest) to ask each of them first.
  QImageReader reader(QString::fromStdString(path), "png");
  // With detection off, a file in another format fails to read, whatever its name says.
  reader.setAutoDetectImageFormat(false);
  // A failed read gives a null image, which stays null through the conversion, so one check
  // afterwards covers both. The format is 32 bits a pixel, alpha in the top byte, colours not
  // premultiplied.
  const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
  Picture picture;
  // A missing or unreadable file gives an empty picture, not an exception.
  if (image.isNull()) return picture;
  picture.width = image.width();
  picture.height = image.height();
  // Widened before the multiplication, so the product is not worked out in int.
  picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < image.height(); ++y) {
    // Rows are joined from the top without gaps, so pixel (x, y) is at y * width + x: in a picture
    // 4 wide, (1, 2) is at 9.
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    picture.pixels.insert(picture.pixels.end(), row, row + image.width());
  }
  return picture;
}

double QtToolkit::TextWidth(const Font& font, const std::string& text) {
  // Measured as a label measures the text it shows.
  const QFontMetrics metrics(scale_.ToQFont(font));
  // The empty rectangle sets no limit, since without word wrap the text breaks only at its own
  // line ends. The result is the width of the widest line; an "&" counts as a character of its
  // own.
  const QRect extent = metrics.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::TextExpandTabs,
                                            QString::fromStdString(text));
  return scale_.TwipsX(extent.width());
}

std::vector<std::string> QtToolkit::GetOpenFileNames(const OpenFileDialog& dialog) {
  return RunOpenFileDialog(dialog, scale_);
}

// The full name is needed: inside the class the bare name means this method, which would call
// itself without end.
bool QtToolkit::NotificationAreaAvailable() { return poko::qt::NotificationAreaAvailable(); }

FormPeer* QtToolkit::FindForm(HWND hwnd) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* form_window = dynamic_cast<FormWidget*>(window);
    // Message boxes and other Qt windows are top-level too, and a form window may have no form;
    // both are passed over.
    if (form_window == nullptr || form_window->form() == nullptr) continue;
    // internalWinId only reads the id, 0 while there is no native window; winId would create one
    // just to compare it.
    if (static_cast<std::int64_t>(form_window->internalWinId()) != hwnd.value) continue;
    return dynamic_cast<FormPeer*>(form_window->form()->peer());
  }
  return nullptr;
}

}  // namespace poko::qt
