#include "platform/qt/qt_runtime.h"

#include <QtGui/qguiapplication_platform.h>
#include <unistd.h>
#include <cstdio>
#include <xcb/xcb.h>

#include <QDate>
#include <QEventLoop>
#include <QTimer>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QTime>
#include <QUrl>
#include <stdexcept>

#include "platform/failure.h"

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
    default:
      return vbOK;
  }
}

}  // namespace

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !path_.isEmpty()) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
      if (!key->isAutoRepeat()) QDesktopServices::openUrl(QUrl::fromLocalFile(path_));
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

QtRuntime::QtRuntime(QApplication& app, host::ProgramLauncher& launcher)
    : app_(app), launcher_(launcher) {}

int QtRuntime::MsgBox(const std::string& prompt, int style, const std::string& title) {
  QMessageBox box(IconFor(style), QString::fromStdString(title), QString::fromStdString(prompt),
                  ButtonsFor(style));
  // Prompts such as "<ぽこぽこ95> を終了しますか？" are not markup.
  box.setTextFormat(Qt::PlainText);
  // Above our own windows that stay on top of others.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
  return AnswerFor(box.standardButton(box.clickedButton()));
}

void QtRuntime::WaitEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void QtRuntime::DoEvents() { QCoreApplication::processEvents(); }

bool QtRuntime::PrevInstance() {
  if (!instance_lock_) instance_lock_.emplace();
  return instance_lock_->held_by_other();
}

void QtRuntime::Shell(const std::string& command_line, int style) {
  launcher_.StartCommandLine(command_line, style);
}

void QtRuntime::ChDrive(const std::string&) {}

void QtRuntime::ChDir(const std::string& folder) {
  if (::chdir(folder.c_str()) != 0) throw Failure(FailureKind::kPathNotFound);
}

std::string QtRuntime::DateText() {
  // Asked for ten times a second: the text is made anew once a day.
  const QDate today = QDate::currentDate();
  if (today != date_of_text_) {
    date_of_text_ = today;
    date_text_ = QLocale::system().toString(today, QLocale::ShortFormat).toStdString();
  }
  return date_text_;
}

std::string QtRuntime::TimeText() {
  const QTime now = QTime::currentTime();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour(), now.minute(), now.second());
  return text;
}

std::string QtRuntime::AppPath() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../share/pokopoko95"))
      .toStdString();
}

void QtRuntime::SetHelpFile(const std::string& path) {
  help_key_.SetFile(QString::fromStdString(path));
  if (help_key_installed_) return;
  app_.installEventFilter(&help_key_);
  help_key_installed_ = true;
}

void QtRuntime::End() {
  if (auto* x11 = app_.nativeInterface<QNativeInterface::QX11Application>()) {
    xcb_flush(x11->connection());
  }
  _exit(0);
}

}  // namespace poko::qt
