/*
 * Builds the ISDOC XML of one invoice from the database and can write it to a file. xml() reads
 * the document's header row, with its supplier, customer, invoice text and order, and checks that
 * the document is a live invoice. It then appends the header elements and both parties, and
 * nactiRadky loads the priced lines. zapsatRadky writes those lines, and zapsatDane groups them by
 * rate and returns the totals that zapsatCelkem and the payment use. Elements are appended in the
 * order the schema lists them, so reordering the calls reorders the output. The header query stays
 * open until the last bank field has been read.
 */
#include "documents/IsdocExport.h"

#include "documents/ExportError.h"
#include "documents/ExportFile.h"

#include "common/Money.h"
#include "db/Query.h"

#include <QDate>
#include <QUuid>

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace documents {

namespace {

using common::Money;

// Re-exporting an invoice gives it the same UUID again, so that accounting
// software that keys on it does not book the invoice twice.
const QUuid kUuidNamespace(QStringLiteral("{5c1f0e52-8d7a-4b36-9a51-2f3e7c6d9b14}"));

// One priced line of the invoice. For a supplier who is no VAT payer, sazba and dph stay zero and
// zaklad equals celkem.
struct Radek
{
    QDate datum;
    QString popis;
    QString regZnacka;
    QString vin;
    int sazba = 0;
    Money zaklad;
    Money dph;
    Money celkem;
};

// Running sums of base, VAT and total; pridat adds the three amounts of one line.
struct Soucty
{
    Money zaklad;
    Money dph;
    Money celkem;

    void pridat(const Radek& r)
    {
        zaklad += r.zaklad;
        dph += r.dph;
        celkem += r.celkem;
    }
};

// Collects pugixml's output in memory; save may call write several times, and each chunk is
// appended.
class Writer : public pugi::xml_writer
{
public:
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    QByteArray bytes;
};

// Control characters other than tab and line breaks have no place in XML 1.0.
QByteArray xmlText(const QString& text)
{
    // A bell character (U+0007) is dropped, while "Č" or a line break is kept; the result is
    // UTF-8, the encoding the document is saved in.
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            clean.append(c);
    }
    return clean.toUtf8();
}

pugi::xml_node prvek(pugi::xml_node parent, const char* name)
{
    return parent.append_child(name);
}

// Appends a child element whose text is the cleaned text; an empty text gives an empty element,
// which is still written.
pugi::xml_node prvek(pugi::xml_node parent, const char* name, const QString& text)
{
    pugi::xml_node node = parent.append_child(name);
    node.text().set(xmlText(text).constData());
    return node;
}

// The schema's decimals take a point.
QString castka(Money m)
{
    // Every comma in Money's text becomes a point, so a text such as 12,50 becomes 12.50.
    return m.toText().replace(u',', u'.');
}

QString datum(const QDate& d)
{
    // yyyy-MM-dd; an invalid date gives an empty text and so an empty element.
    return d.toString(Qt::ISODate);
}

// One party of the invoice; an empty dic, rejstrik, telefon or email leaves out its element or
// block.
struct Strana
{
    QString ico;
    QString nazev;
    QString adresa;
    QString obec;
    QString psc;
    QString dic; // empty: no tax scheme
    QString rejstrik;
    QString telefon;
    QString email;
};

// ID, name, address and country are always written, even when empty, and the country is always CZ.
// Tax scheme, register and contact appear only when they have data.
void zapsatStranu(pugi::xml_node parent, const char* name, const Strana& s)
{
    pugi::xml_node party = prvek(prvek(parent, name), "Party");
    prvek(prvek(party, "PartyIdentification"), "ID", s.ico);
    prvek(prvek(party, "PartyName"), "Name", s.nazev);
    pugi::xml_node adresa = prvek(party, "PostalAddress");
    // "Polní 12a" gives StreetName "Polní" and BuildingNumber "12a"; an address without a trailing
    // number leaves BuildingNumber empty.
    const auto [ulice, cislo] = IsdocExport::streetAndNumber(s.adresa);
    prvek(adresa, "StreetName", ulice);
    prvek(adresa, "BuildingNumber", cislo);
    prvek(adresa, "CityName", s.obec);
    prvek(adresa, "PostalZone", s.psc);
    pugi::xml_node zeme = prvek(adresa, "Country");
    prvek(zeme, "IdentificationCode", QStringLiteral("CZ"));
    prvek(zeme, "Name", QStringLiteral("Česká republika"));
    if (!s.dic.isEmpty()) {
        pugi::xml_node dan = prvek(party, "PartyTaxScheme");
        prvek(dan, "CompanyID", s.dic);
        prvek(dan, "TaxScheme", QStringLiteral("VAT"));
    }
    if (!s.rejstrik.isEmpty())
        prvek(prvek(party, "RegisterIdentification"), "Preformatted", s.rejstrik);
    // Contact is written only when it has at least one child.
    if (!s.telefon.isEmpty() || !s.email.isEmpty()) {
        pugi::xml_node kontakt = prvek(party, "Contact");
        if (!s.telefon.isEmpty())
            prvek(kontakt, "Telephone", s.telefon);
        if (!s.email.isEmpty())
            prvek(kontakt, "ElectronicMail", s.email);
    }
}

QString text(const db::Query& q, const char* sloupec)
{
    return q.field(QLatin1String(sloupec)).asString().trimmed();
}

// For a non-payer the rate, base and VAT columns are not read: the rate and VAT stay zero and the
// base is the whole price.
std::vector<Radek> nactiRadky(db::Connection& connection, int documentId, bool platce)
{
    // The lines in their invoice order; text lines (faText > 0) carry no price.
    db::Query q(connection);
    // The inner join on the rate table leaves out a line without a matching rate. COALESCE counts
    // a NULL faText as a priced line. The id orders lines that share poradi.
    q.setSql(QStringLiteral("SELECT uu.datum, uu.cenaBezDPHFloat, uu.dphFloat, uu.cenaSDPHFloat, udph.sazba,"
                            " upu.popis, v.vin, v.registrationNumber"
                            " FROM UctenkyUkon uu JOIN UctenkySazbaDPH udph ON udph.id=uu.sazbaDPH"
                            " LEFT JOIN UctenkyPopisUkonu upu ON upu.id=uu.popisUkonu"
                            " LEFT JOIN Vehicle v ON v.id=uu.vehicle"
                            " WHERE uu.doklad=:id AND COALESCE(uu.faText, 0)=0 ORDER BY uu.poradi, uu.id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), documentId);
    std::vector<Radek> radky;
    for (q.open(); !q.eof(); q.next()) {
        Radek r;
        r.datum = q.field(QStringLiteral("datum")).asDate();
        r.popis = text(q, "popis");
        r.regZnacka = text(q, "registrationNumber");
        r.vin = text(q, "vin");
        r.celkem = q.field(QStringLiteral("cenaSDPHFloat")).asMoney();
        if (platce) {
            r.sazba = q.field(QStringLiteral("sazba")).asInt();
            r.zaklad = q.field(QStringLiteral("cenaBezDPHFloat")).asMoney();
            r.dph = q.field(QStringLiteral("dphFloat")).asMoney();
        } else {
            r.zaklad = r.celkem;
        }
        radky.push_back(std::move(r));
    }
    q.close();
    return radky;
}

// Lines are numbered from 1 in the order of radky. The quantity is always 1, so the unit price
// equals the line amount.
void zapsatRadky(pugi::xml_node invoice, const std::vector<Radek>& radky, bool platce)
{
    pugi::xml_node lines = prvek(invoice, "InvoiceLines");
    int cislo = 0;
    for (const Radek& r : radky) {
        pugi::xml_node line = prvek(lines, "InvoiceLine");
        prvek(line, "ID", QString::number(++cislo));
        prvek(line, "InvoicedQuantity", QStringLiteral("1")).append_attribute("unitCode") = "ks";
        prvek(line, "LineExtensionAmount", castka(r.zaklad));
        prvek(line, "LineExtensionAmountTaxInclusive", castka(r.celkem));
        prvek(line, "LineExtensionTaxAmount", castka(r.dph));
        prvek(line, "UnitPrice", castka(r.zaklad));
        prvek(line, "UnitPriceTaxInclusive", castka(r.celkem));
        pugi::xml_node kategorie = prvek(line, "ClassifiedTaxCategory");
        prvek(kategorie, "Percent", QString::number(r.sazba));
        // Prices are entered with VAT and split: the VAT is computed from the top.
        prvek(kategorie, "VATCalculationMethod", QStringLiteral("1"));
        prvek(kategorie, "VATApplicable", platce ? QStringLiteral("true") : QStringLiteral("false"));
        // The note joins what is known, for example "date, RZ: 1AB2345, VIN: ...", with the date
        // as d.M.yyyy without leading zeros; without any part no Note is written.
        QStringList poznamka;
        if (r.datum.isValid())
            poznamka << r.datum.toString(QStringLiteral("d.M.yyyy"));
        if (!r.regZnacka.isEmpty())
            poznamka << QStringLiteral("RZ: ") + r.regZnacka;
        if (!r.vin.isEmpty())
            poznamka << QStringLiteral("VIN: ") + r.vin;
        if (!poznamka.isEmpty())
            prvek(line, "Note", poznamka.join(QStringLiteral(", ")));
        prvek(prvek(line, "Item"), "Description", r.popis);
    }
}

// One subtotal per rate, by rate; returns the invoice's totals.
Soucty zapsatDane(pugi::xml_node invoice, const std::vector<Radek>& radky, bool platce)
{
    // std::map keeps the rates ascending, so the subtotals come out at 0, then 12, then 21,
    // whatever the order of the lines.
    std::map<int, Soucty> sazby;
    Soucty celkem;
    for (const Radek& r : radky) {
        sazby[r.sazba].pridat(r);
        celkem.pridat(r);
    }
    // The schema wants at least one subtotal, also for an invoice without priced lines.
    if (sazby.empty())
        sazby[0] = {};
    pugi::xml_node total = prvek(invoice, "TaxTotal");
    const QString nula = castka({});
    // With nothing already claimed, each Difference amount equals the full amount of its rate.
    for (const auto& [sazba, s] : sazby) {
        pugi::xml_node sub = prvek(total, "TaxSubTotal");
        prvek(sub, "TaxableAmount", castka(s.zaklad));
        prvek(sub, "TaxAmount", castka(s.dph));
        prvek(sub, "TaxInclusiveAmount", castka(s.celkem));
        prvek(sub, "AlreadyClaimedTaxableAmount", nula);
        prvek(sub, "AlreadyClaimedTaxAmount", nula);
        prvek(sub, "AlreadyClaimedTaxInclusiveAmount", nula);
        prvek(sub, "DifferenceTaxableAmount", castka(s.zaklad));
        prvek(sub, "DifferenceTaxAmount", castka(s.dph));
        prvek(sub, "DifferenceTaxInclusiveAmount", castka(s.celkem));
        pugi::xml_node kategorie = prvek(sub, "TaxCategory");
        prvek(kategorie, "Percent", QString::number(sazba));
        prvek(kategorie, "VATApplicable", platce ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // The invoice's whole VAT follows its subtotals inside TaxTotal.
    prvek(total, "TaxAmount", castka(celkem.dph));
    return celkem;
}

// With no deposits and nothing claimed, PayableAmount equals the tax-inclusive total.
void zapsatCelkem(pugi::xml_node invoice, const Soucty& celkem)
{
    const QString nula = castka({});
    pugi::xml_node total = prvek(invoice, "LegalMonetaryTotal");
    prvek(total, "TaxExclusiveAmount", castka(celkem.zaklad));
    prvek(total, "TaxInclusiveAmount", castka(celkem.celkem));
    prvek(total, "AlreadyClaimedTaxExclusiveAmount", nula);
    prvek(total, "AlreadyClaimedTaxInclusiveAmount", nula);
    prvek(total, "DifferenceTaxExclusiveAmount", castka(celkem.zaklad));
    prvek(total, "DifferenceTaxInclusiveAmount", castka(celkem.celkem));
    prvek(total, "PaidDepositsAmount", nula);
    prvek(total, "PayableAmount", castka(celkem.celkem));
}

} // namespace

IsdocExport::IsdocExport(db::Connection& connection)
    : m_connection(connection)
{
}

// Accepts a prefix of up to 6 digits or none, a number of 1 to 10 digits and a bank code of
// exactly 4 digits. Bank 1234, prefix 12 and number 345 give the BBAN 1234 000012 0000000345.
QString IsdocExport::iban(const QString& prefix, const QString& number, const QString& bankCode)
{
    const auto cislice = [](const QString& s, int delka) {
        return !s.isEmpty() && s.size() <= delka
            && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const QString p = prefix.trimmed();
    const QString c = number.trimmed();
    const QString b = bankCode.trimmed();
    // cislice allows up to four digits, and the size check narrows the bank code to exactly four.
    if ((!p.isEmpty() && !cislice(p, 6)) || !cislice(c, 10) || !cislice(b, 4) || b.size() != 4)
        return {};
    const QString bban = b + p.rightJustified(6, u'0') + c.rightJustified(10, u'0');
    // The prefix and the number each carry a weighted check: the sum is divisible by 11.
    static constexpr int kVahy[] = {10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    int predcisli = 0;
    int cislo = 0;
    // The first six weights apply to the padded prefix and the last ten to the padded number.
    // Number 19 is 0000000019: 1·2 + 9·1 = 11, which is divisible by 11. An empty prefix sums to 0
    // and passes.
    for (int i = 0; i < 16; ++i)
        (i < 6 ? predcisli : cislo) += kVahy[i] * (bban.at(4 + i).unicode() - u'0');
    if (predcisli % 11 != 0 || cislo % 11 != 0)
        return {};
    // The check digits: the BBAN followed by "CZ00" with letters as numbers (C 12, Z 35), mod 97.
    const QString zaklad = bban + QStringLiteral("123500");
    int zbytek = 0;
    for (const QChar ch : zaklad)
        zbytek = (zbytek * 10 + (ch.unicode() - u'0')) % 97;
    // The remainder lies between 0 and 96, so the check digits run from 02 (remainder 96) to 98
    // (remainder 0), always two digits.
    return QStringLiteral("CZ%1").arg(98 - zbytek, 2, 10, QLatin1Char('0')) + bban;
}

std::pair<QString, QString> IsdocExport::streetAndNumber(const QString& address)
{
    // simplified() strips leading and trailing blanks, so a space is never first or last, and the
    // character after the last space always exists.
    const QString a = address.simplified();
    const qsizetype mezera = a.lastIndexOf(u' ');
    if (mezera > 0 && a.at(mezera + 1).isDigit())
        return {a.left(mezera), a.mid(mezera + 1)};
    // A single word that starts with a digit, such as "12", is all building number.
    if (!a.isEmpty() && a.at(0).isDigit() && mezera < 0)
        return {QString(), a};
    return {a, QString()};
}

QByteArray IsdocExport::xml(int documentId)
{
    db::Query q(m_connection);
    // The LEFT JOINs let a document without a supplier, customer, text or order still load, with
    // those fields empty. The order is joined only for objednavka > 0.
    q.setSql(QStringLiteral(
        "SELECT u.doklad, u.datum, u.platba, u.fakturovano, u.viditelne, u.storno, u.faVystavena, u.faDatumPlneni,"
        " u.faSplatna, u.varSymbol, u.konstSymbol, u.formaUhrady, ut.popis AS textFaktury,"
        " uo.popis AS objednavka, ud.nazev, ud.adresa, ud.psc, ud.obec, ud.ico, ud.dic, ud.platceDPH, ud.telefon,"
        " ud.email, ud.ucetTextOR, ud.ucetUstav, ud.ucetPrefix, ud.ucetCislo, ud.ucetBanka,"
        " c.lastName AS oNazev, c.street AS oUlice, c.city AS oObec, c.postCode AS oPsc, c.ico AS oIco,"
        " c.dic AS oDic"
        " FROM UctenkyDoklad u LEFT JOIN UctenkyDodavatel ud ON ud.id=u.dodavatel"
        " LEFT JOIN Customer c ON c.id=u.customer LEFT JOIN UctenkyFaTexty ut ON ut.id=u.faText"
        " LEFT JOIN UctenkyObjednavky uo ON uo.id=u.objednavka AND u.objednavka>0"
        " WHERE u.id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), documentId);
    q.open();
    if (q.eof())
        throw ExportError(ExportError::Cause::NoSuchDocument,
                          QStringLiteral("Doklad (id %1) nebyl v databázi nalezen.").arg(documentId));
    const QString cislo = text(q, "doklad");
    // A document counts as an invoice only when platba, fakturovano and viditelne are all 1.
    const bool faktura = q.field(QStringLiteral("platba")).asInt() == 1
        && q.field(QStringLiteral("fakturovano")).asInt() == 1 && q.field(QStringLiteral("viditelne")).asInt() == 1;
    if (!faktura)
        throw ExportError(ExportError::Cause::NotAnInvoice,
                          QStringLiteral("Doklad %1 (id %2) není faktura.").arg(cislo).arg(documentId));
    // A cancelled invoice exported as a live one would be booked by the customer.
    if (q.field(QStringLiteral("storno")).asInt() != 0)
        throw ExportError(ExportError::Cause::NotAnInvoice, QStringLiteral("Faktura %1 je stornovaná.").arg(cislo));

    const bool platce = q.field(QStringLiteral("platceDPH")).asInt() == 1;
    // The supplier's ucetTextOR fills the register field, and the DIČ is kept only for a VAT
    // payer.
    Strana dodavatel{text(q, "ico"),        text(q, "nazev"),   text(q, "adresa"),
                     text(q, "obec"),       text(q, "psc"),     platce ? text(q, "dic") : QString(),
                     text(q, "ucetTextOR"), text(q, "telefon"), text(q, "email")};
    // The customer has no register, phone or e-mail.
    Strana odberatel{text(q, "oIco"),
                     text(q, "oNazev"),
                     text(q, "oUlice"),
                     text(q, "oObec"),
                     text(q, "oPsc"),
                     text(q, "oDic"),
                     {},
                     {},
                     {}};
    if (odberatel.nazev.isEmpty())
        odberatel.nazev = QStringLiteral("Neevidovaný odběratel");

    pugi::xml_document doc;
    pugi::xml_node deklarace = doc.append_child(pugi::node_declaration);
    deklarace.append_attribute("version") = "1.0";
    deklarace.append_attribute("encoding") = "UTF-8";
    pugi::xml_node invoice = doc.append_child("Invoice");
    invoice.append_attribute("xmlns") = kNamespace;
    invoice.append_attribute("version") = "6.0.2";

    prvek(invoice, "DocumentType", QStringLiteral("1"));
    prvek(invoice, "ID", cislo);
    // The key is IČO/number/id. The same three always give the same name-based UUID, while a
    // changed IČO or invoice number gives a new one.
    const QString klic = QStringLiteral("%1/%2/%3").arg(dodavatel.ico, cislo).arg(documentId);
    prvek(invoice, "UUID", QUuid::createUuidV5(kUuidNamespace, klic).toString(QUuid::WithoutBraces).toUpper());
    prvek(invoice, "IssuingSystem", QStringLiteral("Orvix-Účtenky"));
    // An invoice without an issue date of its own takes the date of the document.
    QDate vystavena = q.field(QStringLiteral("faVystavena")).asDate();
    if (!vystavena.isValid())
        vystavena = q.field(QStringLiteral("datum")).asDate();
    prvek(invoice, "IssueDate", datum(vystavena));
    const QDate plneni = q.field(QStringLiteral("faDatumPlneni")).asDate();
    // The taxable-supply date is written only for a payer with a valid date.
    if (platce && plneni.isValid())
        prvek(invoice, "TaxPointDate", datum(plneni));
    prvek(invoice, "VATApplicable", platce ? QStringLiteral("true") : QStringLiteral("false"));
    // Always written, empty.
    prvek(invoice, "ElectronicPossibilityAgreementReference", QString());
    if (const QString poznamka = text(q, "textFaktury"); !poznamka.isEmpty())
        prvek(invoice, "Note", poznamka);
    prvek(invoice, "LocalCurrencyCode", QStringLiteral("CZK"));
    prvek(invoice, "CurrRate", QStringLiteral("1"));
    prvek(invoice, "RefCurrRate", QStringLiteral("1"));
    zapsatStranu(invoice, "AccountingSupplierParty", dodavatel);
    zapsatStranu(invoice, "AccountingCustomerParty", odberatel);
    if (const QString objednavka = text(q, "objednavka"); !objednavka.isEmpty())
        prvek(prvek(prvek(invoice, "OrderReferences"), "OrderReference"), "SalesOrderID", objednavka);

    // The lines are read through a second query while the header query is still open.
    const std::vector<Radek> radky = nactiRadky(m_connection, documentId, platce);
    zapsatRadky(invoice, radky, platce);
    const Soucty celkem = zapsatDane(invoice, radky, platce);
    zapsatCelkem(invoice, celkem);

    pugi::xml_node payment = prvek(prvek(invoice, "PaymentMeans"), "Payment");
    prvek(payment, "PaidAmount", castka(celkem.celkem));
    // A nonzero formaUhrady gives code 10, and zero gives 42.
    const bool hotove = q.field(QStringLiteral("formaUhrady")).asInt() != 0;
    prvek(payment, "PaymentMeansCode", hotove ? QStringLiteral("10") : QStringLiteral("42"));
    const QString prefix = text(q, "ucetPrefix");
    const QString ucet = text(q, "ucetCislo");
    const QString banka = text(q, "ucetBanka");
    // Without an account there is nothing to pay to; the due date goes with it.
    if (!ucet.isEmpty()) {
        pugi::xml_node details = prvek(payment, "Details");
        const QDate splatnost = q.field(QStringLiteral("faSplatna")).asDate();
        // A missing due date falls back to the issue date.
        prvek(details, "PaymentDueDate", datum(splatnost.isValid() ? splatnost : vystavena));
        // With a prefix the account reads "12-345", and without one just the number.
        prvek(details, "ID", prefix.isEmpty() ? ucet : prefix + u'-' + ucet);
        prvek(details, "BankCode", banka);
        prvek(details, "Name", text(q, "ucetUstav"));
        // An invalid account gives an empty IBAN element.
        prvek(details, "IBAN", iban(prefix, ucet, banka));
        prvek(details, "BIC", QString());
        if (const QString vs = text(q, "varSymbol"); !vs.isEmpty())
            prvek(details, "VariableSymbol", vs);
        if (const QString ks = text(q, "konstSymbol"); !ks.isEmpty())
            prvek(details, "ConstantSymbol", ks);
    }
    q.close();

    Writer writer;
    // Indents each level by two spaces; Writer gathers the whole output in memory.
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.bytes;
}

void IsdocExport::write(int documentId, const QString& file)
{
    // The XML is built before the file is touched, so any error from xml() leaves the file alone.
    const QByteArray data = xml(documentId);
    ExportFile out(file);
    out.write(data);
    out.commit();
}

} // namespace documents
