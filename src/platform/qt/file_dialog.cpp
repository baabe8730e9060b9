/*
 * Runs Qt's own open-file dialog with Japanese texts and returns the chosen paths. A translator
 * with a fixed table is installed just for the dialog's life, and further labels are set directly.
 * The request's filters are turned into Qt's form, its flags choose how many files may be picked
 * and whether they must exist, and its position is converted from twips. Cancelling gives an empty
 * list.
 */
#include "platform/qt/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTranslator>
#include <map>
#include <utility>

namespace poko::qt {

namespace {

// Qt's own texts of the file dialog in Japanese, whatever translations the
// machine has: every text a user sees is Japanese.
class FileDialogTexts : public QTranslator {
 public:
  // The base class counts only loaded translation data and would call this translator empty, as
  // its texts come from the table.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    const auto found = texts().find({context, source});
    // A null string means "not known here": Qt then asks the next translator and at last uses the
    // source text. A text missing from the table thus appears untranslated, not blank.
    return found == texts().end() ? QString() : QString::fromUtf8(found->second);
  }

 private:
  using Key = std::pair<std::string, std::string>;
  // Keyed by context and source text together, since Qt looks texts up by both: "Computer" stands
  // under two contexts. The keys are strings, so they compare by content and not by pointer. An
  // entry must match Qt's source text exactly, with its "&", "%1" and line breaks, or it is not
  // found. The table is built at the first lookup and kept.
  static const std::map<Key, const char*>& texts() {
    static const std::map<Key, const char*> table{
        {{"QFileDialog", "Look in:"}, "ファイルの場所:"},
        {{"QFileDialog", "File &name:"}, "ファイル名(&N):"},
        {{"QFileDialog", "Files of type:"}, "ファイルの種類:"},
        {{"QFileDialog", "&Open"}, "開く(&O)"},
        {{"QFileDialog", "Open"}, "開く"},
        {{"QFileDialog", "Cancel"}, "キャンセル"},
        {{"QFileDialog", "Back"}, "戻る"},
        {{"QFileDialog", "Go back"}, "戻る"},
        {{"QFileDialog", "Forward"}, "進む"},
        {{"QFileDialog", "Go forward"}, "進む"},
        {{"QFileDialog", "Parent Directory"}, "一つ上のフォルダ"},
        {{"QFileDialog", "Go to the parent directory"}, "一つ上のフォルダへ"},
        {{"QFileDialog", "Create New Folder"}, "新しいフォルダの作成"},
        {{"QFileDialog", "Create a New Folder"}, "新しいフォルダの作成"},
        {{"QFileDialog", "List View"}, "一覧"},
        {{"QFileDialog", "Change to list view mode"}, "一覧表示"},
        {{"QFileDialog", "Detail View"}, "詳細"},
        {{"QFileDialog", "Change to detail view mode"}, "詳細表示"},
        {{"QFileDialog", "Sidebar"}, "場所"},
        {{"QFileDialog", "List of places and bookmarks"}, "場所とブックマーク"},
        {{"QFileDialog", "Files"}, "ファイル"},
        {{"QFileDialog", "&Rename"}, "名前の変更(&R)"},
        {{"QFileDialog", "&Delete"}, "削除(&D)"},
        {{"QFileDialog", "Show &hidden files"}, "隠しファイルを表示(&H)"},
        {{"QFileDialog", "&New Folder"}, "新しいフォルダ(&N)"},
        {{"QFileDialog", "New Folder"}, "新しいフォルダ"},
        {{"QFileDialog", "Directory:"}, "フォルダ:"},
        {{"QFileDialog", "Directories"}, "フォルダ"},
        {{"QFileDialog", "All Files (*)"}, "すべてのファイル (*)"},
        {{"QFileDialog", "Recent Places"}, "最近使った場所"},
        {{"QFileDialog", "My Computer"}, "マイ コンピュータ"},
        {{"QFileDialog", "Computer"}, "コンピュータ"},
        {{"QFileDialog", "Delete"}, "削除"},
        {{"QFileDialog", "Are you sure you want to delete '%1'?"}, "'%1' を削除しますか？"},
        {{"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?"},
         "'%1' は書き込み禁止です。\nそれでも削除しますか？"},
        {{"QFileDialog", "Could not delete directory."}, "フォルダを削除できません。"},
        {{"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given."},
         "%1\nファイルが見つかりません。\nファイル名を確かめて下さい。"},
        {{"QFileDialog",
          "%1\nDirectory not found.\nPlease verify the correct directory name was given."},
         "%1\nフォルダが見つかりません。\nフォルダ名を確かめて下さい。"},
        {{"QFileSystemModel", "Name"}, "名前"},
        {{"QFileSystemModel", "Size"}, "サイズ"},
        {{"QFileSystemModel", "Type"}, "種類"},
        {{"QFileSystemModel", "Kind"}, "種類"},
        {{"QFileSystemModel", "Date Modified"}, "更新日時"},
        {{"QFileSystemModel", "Computer"}, "コンピュータ"},
        {{"QFileSystemModel", "My Computer"}, "マイ コンピュータ"},
        {{"QFileSystemModel", "%1 TB"}, "%1 TB"},
        {{"QFileSystemModel", "%1 GB"}, "%1 GB"},
        {{"QFileSystemModel", "%1 MB"}, "%1 MB"},
        {{"QFileSystemModel", "%1 KB"}, "%1 KB"},
        {{"QFileSystemModel", "%1 bytes"}, "%1 バイト"},
        {{"QFileSystemModel", "Invalid filename"}, "無効なファイル名"},
        {{"QAbstractFileIconProvider", "Drive"}, "ドライブ"},
        {{"QAbstractFileIconProvider", "File Folder"}, "ファイル フォルダ"},
        {{"QAbstractFileIconProvider", "Folder"}, "フォルダ"},
        {{"QAbstractFileIconProvider", "Shortcut"}, "ショートカット"},
        {{"QAbstractFileIconProvider", "Unknown"}, "不明"},
        {{"QAbstractFileIconProvider", "%1 File"}, "%1 ファイル"},
        {{"QPlatformTheme", "&Yes"}, "はい(&Y)"},
        {{"QPlatformTheme", "&No"}, "いいえ(&N)"},
        {{"QPlatformTheme", "OK"}, "OK"},
        {{"QPlatformTheme", "Cancel"}, "キャンセル"},
    };
    return table;
  }
};

// Installed for as long as it lives.
class InstalledTexts {
 public:
  InstalledTexts() { QCoreApplication::installTranslator(&texts_); }
  ~InstalledTexts() { QCoreApplication::removeTranslator(&texts_); }
  // Qt holds the address of texts_, and a copy's destructor would remove a translator of its own,
  // so copying is ruled out.
  InstalledTexts(const InstalledTexts&) = delete;
  InstalledTexts& operator=(const InstalledTexts&) = delete;

