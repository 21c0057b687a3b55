#pragma once

#include <QStyledItemDelegate>

namespace pricelist {

// Draws the current row of a grid in the colours its model gives for it
// (the roles below); a model without them keeps the style's colours.
class VybranyRadekDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Role { PozadiVybraneho = Qt::UserRole + 100, PismoVybraneho };

    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace pricelist
