#pragma once

#include "statistics/UzaverkaFiltr.h"

#include "common/Money.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
class Query;
} // namespace db
namespace settings {
struct Uzivatel;
}

namespace statistics {

// An entry of a choice list: the id and the text shown.
struct PolozkaVyberu
{
    int id = -1;
    QString text;
};

// A row of the detailed list: one operation at one unit price for one
// vehicle category, payment kind, invoicing state and VAT rate.
struct RadekUzaverky
{
    int popisId = 0;
    int pocet = 0;
    QString popis;
    QString kategorie;
    std::optional<int> platba; // absent while cash and card are merged
    bool fakturovano = false;
    int platbaIdx = 0;   // 1 for account documents
    QString platbaPopis; // empty in the report's rows
    QString cena;        // made by the database: "1234.50 Kč"
    QString celkem;
    common::Money cenaFloat;
    common::Money celkemFloat;
    int sazbaDPH = 0;
};

// A row of the VAT breakdown: typ 0 group row, 1 subtotal, 2 grand total.
struct RadekRozpisu
{
    int typ = 0;
    QString druhPlatby;
    QString sazba;
    QString zaklad; // made by the database; empty for a sum of no rows
    QString dph;
    QString celkem;
};

// A day of the daily overview: the base of each payment kind, the VAT and the total.
struct DenPrehledu
{
    QString datum;
    common::Money hotovost;
    common::Money karta;
    common::Money faktura;
    common::Money podklad;
    common::Money dph;
    common::Money celkem;

    // An amount as the daily view shows it: "1234,50 Kč".
    static QString text(common::Money castka);
};

struct DenniPrehled
{
    std::vector<DenPrehledu> dny;
    DenPrehledu soucty; // datum "CELKEM"
};

// The VAT breakdown and the daily overview, made together.
struct SouctyUzaverky
{
    std::vector<RadekRozpisu> rozpis;
    DenniPrehled prehled;
};

// The queries of the revenue closing: the choice lists, the detailed list,
// the VAT breakdown and the daily overview of one supplier, and the
// operation rows of the closing report. Every query reads the documents not
// cancelled whose items are dated in the period.
//
// Amount texts made by the database are cast to NUMERIC(18,2): a month of a
// large station passes 99 999 999.99, which NUMERIC(10,2) cannot hold.
class UzaverkaTrzeb
{
public:
    static inline const QString kSouhrnHotove = QStringLiteral("Hotově včetně platby kartou");
    static inline const QString kSouhrnFakturace = QStringLiteral("Fakturace včetně nevystavených faktur");
    static inline const QString kCelkemTrzby = QStringLiteral("Celkem tržby");
    static inline const QString kCelkem = QStringLiteral("CELKEM");

    explicit UzaverkaTrzeb(db::Connection& connection);

    // The rows of a prepared query with the columns id and a text column,
    // after the given first entry.
    static std::vector<PolozkaVyberu> vyber(db::Query& q, const QString& sloupec, std::vector<PolozkaVyberu> seznam);

    // "-- všechny kategorie služeb --" (-1), then the valid categories by description.
    std::vector<PolozkaVyberu> kategorie();
    // With the right to choose: "-- všichni uživatelé --" (-1) and every user
    // linked to the supplier; without it the logged-in user only, also when
    // that user is not linked to the supplier.
    std::vector<PolozkaVyberu> operatori(int dodavatel, const settings::Uzivatel& uzivatel);

    // The detailed list in the window's order (an empty sort: the default order).
    std::vector<RadekUzaverky> podrobnySeznam(const UzaverkaFiltr& filtr, int dodavatel, const QString& triditDle,
                                              const QString& smer);
    // The operation rows of the closing report, ordered by the record's sort.
    // A stored "PLATBAPOPIS" is first replaced in the record by the column
    // the report groups by, with the direction reversed.
    std::vector<RadekUzaverky> radkySestavy(UzaverkaFiltr& filtr, int dodavatel);
    // Group rows (payment kind, invoicing state and rate, the rates by their
    // number), the subtotals that the ticked boxes ask for, and "Celkem tržby".
    std::vector<RadekRozpisu> rozpisDph(const UzaverkaFiltr& filtr, int dodavatel);
    // One row per document date with the column totals.
    DenniPrehled denniPrehled(const UzaverkaFiltr& filtr, int dodavatel);
    // Both of the above from one pass over the period's items.
    SouctyUzaverky soucty(const UzaverkaFiltr& filtr, int dodavatel);

    // The ORDER BY clause of the detailed list. Only the window's column names
    // are taken; a sort by the payment kind chosen before cash and card were
    // merged names a column the merged list no longer groups by, so it gives
    // the default order, as does anything unknown.
    static QString razeni(const QString& triditDle, const QString& smer, bool hotKarta, bool sestava);
    // False when razeni() would not use the sort (the window then drops it).
    static bool platneRazeni(const QString& triditDle, bool hotKarta);

private:
    std::vector<RadekUzaverky> detail(const UzaverkaFiltr& filtr, int dodavatel, const QString& orderBy,
                                      bool sPopisemPlatby);
    void nastavitFiltr(db::Query& q, const UzaverkaFiltr& filtr, int dodavatel);

    db::Connection& m_connection;
};

} // namespace statistics
