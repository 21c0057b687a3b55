/*
 * A table model of customer rows whose columns come from two parallel lists, headings and field
 * names, built with or without the e-mail column. text maps a column to a ZakaznikRadek member
 * through its field name.
 */
#include "documents/ZakazniciModel.h"

namespace documents {

namespace {

QStringList nadpisy(bool sEmailem)
{
    QStringList n{QStringLiteral("Název / Jméno"), QStringLiteral("Adresa"), QStringLiteral("Obec"), QStringLiteral("PSČ")};
    if (sEmailem)
        n << QStringLiteral("E-mail");
    return n << QStringLiteral("IČO");
}

// Must stay in step with nadpisy, because the same position is the same column: six columns with
// e-mail, five without, IČO last in both.
QStringList poleSloupcu(bool sEmailem)
{
    QStringList p{QStringLiteral("lastname"), QStringLiteral("street"), QStringLiteral("city"), QStringLiteral("postCode")};
    if (sEmailem)
        p << QStringLiteral("email");
    return p << QStringLiteral("ico");
}

} // namespace

ZakazniciModel::ZakazniciModel(SeznamZakazniku& seznam, bool sEmailem, QObject* parent)
    : StrankovanyModelRadku(seznam, nadpisy(sEmailem), poleSloupcu(sEmailem), parent)
{
}

QString ZakazniciModel::text(int row, int column) const
{
    const ZakaznikRadek& r = *radek(row);
    const QString p = pole(column);
    if (p == QLatin1String("lastname"))
        return r.lastName;
    if (p == QLatin1String("street"))
        return r.street;
    if (p == QLatin1String("city"))
        return r.city;
    if (p == QLatin1String("postCode"))
        return r.postCode;
    if (p == QLatin1String("email"))
        return r.email;
    // Any other field name ends here, which leaves ico.
    return r.ico;
}

} // namespace documents
