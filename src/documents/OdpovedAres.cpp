/*
 * Turns a register answer into a SubjektAres. The JSON reader takes the seat fields and the VAT
 * state from a parsed object, and the XML reader scans the text line by line for known opening
 * markers. Both hand the collected seat to slozit, which builds the Customer's street, city,
 * postcode, DIC flag and count. The JSON path passes a count of 1 and fills dic; the XML path
 * reads the count from its marker and leaves dic as constructed.
 */
#include "documents/OdpovedAres.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace documents {

namespace {

// A JSON value as text; the register writes house numbers and postcodes as numbers.
QString text(const QJsonValue& hodnota)
{
    // The integer cast prints a number such as 11000 as "11000" rather than in a floating form,
    // and any fraction is dropped.
    if (hodnota.isDouble())
        return QString::number(static_cast<qint64>(hodnota.toDouble()));
    return hodnota.toString();
}

} // namespace

Customer OdpovedAres::slozit(const QString& nazev, const Sidlo& sidlo, const QString& priznakDic, int pocet)
{
    QString cislo = sidlo.cisloDomovni;
    // Example: house "1234" with orientation "3a" gives "1234/3a"; without an orientation number
    // it stays "1234".
    if (!sidlo.cisloOrientacni.isEmpty())
        cislo += u'/' + sidlo.cisloOrientacni;

    QString obec = sidlo.nazevObce;
    if (!sidlo.nazevCastiObce.isEmpty()) {
        // Example: municipality "Lhota" with part "Lhota 2" keeps "Lhota 2", and with part "Dvur"
        // gives "Lhota-Dvur". The check is case-sensitive.
        obec = sidlo.nazevCastiObce.contains(sidlo.nazevObce) ? sidlo.nazevCastiObce
                                                               : sidlo.nazevObce + u'-' + sidlo.nazevCastiObce;
    }

    Customer c;
    c.lastName = nazev;
    // Without a street, the city stands in for it, e.g. "Lhota 12". trimmed removes the trailing
    // space when the number is empty.
    c.street = ((sidlo.nazevUlice.isEmpty() ? obec : sidlo.nazevUlice) + u' ' + cislo).trimmed();
    c.city = obec;
    c.postCode = sidlo.psc;
    c.dic = priznakDic;
    c.active_ = pocet;
    return c;
}

std::optional<SubjektAres> OdpovedAres::zJson(const QByteArray& telo)
{
    QJsonParseError chyba;
    const QJsonDocument dokument = QJsonDocument::fromJson(telo, &chyba);
    // Broken JSON and a top-level array both give nothing. A missing "sidlo" yields an empty
    // object, so its fields come out empty.
    if (chyba.error != QJsonParseError::NoError || !dokument.isObject())
        return std::nullopt;
    const QJsonObject subjekt = dokument.object();
    const QJsonObject s = subjekt.value(QLatin1String("sidlo")).toObject();

    Sidlo sidlo;
    sidlo.nazevUlice = text(s.value(QLatin1String("nazevUlice")));
    sidlo.cisloDomovni = text(s.value(QLatin1String("cisloDomovni")));
    sidlo.cisloOrientacni = text(s.value(QLatin1String("cisloOrientacni")));
    // The letter joins only an existing orientation number, so "3" + "a" = "3a"; a letter on its
    // own is dropped.
    if (!sidlo.cisloOrientacni.isEmpty())
        sidlo.cisloOrientacni += text(s.value(QLatin1String("cisloOrientacniPismeno")));
    sidlo.nazevObce = text(s.value(QLatin1String("nazevObce")));
    sidlo.nazevCastiObce = text(s.value(QLatin1String("nazevCastiObce")));
    sidlo.psc = text(s.value(QLatin1String("psc")));

    const QString dph = subjekt.value(QLatin1String("seznamRegistraci")).toObject()
                            .value(QLatin1String("stavZdrojeDph")).toString();
    // Only the exact state "AKTIVNI" gives "A". A missing registration list or any other text
    // gives "N".
    const QString priznak = dph == QLatin1String("AKTIVNI") ? QStringLiteral("A") : QStringLiteral("N");

    SubjektAres vysledek;
    vysledek.zakaznik = slozit(text(subjekt.value(QLatin1String("obchodniJmeno"))), sidlo, priznak, 1);
    vysledek.dic = text(subjekt.value(QLatin1String("dic")));
    return vysledek;
}

SubjektAres OdpovedAres::zXml(const QByteArray& telo)
{
    enum Pole { Pocet, Firma, Priznaky, Ulice, Domovni, Orientacni, Obec, CastObce, Psc };
    struct Znacka
    {
        const char* otevreni;
        Pole pole;
    };
    static const Znacka znacky[] = {
        {"<are:Pocet_zaznamu>", Pocet},       {"<are:Obchodni_firma>", Firma},
        {"<are:Priznaky_subjektu>", Priznaky}, {"<dtt:Nazev_ulice>", Ulice},
        {"<dtt:Cislo_domovni>", Domovni},      {"<dtt:Cislo_orientacni>", Orientacni},
        {"<dtt:Nazev_obce>", Obec},            {"<dtt:Nazev_casti_obce>", CastObce},
        {"<dtt:PSC>", Psc},
    };

    int pocet = 0;
    QString firma;
    QString priznak;
    Sidlo sidlo;
    const QStringList radky = QString::fromUtf8(telo).split(u'\n');
    for (const QString& surovy : radky) {
        const QString radek = surovy.trimmed();
        // Markers are tried in table order, and the break after the switch stops at the first one
        // found, so a line fills at most one field. A later line with the same marker overwrites
        // the value.
        for (const Znacka& z : znacky) {
            const QLatin1String otevreni(z.otevreni);
            if (!radek.contains(otevreni))
                continue;
            // The marker stands first on its line; the value ends at the
            // first closing marker of its namespace (no marker: no value).
            const QString zbytek = radek.mid(otevreni.size());
            // Example: "<dtt:PSC>11000</dtt:PSC>" leaves "11000</dtt:PSC>" after the marker, and
            // the value is "11000".
            const qsizetype konec = zbytek.indexOf(otevreni.startsWith(QLatin1String("<are:"))
                                                       ? QLatin1String("</are:")
                                                       : QLatin1String("</dtt:"));
            const QString hodnota = konec < 0 ? QString() : zbytek.left(konec);
            switch (z.pole) {
            case Pocet: pocet = hodnota.toInt(); break;
            case Firma:
                firma = hodnota;
                // Only the first "amp;" is removed, so "A &amp; B" becomes "A & B".
                if (const qsizetype amp = firma.indexOf(QLatin1String("amp;")); amp >= 0)
                    firma.remove(amp, 4);
                break;
            // The flag is the character at index 5 of the flags string; a shorter string gives an
            // empty flag.
            case Priznaky: priznak = hodnota.size() >= 6 ? QString(hodnota.at(5)) : QString(); break;
            case Ulice: sidlo.nazevUlice = hodnota; break;
            case Domovni: sidlo.cisloDomovni = hodnota; break;
            case Orientacni: sidlo.cisloOrientacni = hodnota; break;
            case Obec: sidlo.nazevObce = hodnota; break;
            case CastObce: sidlo.nazevCastiObce = hodnota; break;
            case Psc: sidlo.psc = hodnota; break;
            }
            break;
        }
    }
    SubjektAres vysledek;
    // Fields whose markers never appear stay empty, and the count stays 0.
    vysledek.zakaznik = slozit(firma, sidlo, priznak, pocet);
    return vysledek;
}

} // namespace documents
