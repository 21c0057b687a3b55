/*
 * Restyles the selected items of a choice list after the default styling is applied.
 */
#include "documents/VyberRadkuDelegate.h"

namespace documents {

void VyberRadkuDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Unselected items keep the default look untouched.
    if (option->state & QStyle::State_Selected) {
        option->font.setBold(true);
        option->palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
    }
}

} // namespace documents
