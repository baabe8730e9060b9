/*
 * Gives a program its run-time services on Qt and Linux: message boxes, event waits, starting
 * other programs, one-instance checks, clock texts, typed keys and the exit. Much of the work is
 * handed to helpers passed in by reference, while the instance lock, the cached clock texts and
 * the help key filter are state kept here. The lock exists only once PrevInstance has been called,
 * so that call must come before ActivatePrevInstance. Both clock texts come from one cache, which
 * ReadClock refreshes before either is returned. Keys to be sent are parsed in full first, then
 * posted as Qt events.
 */
#include "platform/qt/qt_runtime.h"

#include <QtGui/qguiapplication_platform.h>
#include <unistd.h>
#include <cstdio>
#include <xcb/xcb.h>

#include <QDate>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QWidget>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "platform/command_line.h"
#include "platform/failure.h"
#include "platform/linux/file_attributes.h"
#include "platform/linux/file_transfer.h"
#include "platform/linux/x11_desktop.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/system_clock.h"

namespace poko::qt {

namespace {

// One key SendKeys types: its Qt key and the text it types.
struct SentKey {
  // Qt::Key_unknown for a character outside printable ASCII, which then travels in the text alone.
  int key;
  // Empty for the function keys, which type nothing.
  QString text;
};

// "{F1}" to "{F12}", "{ENTER}", "{ESC}", "{TAB}", in any letter case.
SentKey NamedKey(const QString& name) {
  // The name comes without its braces. For "f5" the upper-case form is "F5", the digits after the
  // F give 5, and Qt::Key_F1 + 4 is Qt::Key_F5. "F", "FX" and "F13" fail the number or range test
  // and end in the exception.
  const QString upper = name.toUpper();
  if (upper == QLatin1String("ENTER")) return {Qt::Key_Return, QStringLiteral("\r")};
  if (upper == QLatin1String("ESC")) return {Qt::Key_Escape, QStringLiteral("\x1b")};
  if (upper == QLatin1String("TAB")) return {Qt::Key_Tab, QStringLiteral("\t")};
  bool number = false;
  const int function = upper.startsWith('F') ? upper.mid(1).toInt(&number) : 0;
  if (number && function >= 1 && function <= 12) return {Qt::Key_F1 + function - 1, QString()};
  throw std::invalid_argument("SendKeys: no key named {" + name.toStdString() + "}");
}

// A character typed as it is. Qt's key codes of printable ASCII characters
// are the characters' own, letters in upper case.
SentKey CharacterKey(char32_t character) {
  // The text keeps the letter's case while the key code loses it: "a" (0x61) gives key 0x41 with
  // the text "a". SendKeys sets no Shift modifier, so only the text tells "a" from "A".
  const QString text = QString::fromUcs4(&character, 1);
  if (character < 0x20 || character > 0x7E) return {Qt::Key_unknown, text};
  return {static_cast<int>(QChar::toUpper(character)), text};
}

// Walks the UTF-16 text once. In "a{TAB}b" the brace is at 1 and its close at 5, so the name is
// the 3 characters from 2, and the walk goes on at 6. An opening brace starts a name wherever it
// stands; a closing one outside a name is typed as a character.
std::vector<SentKey> ParseKeys(const std::string& keys) {
  const QString all = QString::fromStdString(keys);
  std::vector<SentKey> sent;
  qsizetype at = 0;
  while (at < all.size()) {
    if (all.at(at) == '{') {
      const qsizetype close = all.indexOf('}', at + 1);
      if (close < 0) throw std::invalid_argument("SendKeys: a brace is left open in " + keys);
      sent.push_back(NamedKey(all.mid(at + 1, close - at - 1)));
      at = close + 1;
      continue;
    }
    // A character above U+FFFF takes two UTF-16 units, joined here and stepped over together
    // below. A high surrogate at the very end has no partner and is taken alone, which keeps the
    // index inside the text.
    const char32_t character = all.at(at).isHighSurrogate() && at + 1 < all.size()
                                   ? QChar::surrogateToUcs4(all.at(at), all.at(at + 1))
                                   : all.at(at).unicode();
    sent.push_back(CharacterKey(character));
    at += QChar::requiresSurrogates(character) ? 2 : 1;
  }
  return sent;
}

}  // namespace

// Only references are kept, so the application, the scale and the four services must outlive this
// object.
QtRuntime::QtRuntime(QApplication& app, const DisplayScale& scale, host::ProgramLauncher& launcher,
                     host::DesktopTools& tools, host::SessionEndDialog& session_end,
                     host::TopLevelWindows& windows)
    : app_(app),
      scale_(scale),
      launcher_(launcher),
      tools_(tools),
      session_end_dialog_(session_end),
      windows_(windows) {}

int QtRuntime::MsgBox(const std::string& prompt, int style, const std::string& title) {
  return ShowMessageBox(scale_, prompt, style, title);
}

// Runs a nested event loop, so other handlers, even the caller's own, can run before this returns.
// The loop is also the timer's receiver, so the quit cannot reach it once it is destroyed.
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

void QtRuntime::ActivatePrevInstance() {
  // Without an earlier PrevInstance there is no lock to ask, and without a holder's process id
  // there are no windows to look for.
  if (!instance_lock_ || instance_lock_->holder_pid() <= 0) return;
  // Asked once, just before the program ends: a connection of its own.
  host::X11Desktop desktop;
  const std::string own_class = QCoreApplication::applicationName().toStdString();
  // The main window is the first the holder maps, at its start-up.
  for (const std::uint64_t window : desktop.WindowsOfProcess(instance_lock_->holder_pid())) {
    // The holder is taken to be this same program, so its main window should carry our application
    // name. Its windows of another class are passed over; if none matches, nothing happens.
    if (desktop.WindowClass(window) != own_class) continue;
    desktop.Activate(window);
    return;
  }
}

void QtRuntime::Shell(const std::string& command_line, int style) {
  Shell(command_line, {}, style);
}

void QtRuntime::Shell(const std::string& command_line, const std::vector<std::string>& arguments,
                      int style) {
  // The extra arguments join after the split, so a space inside one does not break it into two
  // words.
  std::vector<std::string> words = SplitCommandLine(command_line);
  words.insert(words.end(), arguments.begin(), arguments.end());
  // The empty check must come first, as front() needs at least one word. 0 means the file is no
  // designed tool.
  const int tool = words.empty() ? 0 : host::DesktopTools::ToolOfFile(words.front());
  if (tool == 0) {
    launcher_.StartArguments(words, style);
    return;
  }
  // The tool is now known by its number, so its file name must not be passed on as an argument.
  words.erase(words.begin());
  tools_.Start(tool, words, style);
}

void QtRuntime::SetToolCommand(const std::string& designed_file, const std::string& command_line) {
  tools_.SetCommand(designed_file, command_line);
}

void QtRuntime::SetEndSessionCommand(const std::string& command_line) {
  session_end_dialog_.SetCommand(command_line);
}

void QtRuntime::AppActivate(const std::string& title) {
  if (!windows_.Activate(title)) throw Failure(FailureKind::kInvalidProcedureCall);
}

// Nothing to do: Linux paths have no drive letters.
void QtRuntime::ChDrive(const std::string&) {}

void QtRuntime::ChDir(const std::string& folder) {
  // Moves the whole process, so relative paths everywhere resolve from the new folder. Each cause
  // of failure, a refused permission too, is reported as a path not found.
  if (::chdir(folder.c_str()) != 0) throw Failure(FailureKind::kPathNotFound);
}

void QtRuntime::ReadClock() {
  // Asked for ten times a second: the texts are made once a second, the
  // date's once a day, and the time zone is read anew once a minute (not at
  // each local time, as Qt's own does), so a new zone shows within a minute.
  const std::time_t second = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  // A test for difference, not for a later time, so a clock set back also renews the texts.
  if (second == second_of_texts_) return;
  second_of_texts_ = second;
  if (second / 60 != minute_of_zone_) {
    minute_of_zone_ = second / 60;
    // localtime_r is not required to read the time zone itself, so this has to come before it.
    tzset();
  }
  std::tm local{};
  localtime_r(&second, &local);
  // tm counts years from 1900 and months from 0: 126, 11 and 20 make 20 December 2026.
  const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  // The stored date starts out null, which differs from a real one, so the first call makes the
  // text.
  if (date != date_of_text_) {
    date_of_text_ = date;
    // In the Japanese short form (2026/12/20) whatever the session's
    // language: every text the launcher shows is Japanese.
    static const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    date_text_ = japanese.toString(date_of_text_, QLocale::ShortFormat).toStdString();
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  time_text_ = text;
}

std::string QtRuntime::DateText() {
  ReadClock();
  return date_text_;
}

std::string QtRuntime::TimeText() {
  ReadClock();
  return time_text_;
}

bool QtRuntime::SetTime(const std::string& time_text) { return SetClock(time_text); }

bool QtRuntime::FileExists(const std::string& path) { return host::FileExists(path); }

int QtRuntime::GetAttr(const std::string& path) { return host::FileAttributes(path); }

void QtRuntime::FileCopy(const std::string& source, const std::string& destination) {
  host::CopyFile(source, destination);
}

void QtRuntime::MoveFile(const std::string& source, const std::string& destination) {
  host::MoveFile(source, destination);
}

std::string QtRuntime::AppPath() {
  // cleanPath folds the ".." by text alone: /opt/bin gives /opt/share/pokopoko95, whether or not
  // that folder exists.
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../share/pokopoko95"))
      .toStdString();
}

void QtRuntime::SetHelpFile(const std::string& path) {
  // Each call may change the file, but the filter goes in once. Set on the application, it sees
  // the events of the widgets in every window.
  help_key_.SetFile(QString::fromStdString(path));
  if (help_key_installed_) return;
  app_.installEventFilter(&help_key_);
  help_key_installed_ = true;
}

void QtRuntime::SendKeys(const std::string& keys) {
  // Parsed before anything is posted, so a bad name throws without half the keys having been sent.
  const std::vector<SentKey> sent = ParseKeys(keys);
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) target = QApplication::activeWindow();
  if (target == nullptr) return;
  // Posted, the keys arrive after the handler that sends them has returned,
  // as typed ones would.
  for (const SentKey& key : sent) {
    // Qt's event queue owns and deletes the posted events. All of them go to the widget chosen
    // above, even if an earlier key such as {TAB} moves the focus meanwhile.
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, key.key, Qt::NoModifier, key.text));
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyRelease, key.key, Qt::NoModifier, key.text));
  }
}

void QtRuntime::OnSessionEnd(std::function<void()> handler) {
  session_end_.SetHandler(std::move(handler));
}

void QtRuntime::End() {
  // Null when Qt does not run on X11. xcb holds requests in a buffer of the process, which the
  // exit below would lose.
  if (auto* x11 = app_.nativeInterface<QNativeInterface::QX11Application>()) {
    xcb_flush(x11->connection());
  }
  // Runs no destructors or atexit handlers and flushes no stdio buffers, so whatever must last has
  // to be written before End is called.
  _exit(0);
}

}  // namespace poko::qt
