/*
 * Builds a modal dialog from a style number and returns the chosen button's answer. The low three
 * bits of the style pick the buttons and the answer for Esc, and the bits of 0x70 pick the icon.
 * The constructor sets colours and font first, then adds the body and the button row, which
 * measure their text in that font. Each way out ends in done(), whose value exec() hands back to
 * ShowMessageBox.
 */
#include "platform/qt/qt_message_box.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/graphics.h"
#include "platform/qt/command_button_peer.h"
#include "platform/qt/widget_peer.h"
#include "platform/runtime.h"

namespace poko::qt {

namespace {

// The font of the program's dialogs.
const Font kBoxFont{"ＭＳ ゴシック", 9.75, false};
// The designed platform's sizes at 96 DPI: buttons, the gap between them,
// and the margin around everything.
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6, kMargin = 12;

struct Choice {
  const char* caption;
  int answer;
};
struct Buttons {
  std::vector<Choice> choices;
  int on_escape;
};

// Pairs each caption with its answer, the default button first, and names the answer for Esc. For
// vbYesNo + vbQuestion, 4 + 32 = 36, 36 & 7 leaves 4, so the box gets Yes and No, and Esc answers
// No. A value without a case throws rather than showing a box whose answer the caller did not ask
// for.
Buttons ButtonsFor(int style) {
  switch (style & 7) {
    case vbOKOnly:
      return {{{"OK", vbOK}}, vbOK};
    case vbOKCancel:
      return {{{"OK", vbOK}, {"キャンセル", vbCancel}}, vbCancel};
    case vbYesNoCancel:
      return {{{"はい", vbYes}, {"いいえ", vbNo}, {"キャンセル", vbCancel}}, vbCancel};
    case vbYesNo:
      return {{{"はい", vbYes}, {"いいえ", vbNo}}, vbNo};
    case vbRetryCancel:
      return {{{"再試行", vbRetry}, {"キャンセル", vbCancel}}, vbCancel};
  }
  throw std::invalid_argument("message box buttons " + std::to_string(style & 7) +
                              " are not available");
}

// An empty result means no icon, and AddBody then leaves the picture out. With a style of 36, 36 &
// 0x70 is 32, the question mark.
std::optional<QStyle::StandardPixmap> IconFor(int style) {
  switch (style & 0x70) {
    case vbCritical:
      return QStyle::SP_MessageBoxCritical;
    case vbQuestion:
      return QStyle::SP_MessageBoxQuestion;
    case vbExclamation:
      return QStyle::SP_MessageBoxWarning;
    case vbInformation:
      return QStyle::SP_MessageBoxInformation;
  }
  return std::nullopt;
}

// The dialogs' grey and black whatever the desktop's colours, with the
// classic 3D shades for the buttons' bevels.
QPalette BoxColours(QPalette colours) {
  const QColor face = QColor::fromRgb(kLightGrey.Pixel());
  const QColor text = QColor::fromRgb(kBlack.Pixel());
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
    colours.setColor(role, face);
  }
  // Without a group, setColor sets the active, inactive and disabled colours alike, so the box
  // keeps its look when it loses the focus.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    colours.setColor(role, text);
  }
  return colours;
}

class MessageBoxDialog : public QDialog {
 public:
  MessageBoxDialog(const DisplayScale& scale, const QString& prompt, int style,
                   const QString& title);

  // Esc and the frame's close button come here.
  void reject() override { done(on_escape_); }

 private:
  void AddBody(const QString& prompt, int style, QVBoxLayout& layout);
  void AddButtons(const Buttons& buttons, QVBoxLayout& layout);

  int on_escape_ = vbCancel;
};

MessageBoxDialog::MessageBoxDialog(const DisplayScale& scale, const QString& prompt, int style,
                                   const QString& title) {
  // Looked up before anything is laid out, so an unsupported style throws before a box can appear.
  const Buttons buttons = ButtonsFor(style);
  on_escape_ = buttons.on_escape;
  setWindowTitle(title);
  // Above our own windows that stay on top of others.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setPalette(BoxColours(palette()));
  UseClassicShades(*this);
  // Must come before AddBody and AddButtons: both size their parts by font().
  setFont(scale.ToQFont(kBoxFont));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kMargin);
  // The window takes the size its contents need, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  AddBody(prompt, style, *layout);
  AddButtons(buttons, *layout);
}

void MessageBoxDialog::AddBody(const QString& prompt, int style, QVBoxLayout& layout) {
  auto* body = new QHBoxLayout;
  body->setSpacing(kMargin);
  if (const auto icon = IconFor(style)) {
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("icon"));
    picture->setPixmap(this->style()->standardIcon(*icon, nullptr, this).pixmap(32, 32));
    body->addWidget(picture, 0, Qt::AlignTop);
  }
  auto* text = new QLabel(prompt, this);
  text->setObjectName(QStringLiteral("prompt"));
  // Prompts such as "<ぽこぽこ95> を終了しますか？" are not markup.
  text->setTextFormat(Qt::PlainText);
  // A long line wraps at five eighths of the screen, as the designed boxes do.
  const int widest = QGuiApplication::primaryScreen()->availableGeometry().width() * 5 / 8;
  // The huge rectangle and no wrap flag give the width of the longest line as written. On a screen
  // 1920 pixels wide the limit is 1920 * 5 / 8 = 1200; a shorter prompt keeps its natural width.
  if (QFontMetrics(font()).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, prompt).width() >
      widest) {
    text->setWordWrap(true);
    text->setFixedWidth(widest);
  }
  body->addWidget(text, 1, Qt::AlignVCenter);
  layout.addLayout(body);
}

void MessageBoxDialog::AddButtons(const Buttons& buttons, QVBoxLayout& layout) {
  auto* row = new QHBoxLayout;
  row->setSpacing(kButtonGap);
  row->addStretch();
  const QFontMetrics metrics(font());
  for (const Choice& choice : buttons.choices) {
    auto* button = new ButtonWidget(CommandButton::Look::kPlain, this);
    const QString caption = QString::fromUtf8(choice.caption);
    button->setText(caption);
    // The designed size is a minimum: a caption 50 pixels wide needs 66 and gets 75, one of 70
    // gets 86.
    button->setFixedSize(std::max(kButtonWidth, metrics.horizontalAdvance(caption) + 16),
                         std::max(kButtonHeight, metrics.height() + 8));
    // The answer is captured by value, since the list of choices is gone once the constructor
    // returns.
    connect(button, &QPushButton::clicked, this, [this, answer = choice.answer] { done(answer); });
    // Comparing addresses works because choice refers to the element in the vector, not to a copy.
    if (&choice == &buttons.choices.front()) {
      button->setDefault(true);
      button->setFocus();
    }
    row->addWidget(button);
  }
  // With the stretch before the buttons, this one centres the row.
  row->addStretch();
  layout.addLayout(row);
}

}  // namespace

int ShowMessageBox(const DisplayScale& scale, const std::string& prompt, int style,
                   const std::string& title) {
  MessageBoxDialog box(scale, QString::fromStdString(prompt), style, QString::fromStdString(title));
  return box.exec();
}

}  // namespace poko::qt
