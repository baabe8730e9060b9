#include "platform/qt/qt_message_box.h"

#include <QMessageBox>
#include <stdexcept>

#include "platform/runtime.h"

namespace poko::qt {

namespace {

QMessageBox::StandardButtons ButtonsFor(int style) {
  switch (style & 7) {
    case vbOKOnly:
      return QMessageBox::Ok;
    case vbOKCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case vbYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case vbYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case vbRetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
  }
  throw std::invalid_argument("message box buttons " + std::to_string(style & 7) +
                              " are not available");
}

QMessageBox::Icon IconFor(int style) {
  switch (style & 0x70) {
    case vbCritical:
      return QMessageBox::Critical;
    case vbQuestion:
      return QMessageBox::Question;
    case vbExclamation:
      return QMessageBox::Warning;
    case vbInformation:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

int AnswerFor(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Cancel:
      return vbCancel;
    case QMessageBox::Yes:
      return vbYes;
    case QMessageBox::No:
      return vbNo;
    case QMessageBox::Retry:
      return vbRetry;
    default:
      return vbOK;
  }
}

}  // namespace

int ShowMessageBox(const std::string& prompt, int style, const std::string& title) {
  QMessageBox box(IconFor(style), QString::fromStdString(title), QString::fromStdString(prompt),
                  ButtonsFor(style));
  // Prompts such as "<ぽこぽこ95> を終了しますか？" are not markup.
  box.setTextFormat(Qt::PlainText);
  // Above our own windows that stay on top of others.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
  return AnswerFor(box.standardButton(box.clickedButton()));
}

}  // namespace poko::qt
