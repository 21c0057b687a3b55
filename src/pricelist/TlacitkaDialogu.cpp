/*
 * Builds a dialog's closing button row, in which a stretch pushes both buttons to the right edge,
 * the first button answers Enter and the second never takes over the default.
 */
#include "pricelist/TlacitkaDialogu.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace pricelist {

TlacitkaDialogu::TlacitkaDialogu(QWidget* dialog, const QString& prvniText, const QString& prvniJmeno,
                                 const QString& druheText, const QString& druheJmeno)
    : radek(new QHBoxLayout)
    , prvni(new QPushButton(prvniText, dialog))
    , druhe(new QPushButton(druheText, dialog))
{
    prvni->setObjectName(prvniJmeno);
    prvni->setDefault(true);
    prvni->setAutoDefault(true);
    druhe->setObjectName(druheJmeno);
    // Without this, focusing the second button in a dialog would make Enter press it instead of
    // the first.
    druhe->setAutoDefault(false);
    radek->addStretch(1);
    radek->addWidget(prvni);
    radek->addWidget(druhe);
}

} // namespace pricelist
