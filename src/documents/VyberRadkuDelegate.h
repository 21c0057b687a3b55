#pragma once

#include <QStyledItemDelegate>

namespace documents {

// Draws the current row of a choice list bold white on navy.
class VyberRadkuDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace documents
