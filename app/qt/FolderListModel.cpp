#include "app/qt/FolderListModel.h"

#include "app/qt/NameText.h"
#include "core/FolderList.h"
#include "window/Tips.h"
#include "window/WindowState.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <limits>

namespace tombreli {

FolderListModel::FolderListModel(const window::WindowState& state, window::Control list, QObject* parent)
    : QAbstractListModel(parent)
    , m_state(state)
    , m_list(list)
{
}

const FolderList& FolderListModel::folderList() const
{
    return m_state.list(m_list);
}

window::TipLines FolderListModel::tipOf(std::optional<std::size_t> row, bool cutOff) const
{
    return m_state.listTip(m_list, row, cutOff);
}

void FolderListModel::showNames()
{
    // The names have changed already, between two events: no view has read
    // them since, so the reset may be told after the fact.
    beginResetModel();
    endResetModel();
}

int FolderListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    // A list holds at most as many names as a view has rows.
    return static_cast<int>(std::min<std::size_t>(folderList().Count(), std::numeric_limits<int>::max()));
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    return nameText(folderList().Item(static_cast<std::size_t>(index.row())));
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
    // No row under the pointer: the folder the list holds, which nothing else on screen tells.
    std::optional<std::size_t> row;
    bool cutOff = false;
    if (index.isValid()) {
        row = static_cast<std::size_t>(index.row());
        const int textWidth =
            QFontMetrics(option.font).horizontalAdvance(index.data(Qt::DisplayRole).toString());
        cutOff = window::cutsOffInList(textWidth, view->viewport()->width());
    }
    const QString tip = plainToolTip(model->tipOf(row, cutOff));
    QToolTip::showText(event->globalPos(), tip, view->viewport(), index.isValid() ? option.rect : QRect());
    event->setAccepted(!tip.isEmpty());
    return true;
}

} // namespace tombreli
