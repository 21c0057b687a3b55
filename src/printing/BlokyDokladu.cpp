/*
 * Keeps the supplier and customer address blocks of document headers in one place: the SQL column
 * lists select aliases that the kDodavatel and kOdberatel tables map onto header fields.
 * otevritHlavicku runs a header query the caller has set up, copies each aliased column into its
 * field cut to that field's width, and sets every field to empty when there is no row.
 */
#include "printing/BlokyDokladu.h"

#include "printing/DataRecord.h"

#include "db/Query.h"

namespace printing {

namespace {

// One header field: the field it fills, the column alias it reads and the most characters it
// keeps.
struct Pole
{
    const char* field;
    const char* column;
    int width;
};

// dodavatelRejstrik reads ucetTextOR, which dodavatelSloupce selects without an alias.
constexpr Pole kDodavatel[] = {
    {"dodavatelNazev", "dNazev", 60},  {"dodavatelAdresa", "dAdresa", 60},
    {"dodavatelObec", "dObec", 66},    {"dodavatelICO", "dICO", 13},
    {"dodavatelDIC", "dDIC", 35},      {"dodavatelRejstrik", "ucetTextOR", 60},
};

constexpr Pole kOdberatel[] = {
    {"odberatelNazev", "oNazev", 60}, {"odberatelAdresa", "oAdresa", 60}, {"odberatelObec", "oObec", 66},
    {"odberatelICO", "oICO", 13},     {"odberatelDIC", "oDIC", 17},
};

// N comes from the array type, so each table is walked whole without a separate count.
template <std::size_t N>
void vyplnit(DataRecord& hlavicka, const db::Query* radek, const Pole (&pole)[N])
{
    for (const Pole& p : pole) {
        // With no row the text is empty, so every field is still set.
        const QString text = radek ? radek->field(QLatin1String(p.column)).asString() : QString();
        // left() only shortens; a 70-character name fills dodavatelNazev with its first 60
        // characters.
        hlavicka.set(QLatin1String(p.field), text.left(p.width));
    }
}

} // namespace

QString dodavatelSloupce()
{
    return QStringLiteral(
        "ud.nazev AS dNazev, ud.adresa AS dAdresa, ud.psc || ' ' || ud.obec AS dObec,"
        " CASE WHEN (ud.ico IS NULL) OR (ud.ico='') THEN '' ELSE 'IČO: ' || ud.ico END AS dICO,"
        " ud.ucetTextOR,"
        " CASE WHEN ud.platceDPH=0 THEN ud.neplatceDPHText ELSE 'DIČ: ' || ud.dic END AS dDIC");
}

QString odberatelSloupce()
{
    return QStringLiteral(
        "c.lastName AS oNazev,"
        " CASE WHEN (c.lastName IS NULL) OR (c.lastName='') THEN 'Neevidovaný odběratel' ELSE c.street END"
        " AS oAdresa,"
        " c.postCode || ' ' || c.city AS oObec,"
        " CASE WHEN (c.ico IS NULL) OR (c.ico='') THEN '' ELSE 'IČO: ' || c.ico END AS oICO,"
        " CASE WHEN (c.dic IS NULL) OR (c.dic='') THEN '' ELSE 'DIČ: ' || c.dic END AS oDIC");
}

void vyplnitDodavatele(DataRecord& hlavicka, const db::Query* radek)
{
    vyplnit(hlavicka, radek, kDodavatel);
}

void vyplnitOdberatele(DataRecord& hlavicka, const db::Query* radek)
{
    vyplnit(hlavicka, radek, kOdberatel);
}

bool otevritHlavicku(db::Query& dotaz, int dokladId, DataRecord& hlavicka)
{
    // The caller's SQL must use :id and select both column lists; prepare runs before setParam.
    dotaz.prepare();
    dotaz.setParam(QStringLiteral("id"), dokladId);
    dotaz.open();
    const bool radek = !dotaz.eof();
    // Both blocks are filled even without a row, which leaves their fields empty.
    vyplnitDodavatele(hlavicka, radek ? &dotaz : nullptr);
    vyplnitOdberatele(hlavicka, radek ? &dotaz : nullptr);
    return radek;
}

} // namespace printing
