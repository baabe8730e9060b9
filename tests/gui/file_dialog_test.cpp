// The open-file dialog on the Qt back end: driven with keys as a user would,
// it lists the files of the chosen pattern in either case, opens where it is
// asked to and hands back the picked paths in order.
#include "platform/qt/file_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <set>

#include "peer_test.h"

namespace poko::peer_test {
namespace {

// Drives the toolkit's modal open-file dialog from inside its own event loop. SetUp fills a fresh
// temporary folder and a request, which a test may alter before it calls Run. Run blocks until the
// dialog closes and returns the picked paths, while the test's callback reads the widgets and
// types keys. Widget state is therefore copied out in the callback and compared after Run returns.
class FileDialog : public PeerTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The names try the pattern: three spellings of the extension, one other type, and one that
    // has .txt only in the middle. The space in "c b.Txt" makes quoting matter when several names
    // are typed.
    for (const char* name : {"a.txt", "B.TXT", "c b.Txt", "d.doc", "e.txt.bak"}) {
      QFile file(dir_.filePath(QString::fromUtf8(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    request_.title = "[ひな形モード]    メモ";
    request_.initial_folder = dir_.path().toStdString();
    request_.filters = {{"*.TXT", "*.TXT"}, {"*.DOC", "*.DOC"}};
    // Counts from 1: here 1 picks "*.TXT", and the second test's 2 picks "*.DOC".
    request_.filter_index = 1;
    request_.flags = 0x381204;
    // The place is asked for in units of 15 to the pixel, so 300 * 15 = 4500 should put the frame
    // at x = 300.
    request_.left = 300 * 15;
    request_.top = 200 * 15;
  }

  // Runs the dialog with user playing the user's part once it is shown.
  std::vector<std::string> Run(const std::function<void(QWidget&)>& user) {
    // Queued before the blocking call below, so it fires once the dialog's event loop runs.
    // Capturing by reference works because Run's frame stays alive until the dialog has closed.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = nullptr;
      ASSERT_TRUE(QTest::qWaitFor([&] {
        dialog = QApplication::activeModalWidget();
        return dialog != nullptr &&
               dialog->objectName() == QString::fromLatin1(qt::kOpenFileDialogName) &&
               QTest::qWaitForWindowExposed(dialog);
      }));
      user(*dialog);
    });
    return platform().toolkit.GetOpenFileNames(request_);
  }

  // The names the file list shows, once it shows count of them.
  static std::set<std::string> Listed(QWidget& dialog, std::size_t count) {
    // The folder may fill in after the dialog is shown, so the rows are read afresh at each try.
    // Waiting for at least count names, not exactly count, lets an unwanted extra file reach the
    // caller's comparison.
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    std::set<std::string> names;
    EXPECT_TRUE(QTest::qWaitFor([&] {
      names.clear();
      const QModelIndex root = view->rootIndex();
      for (int row = 0; row < view->model()->rowCount(root); ++row) {
        names.insert(view->model()->index(row, 0, root).data().toString().toStdString());
      }
      return names.size() >= count;
    }));
    return names;
  }

  std::string Path(const char* name) const {
    return dir_.filePath(QString::fromUtf8(name)).toStdString();
  }

  QTemporaryDir dir_;
  OpenFileDialog request_;
};

TEST_F(FileDialog, SeveralFilesPickedByKeysComeBackInOrder) {
  std::set<std::string> listed;
  std::string title, accept_text, filter_text;
  QPoint at;
  bool names_alone = false;
  const auto paths = Run([&](QWidget& dialog) {
    title = dialog.windowTitle().toStdString();
    // No columns of sizes, kinds and dates in the session's language.
    names_alone =
        dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"))->isVisible() &&
        !dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"))->isVisible();
    at = dialog.frameGeometry().topLeft();
    listed = Listed(dialog, 3);
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    filter_text = types->currentText().toStdString();
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    accept_text = buttons->button(QDialogButtonBox::Open)->text().toStdString();
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setFocus();
    // Quotes separate the names. They are typed in neither alphabetical nor listed order, so a
    // sorted result would fail the comparison below.
    QTest::keyClicks(name, QStringLiteral("\"c b.Txt\" \"a.txt\" \"B.TXT\""));
    QTest::keyClick(name, Qt::Key_Return);
  });
  EXPECT_EQ(paths, (std::vector<std::string>{Path("c b.Txt"), Path("a.txt"), Path("B.TXT")}));
  EXPECT_EQ(title, "[ひな形モード]    メモ");
  EXPECT_TRUE(names_alone);
  // Either case of the extension, nothing else.
  EXPECT_EQ(listed, (std::set<std::string>{"a.txt", "B.TXT", "c b.Txt"}));
  EXPECT_EQ(filter_text, "*.TXT");
  EXPECT_EQ(accept_text, "開く(&O)");
  // Two pixels of slack either way for the frame's position.
  EXPECT_NEAR(at.x(), 300, 2);
  EXPECT_NEAR(at.y(), 200, 2);
}

TEST_F(FileDialog, TheSecondFilterAndOneExistingFile) {
  request_.filter_index = 2;
  // Differs from SetUp's value only in bit 0x200, which stays set in the test that picks several
  // files.
  request_.flags = 0x381004;
  std::set<std::string> listed;
  const auto paths = Run([&](QWidget& dialog) {
    listed = Listed(dialog, 1);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("d.doc"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  EXPECT_EQ(listed, std::set<std::string>{"d.doc"});
  EXPECT_EQ(paths, std::vector<std::string>{Path("d.doc")});
}

TEST_F(FileDialog, ANameThatIsNotThereIsRefusedInJapanese) {
  request_.flags = 0x381004;
  std::string refusal;
  const auto paths = Run([&](QWidget& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("missing.txt"));
    // Polls for the refusal box and answers it. It has to be running before Return is pressed,
    // since a box with its own event loop keeps keyClick from returning until it is closed.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box == nullptr || !box->isVisible()) continue;
        refusal = box->text().toStdString();
        answer.stop();
        box->accept();
      }
    });
    answer.start(100);
    QTest::keyClick(name, Qt::Key_Return);
    // The dialog stays open for another name.
    EXPECT_TRUE(dialog.isVisible());
    // Run returns only when the dialog closes, so the refused dialog must be cancelled here; that
    // also leaves the result empty.
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_NE(refusal.find("ファイルが見つかりません。"), std::string::npos) << refusal;
  EXPECT_TRUE(paths.empty());
}

// Cancelling with nothing typed gives an empty list, the same result as cancelling after a
// refusal.
TEST_F(FileDialog, EscapeCancels) {
  const auto paths = Run([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_TRUE(paths.empty());
}

}  // namespace
}  // namespace poko::peer_test
