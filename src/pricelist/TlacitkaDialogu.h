#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace pricelist {

// The two buttons at the right of a dialog's bottom line; the first is the
// default button (Enter).
struct TlacitkaDialogu
{
    TlacitkaDialogu(QWidget* dialog, const QString& prvni, const QString& prvniJmeno, const QString& druhe,
                    const QString& druheJmeno);

    QHBoxLayout* radek;
    QPushButton* prvni;
    QPushButton* druhe;
};

} // namespace pricelist
