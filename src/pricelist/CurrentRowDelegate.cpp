/*
 * Recolours only selected cells. After the default style setup, each colour role the model returns
 * replaces the matching highlight colour, so unselected cells and models without these roles draw
 * as usual.
 */
#include "pricelist/CurrentRowDelegate.h"

namespace pricelist {

void CurrentRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected))
        return;
    const QVariant background = index.data(CurrentBackgroundRole);
    if (background.isValid())
        option->palette.setColor(QPalette::Highlight, background.value<QColor>());
    const QVariant foreground = index.data(CurrentForegroundRole);
    if (foreground.isValid())
        option->palette.setColor(QPalette::HighlightedText, foreground.value<QColor>());
}

} // namespace pricelist
