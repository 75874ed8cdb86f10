#pragma once

#include "window/FormDesign.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

namespace tombreli {

class FolderList;
class PathSyntax;

// A folder list as a list view sees it: one row a name, shown as nameText
// shows it. The list
// tells the model before its names change and after, so that a text that
// moves the list nowhere keeps the view's selection.
class FolderListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // `syntax` is the one the list's folder is written in, for its tip.
    FolderListModel(FolderList& list, const PathSyntax& syntax, QObject* parent = nullptr);

    FolderList& folderList() const { return m_list; }
    const PathSyntax& syntax() const { return m_syntax; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    FolderList& m_list;
    const PathSyntax& m_syntax;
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
