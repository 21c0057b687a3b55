/*
 * Lets a model recolour its selected rows: once the base option is built, each of the two roles
 * can replace one of the palette's highlight colours, independently of the other.
 */
#include "pricelist/VybranyRadekDelegate.h"

namespace pricelist {

void VybranyRadekDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Unselected rows keep exactly what the base initStyleOption set.
    if (!(option->state & QStyle::State_Selected))
        return;
    const QVariant pozadi = index.data(PozadiVybraneho);
    // An invalid variant, meaning the model gives no such role, leaves the style's own colour.
    if (pozadi.isValid())
        option->palette.setColor(QPalette::Highlight, pozadi.value<QColor>());
    const QVariant pismo = index.data(PismoVybraneho);
    if (pismo.isValid())
        option->palette.setColor(QPalette::HighlightedText, pismo.value<QColor>());
}

} // namespace pricelist
