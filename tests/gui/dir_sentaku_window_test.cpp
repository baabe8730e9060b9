// The copy and move dialog on the Qt back end: its label shows the whole
// folder however long, and the main window takes no input while it is open.
#include <QLabel>
#include <QTemporaryDir>

#include "app/app.h"
#include "entries/form_dir_sentaku.h"
#include "peer_test.h"

namespace poko::peer_test {
namespace {

class DirSentakuWindow : public PeerTest {};

TEST_F(DirSentakuWindow, TheLabelShowsTheWholeFolderAndTheMainWindowTakesNoInput) {
  const QTemporaryDir dir;
  SettingsStore store(dir.filePath("settings.db").toStdString());
  App app(platform(), store);
  Attach(app.form_app);
  QWidget& main = *WindowOf(app.form_app);
  for (const std::string folder :
       {"/tmp", "/home/ユーザー/ドキュメント/とても長いフォルダの名前/2026年 資料 (控え)/ｶﾀｶﾅ"}) {
    SCOPED_TRACE(folder);
    app.shared.PageSlots(1).ExeName = folder;
    app.shared.SelSlot = 1;
    app.shared.OnSlot = 1;
    app.form_app.DropList = {"/tmp/a.txt"};
    FormDirSentaku& dialog = app.forms.dir_sentaku();
    ShowAndWait(dialog);
    const QLabel& label = *WidgetOf<QLabel>(dialog.Lb);
    EXPECT_EQ(label.text().toStdString(), dialog.Lb.caption());
    EXPECT_GE(label.width(), label.sizeHint().width()) << "the label cuts its text";
    EXPECT_LE(label.width(), label.sizeHint().width() + 1);
    EXPECT_GE(WindowOf(dialog)->width(), label.geometry().right() + 1);
    EXPECT_FALSE(main.isEnabled());
    dialog.CmdCansel.Click();
    EXPECT_TRUE(main.isEnabled());
  }
}

}  // namespace
}  // namespace poko::peer_test
