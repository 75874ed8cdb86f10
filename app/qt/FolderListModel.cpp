#include "app/qt/FolderListModel.h"

#include "app/qt/NameText.h"
#include "core/FolderList.h"
#include "window/Tips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <limits>

namespace tombreli {

FolderListModel::FolderListModel(FolderList& list, const PathSyntax& syntax, QObject* parent)
    : QAbstractListModel(parent)
    , m_list(list)
    , m_syntax(syntax)
{
    m_list.setItemsHandler([this](bool changing) { changing ? beginResetModel() : endResetModel(); });
}

int FolderListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    // A list holds at most as many names as a view has rows.
    return static_cast<int>(std::min<std::size_t>(m_list.Count(), std::numeric_limits<int>::max()));
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    return nameText(m_list.item(static_cast<std::size_t>(index.row())));
}

QSize FolderListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), m_itemHeight};
}

void FolderListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString text = item.text;
    // The style draws the selection and the focus frame; the name is drawn here, where the window wants it.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(option.rect.adjusted(window::ListTextIndent, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

bool FolderListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const auto* model = qobject_cast<const FolderListModel*>(view->model());
    if (model == nullptr) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const FolderList& list = model->folderList();
    window::TipLines lines;
    if (!index.isValid()) {
        // No row under the pointer: the folder the list holds, which nothing else on screen tells.
        lines = window::listAreaTip(model->syntax(), list.Directory(), list.Count());
    } else {
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool cutOff =
            QFontMetrics(option.font).horizontalAdvance(text) > option.rect.width() - window::ListTextIndent;
        lines = window::nameTipLines(list.item(static_cast<std::size_t>(index.row())), cutOff);
    }
    const QString tip = plainToolTip(lines);
    QToolTip::showText(event->globalPos(), tip, view->viewport(), index.isValid() ? option.rect : QRect());
    event->setAccepted(!tip.isEmpty());
    return true;
}

} // namespace tombreli
