// F1 on a desktop of the test's own: the desktop's viewer of HTML gets the
// help file; where there is none, or the default is a text editor, our own
// help window shows it. GIO reads a
// desktop once per process: ctest runs each desktop on its own
// (--gtest_filter=*/Name).
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "linux/launch_support.h"
#include "peer_test.h"

namespace poko {
namespace {

namespace fs = std::filesystem;
using test::OwnDesktop;

constexpr int kTwips = 15;  // twips per pixel at Xvfb's 96 DPI
const std::string kHelpFile = POKO_HELP_FILE;
const QString kTitle = QStringLiteral("ぽこぽこ95 ヘルプ");

std::string Entry(const std::string& name, const std::string& program, const std::string& more) {
  return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + program + " %f\n" + more;
}

struct Desktop {
  const char* name;
  std::vector<OwnDesktop::Application> applications;
  const char* html_default;  // what GIO answers for text/html, "" for nothing
  bool viewer;               // whether that counts as a viewer
};

void PrintTo(const Desktop& desktop, std::ostream* out) { *out << desktop.name; }

const Desktop kDesktops[] = {
    {"Viewer",
     {{"browser",
       Entry("Browser", test::kRecorder, "Categories=Network;WebBrowser;\nMimeType=text/html;\n"),
       {"text/html"}}},
     "browser.desktop",
     true},
    {"NoViewer", {}, "", false},
    {"Editor",
     {{"editor",
       Entry("Editor", test::kRecorder,
             "Categories=Utility;TextEditor;\nMimeType=text/plain;text/html;\n"),
       {"text/html"}}},
     "editor.desktop",
     false},
    {"PlainTextDefault",
     {{"notes",
       Entry("Notes", test::kRecorder, "MimeType=text/plain;text/html;\n"),
       {"text/plain", "text/html"}}},
     "notes.desktop",
     false},
    // Still the default, but its program is gone: GIO does not count it.
    {"GoneViewer",
     {{"browser",
       Entry("Browser", "/nonexistent/browser", "MimeType=text/html;\n"),
       {"text/html"}}},
     "",
     false},
};

// GIO's own answer, to know that the desktop is the one meant.
std::string HtmlDefault() {
  GAppInfo* application = g_app_info_get_default_for_type("text/html", FALSE);
  if (application == nullptr) return "";
  const std::string id = g_app_info_get_id(application);
  g_object_unref(application);
  return id;
}

// A framed window with a text box for the focus.
class TestForm : public Form {
 public:
  explicit TestForm(const char* name) : Form(name) {
    SetCaption(name);
    Move(100 * kTwips, 100 * kTwips, 200 * kTwips, 100 * kTwips);
    text.Move(150, 150, 1500, 315);
  }
  TextBox text{*this, "Text"};
};

bool g_desktop_made = false;

class Help : public peer_test::PeerTest, public ::testing::WithParamInterface<Desktop> {
 protected:
  // Our help window once it is shown, or null.
  static QWidget* HelpWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->windowTitle() == kTitle && window->isVisible()) return window;
    }
    return nullptr;
  }
  static int HelpWindows() {
    int count = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      count += window->windowTitle() == kTitle ? 1 : 0;
    }
    return count;
  }

  void PressF1(Control& focused) {
    FocusAndWait(focused);
    x_.TypeKey("F1");
  }

  // Picks a chapter of the contents with the pointer; whether the page went there.
  bool ChooseChapter(QWidget& help, const QString& chapter) {
    auto& contents = *help.findChild<QTreeWidget*>("contents");
    auto& page = *help.findChild<QTextBrowser*>("page");
    const QList<QTreeWidgetItem*> found = contents.findItems(chapter, Qt::MatchRecursive);
    if (found.isEmpty()) return false;
    page.verticalScrollBar()->setValue(0);
    const QPoint at = contents.viewport()->mapToGlobal(contents.visualItemRect(found[0]).center());
    x_.MovePointer({at.x(), at.y()});
    x_.Button(1, true);
    x_.Button(1, false);
    return QTest::qWaitFor([&] { return page.verticalScrollBar()->value() > 0; });
  }
};

TEST_P(Help, F1ShowsTheHelpFile) {
  if (g_desktop_made) GTEST_SKIP() << "GIO keeps the first desktop of a process: one at a time";
  g_desktop_made = true;
  const Desktop& wanted = GetParam();
  const OwnDesktop desktop(wanted.applications, {}, true);
  ASSERT_EQ(desktop.error(), "");
  ASSERT_EQ(HtmlDefault(), wanted.html_default);
  const std::string record = std::string(std::getenv("HOME")) + "/recorder.out";
  platform().runtime.SetHelpFile(kHelpFile);
  TestForm form("Main");
  Attach(form);
  ShowAndWait(form);

  PressF1(form.text);
  if (wanted.viewer) {
    // The viewer starts in a process of its own: our events go on meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(record); }, 10000));
    const std::optional<test::Record> started = test::AwaitRecord(record);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->argv, (std::vector<std::string>{test::kRecorder, kHelpFile}));
    QTest::qWait(300);
    EXPECT_EQ(HelpWindows(), 0);
    return;
  }
  ASSERT_TRUE(QTest::qWaitFor([] { return HelpWindow() != nullptr; }));
  const QPointer<QWidget> help = HelpWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  // The document itself, both halves, and its chapters beside it.
  auto& page = *help->findChild<QTextBrowser*>("page");
  EXPECT_EQ(page.source(), QUrl::fromLocalFile(QString::fromStdString(kHelpFile)));
  EXPECT_TRUE(page.toPlainText().contains("Shift"));
  EXPECT_TRUE(page.toPlainText().contains("Registering an entry"));
  auto& contents = *help->findChild<QTreeWidget*>("contents");
  ASSERT_EQ(contents.topLevelItemCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_GE(contents.topLevelItem(i)->childCount(), 4) << i;
  EXPECT_TRUE(ChooseChapter(*help, "Keyboard"));
  // The editor never saw the file.
  EXPECT_FALSE(fs::exists(record));

  // Closed, the same window comes back at the next F1; there is only one.
  help->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !help->isVisible(); }));
  PressF1(form.text);
  ASSERT_TRUE(QTest::qWaitFor([&] { return help->isVisible() && help->isActiveWindow(); }));
  PressF1(form.text);
  QTest::qWait(200);
  EXPECT_EQ(HelpWindow(), help.data());
  EXPECT_EQ(HelpWindows(), 1);

  // Opened from a modal dialog, the window can be used beside it, and it
  // stays when the dialog goes.
  help->close();
  auto dialog = std::make_unique<TestForm>("Dialog");
  Attach(*dialog);
  bool chosen = false;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (!WindowOf(*dialog)->isActiveWindow()) return;
    user.stop();
    PressF1(dialog->text);
    if (QTest::qWaitFor([&] { return help->isVisible() && help->isActiveWindow(); })) {
      chosen = ChooseChapter(*help, "キーボード");
    }
    dialog->Unload();
  });
  user.start(20);
  platform().toolkit.ShowModal(*dialog);
  EXPECT_TRUE(chosen);
  dialog.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QTest::qWait(300);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(ChooseChapter(*help, "Keyboard"));
  EXPECT_FALSE(fs::exists(record));
  platform().runtime.SetHelpFile("");
}

INSTANTIATE_TEST_SUITE_P(Desktops, Help, ::testing::ValuesIn(kDesktops),
                         [](const ::testing::TestParamInfo<Desktop>& desktop) {
                           return std::string(desktop.param.name);
                         });

}  // namespace
}  // namespace poko
