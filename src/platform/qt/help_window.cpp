/*
 * Shows one help file as a text page beside a tree of its headings. Show loads a path only when it
 * differs from the last one, then rebuilds the tree from the loaded document. Each tree item
 * carries its heading's anchor as data, and choosing the item scrolls the page to that anchor.
 */
#include "platform/qt/help_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

namespace poko::qt {

namespace {

// The first anchor in a block of the document; "" for none.
QString AnchorIn(const QTextBlock& block) {
  for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
    const QStringList names = fragment.fragment().charFormat().anchorNames();
    if (!names.isEmpty()) return names.front();
  }
  return {};
}

}  // namespace

HelpWindow::HelpWindow() : contents_(new QTreeWidget), page_(new QTextBrowser) {
  setWindowTitle(QStringLiteral("ぽこぽこ95 ヘルプ"));
  contents_->setObjectName(QStringLiteral("contents"));
  contents_->setHeaderHidden(true);
  page_->setObjectName(QStringLiteral("page"));
  // Only links within the file are followed: anything else would be read as
  // a document of its own.
  page_->setOpenLinks(false);
  connect(page_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
      page_->scrollToAnchor(link.fragment());
    }
  });
  auto go_to = [this](const QTreeWidgetItem* item) {
    // The item is null when nothing is current, as after the tree is cleared.
    if (item != nullptr) page_->scrollToAnchor(item->data(0, Qt::UserRole).toString());
  };
  connect(contents_, &QTreeWidget::currentItemChanged, this, go_to);
  // Clicking the item that is already current emits no currentItemChanged, so this second signal
  // lets the user return to a heading after scrolling away.
  connect(contents_, &QTreeWidget::itemClicked, this, go_to);

  auto* splitter = new QSplitter(this);
  // Both widgets were made without a parent; the splitter takes ownership of them here and itself
  // belongs to the window.
  splitter->addWidget(contents_);
  splitter->addWidget(page_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({200, 560});
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);
  resize(760, 560);
}

void HelpWindow::Show(const QString& path) {
  if (path != path_) {
    path_ = path;
    if (QFileInfo::exists(path)) {
      page_->setSource(QUrl::fromLocalFile(path));
    } else {
      page_->setPlainText(QStringLiteral("ヘルプファイルが見つかりません: ") + path);
    }
    ListContents();
  }
  // A modal dialog blocks every other window but those transient for it.
  winId();
  QWidget* modal = QApplication::activeModalWidget();
  // The native window forced into being above gives windowHandle something to return even before
  // the first show. With no modal dialog the earlier transient parent is cleared.
  windowHandle()->setTransientParent(modal != nullptr && modal != this ? modal->windowHandle()
                                                                       : nullptr);
  show();
  raise();
  activateWindow();
}

void HelpWindow::ListContents() {
  contents_->clear();
  QTreeWidgetItem* chapter = nullptr;
  for (QTextBlock block = page_->document()->begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    const QString anchor = AnchorIn(block);
    if (level < 1 || level > 2 || anchor.isEmpty()) continue;
    // A second-level heading before any first-level one becomes a top item: levels 2, 1, 2 give
    // two top items, the last with one child.
    auto* item = level == 2 && chapter != nullptr ? new QTreeWidgetItem(chapter)
                                                  : new QTreeWidgetItem(contents_);
    if (level == 1) chapter = item;
    item->setText(0, block.text().trimmed());
    item->setData(0, Qt::UserRole, anchor);
  }
  contents_->expandAll();
}

}  // namespace poko::qt
