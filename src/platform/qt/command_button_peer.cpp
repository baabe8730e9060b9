/*
 * Paints a push button by hand and ties it to its control. Clicks and pointer moves go from the
 * widget to the control's handlers; Sync brings the caption and picture back the other way. The
 * look is fixed when the widget is made, while the picture may change at each Sync. The move
 * handler refers to the control, so the peer takes it off the widget before it goes.
 */
#include "platform/qt/command_button_peer.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QPalette>

#include "platform/qt/mouse_events.h"

namespace poko::qt {

namespace {

QImage ToQImage(const Picture& picture) {
  // A null image tells paintEvent to draw the caption instead.
  if (picture.empty()) return QImage();
  // This QImage only borrows the picture's pixels, four bytes each with no padding between rows;
  // copy() gives the widget pixels of its own, which stay valid when the picture changes.
  return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                picture.height, picture.width * 4, QImage::Format_ARGB32)
      .copy();
}

}  // namespace

ButtonWidget::ButtonWidget(CommandButton::Look look, QWidget* parent)
    : QPushButton(parent), look_(look) {
  // Outside a dialog Qt presses a button by Enter only when told to.
  setAutoDefault(true);
  // Without tracking, Qt reports moves only while a mouse button is held.
  setMouseTracking(true);
}

void ButtonWidget::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
  if (!moved_) return;
  // Taken here: passed on, it would reach the window as a move over its
  // background.
  event->accept();
  moved_(*event);
}

void ButtonWidget::SetPicture(QImage picture) {
  // Sync hands over a fresh image each time; an equal one costs no repaint.
  if (picture == picture_) return;
  picture_ = std::move(picture);
  update();
}

// The raised look's 3 is the one-pixel outline plus the two-pixel bevel.
int ButtonWidget::BevelWidth() const { return look_ == CommandButton::Look::kRaised ? 3 : 2; }

void ButtonWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& colours = palette();
  const bool down = isDown();
  const QBrush face = colours.brush(QPalette::Button);
  if (look_ == CommandButton::Look::kRaised) {
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), colours, down, 2, &face);
  } else {
    qDrawWinButton(&painter, rect(), colours, down, &face);
  }
  QRect inside = rect().adjusted(BevelWidth(), BevelWidth(), -BevelWidth(), -BevelWidth());
  // Pressed, the face seems to sink: its content moves a pixel down and right.
  if (down) inside.translate(1, 1);
  if (!picture_.isNull()) {
    if (!isEnabled()) painter.setOpacity(0.5);
    QRect place = picture_.rect();
    place.moveCenter(inside.center());
    painter.drawImage(place.topLeft(), picture_);
    painter.setOpacity(1);
  } else if (isEnabled()) {
    painter.setPen(colours.color(QPalette::ButtonText));
    painter.drawText(inside, Qt::AlignCenter | Qt::TextShowMnemonic, text());
  } else {
    // Disabled captions look etched: light under dark, a pixel apart.
    painter.setPen(colours.color(QPalette::Light));
    painter.drawText(inside.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawText(inside, Qt::AlignCenter | Qt::TextShowMnemonic, text());
  }
  if (hasFocus()) {
    painter.setPen(QPen(colours.color(QPalette::ButtonText), 1, Qt::DotLine));
    // The right and bottom are inset one pixel more because drawRect's pen reaches a pixel further
    // there. For the raised look the insets are 4 and 5, which leaves a margin of 4 on all sides.
    painter.drawRect(
        rect().adjusted(BevelWidth() + 1, BevelWidth() + 1, -BevelWidth() - 2, -BevelWidth() - 2));
  }
}

CommandButtonPeer::CommandButtonPeer(CommandButton& button, QWidget* parent,
                                     const DisplayScale& scale)
    : WidgetPeer(button, new ButtonWidget(button.look(), parent), scale), button_(button) {
  UseClassicShades(*widget());
  widget_.Connect(widget(), &QPushButton::clicked,
                  [&button] { FromSignal([&button] { button.Click(); }); });
  widget()->OnMouseMove([&button](const QMouseEvent& event) {
    if (button.on_mouse_move) {
      button.on_mouse_move(ToMouseEvent(event, ButtonBits(event.buttons())));
    }
  });
}

CommandButtonPeer::~CommandButtonPeer() {
  // The widget may already be gone, or may outlive the peer; in the second case no move may reach
  // the control any more.
  if (widget()) widget()->OnMouseMove(nullptr);
}

void CommandButtonPeer::Sync() {
  ButtonWidget* shown = widget();
  if (!shown) return;
  SyncCaptionedFace(button_.caption());
  shown->SetPicture(ToQImage(button_.picture()));
}

}  // namespace poko::qt
