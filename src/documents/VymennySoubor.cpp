/*
 * Reads the exchange file the browser saves and turns its inspection page into VyctenaDataOrvix.
 * vycteniDatOrvix() loads the bytes under a size limit, textSouboru() decodes them and evens out
 * the line ends, and rozebrat() splits the text into the page address between <URL> and </URL> and
 * the page source after it, hands both to ISTPParser and copies each element found into its field.
 * datumRegistrace() separately turns a registration date text into a QDate.
 */
#include "documents/VymennySoubor.h"

#include "documents/ISTPParser.h"

#include "common/TextEncoding.h"

#include <QFile>
#include <QStringDecoder>

namespace documents {

namespace {

const QString kZacatekAdresy = QStringLiteral("<URL>");
const QString kKonecAdresy = QStringLiteral("</URL>");

// The elements of the inspection page, in the order they are registered.
struct Prvek
{
    // The field that receives the element's value; velkaPismena uppercases the value before it is
    // stored.
    QString VyctenaDataOrvix::*pole;
    const char* nazev;
    TypRetezce typ;
    bool velkaPismena;
};

// rozebrat() relies on this order: the position of each addFind is the index getFind is later
// asked for.
const Prvek kPrvky[] = {
    {&VyctenaDataOrvix::DruhProhlidky, "ctl00_ContextPlaceHld_LabelTIT", trText, false},
    {&VyctenaDataOrvix::Druh, "ctl00$ContextPlaceHld$txtType", trValue, false},
    {&VyctenaDataOrvix::Kategorie, "ctl00$ContextPlaceHld$txtCategory", trValue, false},
    {&VyctenaDataOrvix::Provedeni, "ctl00$ContextPlaceHld$txtDesign", trValue, false},
    {&VyctenaDataOrvix::TovarniZnacka, "ctl00$ContextPlaceHld$txtMark", trValue, false},
    {&VyctenaDataOrvix::ObchOznaceni, "ctl00$ContextPlaceHld$txtModel", trValue, false},
    {&VyctenaDataOrvix::VIN, "ctl00$ContextPlaceHld$txtVIN", trValue, true},
    {&VyctenaDataOrvix::TypMotoru, "ctl00$ContextPlaceHld$txtEngineType", trValue, false},
    {&VyctenaDataOrvix::DatumRegistrace, "ctl00$ContextPlaceHld$DateSplitVehicleRegistrationDate$TextBoxDate",
     trValue, false},
    {&VyctenaDataOrvix::RegZnacka, "ctl00$ContextPlaceHld$txtRegNo", trValue, true},
    {&VyctenaDataOrvix::CisloTP, "ctl00$ContextPlaceHld$txtRegCertNo", trValue, true},
    {&VyctenaDataOrvix::Protokol, "ctl00$ContextPlaceHld$protocolNumber", trValue, true},
};

QString decode(QStringDecoder decoder, QByteArrayView bytes)
{
    return decoder.decode(bytes);
}

// Lines split at CR LF, LF or CR and joined with CR LF, as a text read line
// by line and written back has them.
QString crlfLines(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 40);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\r\n");
            // A CR followed by LF is one line end; a lone CR or LF is one each. Example: "a\rb\nc"
            // becomes "a\r\nb\r\nc\r\n".
            i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
            continue;
        }
        out += c;
        ++i;
    }
    // The last line always ends with CR LF; an empty text stays empty.
    if (!out.isEmpty() && !out.endsWith(QStringLiteral("\r\n")))
        out += QStringLiteral("\r\n");
    return out;
}

bool digitsOnly(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    // An empty part does not count as digits.
    return !text.isEmpty();
}

} // namespace

QString VymennySoubor::textSouboru(const QByteArray& bytes)
{
    QString text;
    // A byte order mark selects UTF-8, UTF-16LE or UTF-16BE and is dropped before decoding; bytes
    // without one are read as Windows-1250.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = decode(QStringDecoder(QStringConverter::Utf8), QByteArrayView(bytes).sliced(3));
    else if (bytes.startsWith("\xFF\xFE"))
        text = decode(QStringDecoder(QStringConverter::Utf16LE), QByteArrayView(bytes).sliced(2));
    else if (bytes.startsWith("\xFE\xFF"))
        text = decode(QStringDecoder(QStringConverter::Utf16BE), QByteArrayView(bytes).sliced(2));
    else
        text = common::fromWin1250(bytes);
    return crlfLines(text);
}

QString VymennySoubor::adresa(const QString& text)
{
    const qsizetype konec = text.indexOf(kKonecAdresy);
    const qsizetype zacatek = text.indexOf(kZacatekAdresy);
    // The first of each tag is used; a missing tag, or a start tag after the end tag, gives no
    // address. Example: "<URL>x</URL>" has zacatek 0 and konec 6, so mid(5, 1) gives "x".
    if (konec < 0 || zacatek < 0 || zacatek + kZacatekAdresy.size() > konec)
        return {};
    return text.mid(zacatek + kZacatekAdresy.size(), konec - zacatek - kZacatekAdresy.size());
}

QString VymennySoubor::zdroj(const QString& text)
{
    const qsizetype konec = text.indexOf(kKonecAdresy);
    // Without </URL> the whole text is taken as the page.
    return konec < 0 ? text : text.mid(konec + kKonecAdresy.size());
}

VyctenaDataOrvix VymennySoubor::rozebrat(const QString& text)
{
    const QString url = adresa(text);
    ISTPParser parser(zdroj(text));
    const int urlIndex = parser.addURL(url);
    for (const Prvek& prvek : kPrvky)
        parser.addFind(urlIndex, QString::fromUtf8(prvek.nazev), prvek.typ);
    parser.execute(url);

    VyctenaDataOrvix data;
    int index = 0;
    for (const Prvek& prvek : kPrvky) {
        const QString nalezeno = parser.getFind(urlIndex, index++);
        data.*prvek.pole = prvek.velkaPismena ? nalezeno.toUpper() : nalezeno;
    }
    return data;
}

bool VymennySoubor::vycteniDatOrvix(const QString& path, VyctenaDataOrvix& AVyctenaData)
{
    QFile soubor(path);
    if (!soubor.open(QIODevice::ReadOnly))
        return false;
    // The size is checked before reading and the read asks for one byte beyond the limit, so a
    // file that grew after the check is refused as well.
    if (soubor.size() > kNejvetsiVelikost)
        return false;
    const QByteArray bytes = soubor.read(kNejvetsiVelikost + 1);
    if (soubor.error() != QFileDevice::NoError || bytes.size() > kNejvetsiVelikost)
        return false;
    AVyctenaData = rozebrat(textSouboru(bytes));
    return true;
}

QDate VymennySoubor::datumRegistrace(const QString& text)
{
    const QString t = text.trimmed();
    QDate datum;
    if (!t.contains(u'.')) {
        if (t.size() == 8 && digitsOnly(t))
            datum = QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    } else {
        const QStringList casti = t.split(u'.');
        if (casti.size() == 3 && digitsOnly(casti[0]) && digitsOnly(casti[1]) && digitsOnly(casti[2])
            && casti[0].size() <= 2 && casti[1].size() <= 2 && casti[2].size() == 4)
            datum = QDate(casti[2].toInt(), casti[1].toInt(), casti[0].toInt());
    }
    // Accepted are eight digits as year, month and day, or day.month.year with a one- or two-digit
    // day and month and a four-digit year; any other text, or a day the month does not have, gives
    // kNeznameDatum.
    return datum.isValid() ? datum : kNeznameDatum;
}

} // namespace documents
