/*
 * Shows a folder list box as rows with drawn folder icons, indented by level. The control holds
 * the entries and the selection; Sync rebuilds the rows only when the entries differ from the copy
 * in shown_, then marks the selected row. Clicks, double clicks and presses go back to the control
 * by row number, so the rows must stand in the order of the entries. A drag is armed here and run
 * later by the list.
 */
#include "platform/qt/dir_list_box_peer.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QStyledItemDelegate>
#include <algorithm>
#include <filesystem>

#include "platform/qt/drag_and_drop.h"
#include "platform/qt/mouse_events.h"

namespace poko::qt {

namespace {

constexpr int kIndent = 8;  // pixels per level
constexpr QSize kIconSize(16, 13);
// The item data that holds a row's level: ShowEntries writes it and the delegate reads it.
constexpr int kLevelRole = Qt::UserRole;

// A folder in the manner of the classic lists: a yellow body with a tab;
// open, its front flap tilts forward.
QIcon FolderIcon(bool open) {
  QImage image(kIconSize, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before the folder is drawn.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const QColor outline(0x80, 0x60, 0x00);
  painter.setPen(outline);
  painter.setBrush(QColor(0xE0, 0xC0, 0x40));
  painter.drawPolygon(QPolygon(
      {QPoint(1, 2), QPoint(6, 2), QPoint(7, 3), QPoint(14, 3), QPoint(14, 12), QPoint(1, 12)}));
  painter.setBrush(QColor(0xFF, 0xE8, 0x80));
  if (open) {
    painter.drawPolygon(QPolygon({QPoint(4, 6), QPoint(15, 6), QPoint(13, 12), QPoint(1, 12)}));
  } else {
    painter.drawRect(1, 5, 13, 7);
  }
  painter.end();
  return QIcon(QPixmap::fromImage(image));
}

// Moves each row's icon and text right by its level.
class IndentingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented = option;
    // Only the left edge moves, so the row still ends where it did; level 2 shifts it by 16
    // pixels.
    indented.rect.setLeft(option.rect.left() + Indent(index));
    QStyledItemDelegate::paint(painter, indented, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Wider by the same shift, so that a deep row's name is not measured too narrow.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(index), 0);
  }

 private:
  static int Indent(const QModelIndex& index) { return index.data(kLevelRole).toInt() * kIndent; }
};

// The last part of the path: "/usr/lib" gives "lib". The root has no last part and is shown as the
// path itself.
QString FolderName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  return QString::fromStdString(name.empty() ? path : name);
}

bool Same(const std::vector<FolderEntry>& a, const std::vector<FolderEntry>& b) {
  // Given both ends, std::equal also tells lists of different lengths apart.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const FolderEntry& x, const FolderEntry& y) {
                      return x.path == y.path && x.level == y.level && x.on_path == y.on_path;
                    });
}

}  // namespace

DirListBoxPeer::DirListBoxPeer(DirListBox& box, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(box, new PickList(parent), scale),
      box_(box),
      open_folder_(FolderIcon(true)),
      closed_folder_(FolderIcon(false)) {
  PickList& list = *widget();
  list.setIconSize(kIconSize);
  // The view does not own its delegate; the list as parent deletes it.
  list.setItemDelegate(new IndentingDelegate(&list));
  list.on_click = [&box](int row) { box.ClickEntry(row); };
  list.on_double_click = [&box](int row) { box.OpenEntry(row); };
  list.on_press = [this](const QMouseEvent& event) { FireMouseDown(box_, event, scale_); };
}

DirListBoxPeer::~DirListBoxPeer() {
  if (widget()) widget()->Detach();
}

void DirListBoxPeer::Drag() {
  PickList* list = widget();
  if (!list || box_.list_index() < 0) return;
  // The path is copied now, so the drag carries the folder selected at this moment even if the
  // selection changes before it starts. With no row selected nothing is armed.
  list->ArmDrag([list, &box = box_, path = box_.selected_path()] { RunDrag(*list, box, path); });
}

void DirListBoxPeer::Sync() {
  PickList* list = widget();
  if (!list) return;
  SyncPlace();
  SyncColors(box_, *list);
  list->setFont(scale_.ToQFont(box_.font()));
  // Rebuilding drops every row, so it is skipped while the entries are the same; the selection is
  // shown afterwards, once the rows exist.
  if (!Same(shown_, box_.entries())) ShowEntries();
  list->ShowSelected(box_.list_index());
}

void DirListBoxPeer::ShowEntries() {
  PickList& list = *widget();
  shown_ = box_.entries();
  list.clear();
  for (const FolderEntry& entry : shown_) {
    // Made with the list as parent, the row is appended to it and owned by it.
    auto* row = new QListWidgetItem(entry.on_path ? open_folder_ : closed_folder_,
                                    FolderName(entry.path), &list);
    row->setData(kLevelRole, entry.level);
  }
}

}  // namespace poko::qt
