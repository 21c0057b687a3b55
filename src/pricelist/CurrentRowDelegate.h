#pragma once

#include <QStyledItemDelegate>

namespace pricelist {

// Draws the current row of a grid in the colours its model gives for it
// (the roles below); a model without them keeps the style's colours.
class CurrentRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Role { CurrentBackgroundRole = Qt::UserRole + 100, CurrentForegroundRole };

    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace pricelist
