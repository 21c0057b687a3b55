/*
 * Converts the stored payment kinds and payment forms of a document into their printed Czech
 * labels, and reads a stored payment-form number into its enum.
 */
#include "db/schema/UctenkyDoklad.h"

namespace db::schema {

QString UctenkyDoklad::platbaText(Platba platba)
{
    switch (platba) {
    case Platba::Hotove:
        return QStringLiteral("Hotově");
    case Platba::Faktura:
        return QStringLiteral("Faktura");
    case Platba::Kartou:
        return QStringLiteral("Kartou");
    }
    // Reached only by a Platba value outside the three enumerators, which then gives an empty
    // label.
    return {};
}

UctenkyDoklad::FormaUhrady UctenkyDoklad::formaUhradyZUlozene(int stored)
{
    // Only 0 gives a bank transfer; any other stored number, such as 1 or 5, gives cash.
    return stored == 0 ? FormaUhrady::BankovnimPrevodem : FormaUhrady::Hotove;
}

QString UctenkyDoklad::formaUhradyText(FormaUhrady forma)
{
    return forma == FormaUhrady::BankovnimPrevodem ? QStringLiteral("Bankovním převodem")
                                                   : QStringLiteral("Hotově");
}

} // namespace db::schema