 private:
  FileDialogTexts texts_;
};

// Makes a name pattern match either case by writing each ASCII letter as a set of both: "*.txt"
// becomes "*.[tT][xX][tT]". Digits, signs, wildcards and letters beyond ASCII stay as they are.
QString CaseFreePattern(const QString& pattern) {
  QString result;
  for (const QChar c : pattern) {
    if (c.unicode() < 128 && c.isLetter()) {
      result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace

// Builds Qt's filter text, in which the patterns stand in brackets with spaces between them. The
// description "Images" with "*.bmp; *.gif" gives "Images (*.[bB][mM][pP] *.[gG][iI][fF])". Empty
// parts between semicolons are dropped, and spaces around a pattern are trimmed.
QString QtNameFilter(const std::string& description, const std::string& patterns) {
  QStringList qt_patterns;
  for (const QString& pattern :
       QString::fromStdString(patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    qt_patterns << CaseFreePattern(pattern.trimmed());
  }
  return QString::fromStdString(description) + QStringLiteral(" (") +
         qt_patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

std::vector<std::string> RunOpenFileDialog(const OpenFileDialog& request,
                                           const DisplayScale& scale) {
  // Declared before the dialog, so the texts are in place when its widgets are made and are
  // removed only after it has been destroyed.
  const InstalledTexts texts;
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                     QString::fromStdString(request.initial_folder));
  dialog.setObjectName(QString::fromLatin1(kOpenFileDialogName));
  // The translator and the labels below act on Qt's own dialog, not on the system's. The filter
  // details are hidden because the case-free patterns are hard to read. A symbolic link is
  // returned under its own path, not its target's.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                    QFileDialog::DontResolveSymlinks);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Names alone: the details' sizes, kinds and dates come in the
  // system's language, which may not be Japanese.
  dialog.setViewMode(QFileDialog::List);
  // Without OFN_FILEMUSTEXIST the user may type the name of a file that does not exist, and then
  // only one: OFN_ALLOWMULTISELECT counts only together with it.
  if ((request.flags & OFN_FILEMUSTEXIST) == 0) {
    dialog.setFileMode(QFileDialog::AnyFile);
  } else if ((request.flags & OFN_ALLOWMULTISELECT) != 0) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("ファイルの場所:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名(&N):"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("開く(&O)"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
  QStringList filters;
  for (const auto& [description, patterns] : request.filters) {
    filters << QtNameFilter(description, patterns);
  }
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // filter_index counts from 1. With three filters, 2 selects the second, while 0 or 4 is out of
    // range and falls back to the first.
    const int index = request.filter_index - 1;
    dialog.selectNameFilter(filters.at(index >= 0 && index < filters.size() ? index : 0));
  }
  // The request's place is in twips: at 15 twips per pixel, 1500 becomes 100 pixels.
  dialog.move(scale.PixelsX(request.left), scale.PixelsY(request.top));
  // exec() runs its own event loop, so other events of the program are handled before it returns.
  if (dialog.exec() != QDialog::Accepted) return {};
  std::vector<std::string> paths;
  for (const QString& path : dialog.selectedFiles()) paths.push_back(path.toStdString());
  return paths;
}

}  // namespace poko::qt
