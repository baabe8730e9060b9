/*
 * Paints a check box by hand and ties it to its control. The control's value is the truth: a click
 * goes to the control first, and Sync then copies the caption and value back to the widget. The
 * widget paints only from its own Qt state (down, checked, enabled, focus) and its palette, so the
 * shades the peer sets when it is made decide the colours.
 */
#include "platform/qt/check_box_peer.h"

#include <QPainter>
#include <QPalette>

namespace poko::qt {

namespace {

// The tick, as columns of three pixels falling to the middle and rising.
void DrawTick(QPainter& painter, QPoint box_corner, const QColor& colour) {
  // Offsets of each column's top pixel. Column 2 is lowest: it covers rows 7 to 9 of the box, and
  // column 6 rows 3 to 5. The tick thus fills 3 to 9 both ways, one pixel inside the 2 to 10 that
  // the bevel leaves free.
  constexpr int kTops[7] = {2, 3, 4, 3, 2, 1, 0};
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  for (int column = 0; column < 7; ++column) {
    painter.drawRect(box_corner.x() + 3 + column, box_corner.y() + 3 + kTops[column], 1, 3);
  }
}

}  // namespace

CheckBoxWidget::CheckBoxWidget(QWidget* parent) : QCheckBox(parent) {}

void CheckBoxWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.color(QPalette::Window));
  const QRect box(0, (height() - kBoxSize) / 2, kBoxSize, kBoxSize);
  // Sunk: grey over black at the top and left, white over face-grey below
  // and to the right.
  const int x1 = box.left(), y1 = box.top(), x2 = box.right(), y2 = box.bottom();
  painter.setPen(colours.color(QPalette::Dark));
  painter.drawLine(x1, y1, x2 - 1, y1);
  painter.drawLine(x1, y1, x1, y2 - 1);
  painter.setPen(colours.color(QPalette::Light));
  painter.drawLine(x1, y2, x2, y2);
  painter.drawLine(x2, y1, x2, y2);
  painter.setPen(colours.color(QPalette::Shadow));
  painter.drawLine(x1 + 1, y1 + 1, x2 - 2, y1 + 1);
  painter.drawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 2);
  painter.setPen(colours.color(QPalette::Midlight));
  painter.drawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  painter.drawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  const bool pressed = isDown();
  const QColor inside =
      isEnabled() && !pressed ? colours.color(QPalette::Base) : colours.color(QPalette::Window);
  painter.fillRect(box.adjusted(2, 2, -2, -2), inside);
  if (isChecked()) {
    DrawTick(painter, box.topLeft(),
             isEnabled() ? colours.color(QPalette::Text) : colours.color(QPalette::Dark));
  }

  const QRect caption = rect().adjusted(kCaptionLeft, 0, 0, 0);
  constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
  painter.setFont(font());
  if (isEnabled()) {
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawText(caption, kFlags, text());
  } else {
    // The light copy goes first, so that the dark text covers it where the two overlap.
    painter.setPen(colours.color(QPalette::Light));
    painter.drawText(caption.translated(1, 1), kFlags, text());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawText(caption, kFlags, text());
  }
  if (hasFocus()) {
    QRect around = painter.boundingRect(caption, kFlags, text()).adjusted(-1, 0, 1, 0);
    // A one-pixel pen draws a rectangle one pixel past its width and height, so the limit is a
    // pixel short of the widget; else the right and bottom lines could be cut off.
    around = around.intersected(rect().adjusted(0, 0, -1, -1));
    painter.setPen(QPen(colours.color(QPalette::WindowText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(around);
  }
}

CheckBoxPeer::CheckBoxPeer(CheckBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new CheckBoxWidget(parent), scale), box_(box) {
  UseClassicShades(*widget());
  QPalette palette = widget()->palette();
  // Set after the classic shades so that these win: Midlight is the inner bevel, Base the square,
  // Text the tick.
  palette.setColor(QPalette::Midlight, QColor(0xC0, 0xC0, 0xC0));
  palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
  palette.setColor(QPalette::Text, QColor(0, 0, 0));
  widget()->setPalette(palette);
  // The box's state is the control's: Qt's own toggle is put back by Sync,
  // also when the click handling fails.
  widget_.Connect(widget(), &QCheckBox::clicked, [this, &box] {
    FromSignal([&box] { box.UserClicked(); });
    Sync();
  });
}

void CheckBoxPeer::Sync() {
  CheckBoxWidget* shown = widget();
  if (!shown) return;
  SyncCaptionedFace(box_.caption());
  const bool checked = box_.value() == CheckBox::kChecked;
  // setChecked does not emit clicked, so showing the value cannot come back as a user's click.
  if (shown->isChecked() != checked) shown->setChecked(checked);
}

}  // namespace poko::qt
