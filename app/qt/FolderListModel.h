#pragma once

#include "window/FormDesign.h"
#include "window/Tips.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <cstddef>
#include <optional>

namespace tombreli {

class FolderList;

namespace window {
class WindowState;
}

// A folder list of the window's state as a list view sees it: one row a
// name, shown as nameText shows it. The window tells the model when the
// list's names were read again (showNames), and only then, so that a text
// that moves the list nowhere keeps the view's selection.
class FolderListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // `list` is FileListBox1 or FileListBox2.
    FolderListModel(const window::WindowState& state, window::Control list, QObject* parent = nullptr);

    const FolderList& folderList() const;
    // The tip of a row, or of the list where `row` is none (window/Tips.h).
    window::TipLines tipOf(std::optional<std::size_t> row, bool cutOff) const;
    // The list's names were read again: the view shows them anew.
    void showNames();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const window::WindowState& m_state;
    window::Control m_list;
};

// Draws a folder list's rows as the form has them (window::ListItemHeight,
// scaled with the window, and ListTextIndent), without an icon.
class FolderListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height) { m_itemHeight = height; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The tip of a row, or where there is no row, of the list (window/Tips.h).
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    int m_itemHeight = window::ListItemHeight;
};

} // namespace tombreli
