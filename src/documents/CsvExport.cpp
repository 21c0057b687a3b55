/*
 * Writes the issued-documents register to a CSV file. It runs the register query through
 * VydaneDoklady, reads the rows in blocks of kBlok, formats each row with radek, and sends each
 * block to ExportFile. After every block the progress callback is asked whether to go on. The file
 * is committed only after the last block, so a cancelled or failed export leaves no file behind.
 */
#include "documents/CsvExport.h"

#include "documents/ExportError.h"
#include "documents/ExportFile.h"
#include "documents/VydaneDoklady.h"

#include "common/Money.h"

#include <QStringList>

namespace documents {

namespace {

constexpr char kOddelovac = ';';
const QByteArray kKonecRadku = QByteArrayLiteral("\r\n");

QString datum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString();
}

// A spreadsheet runs a cell that starts with one of these as a formula; a
// customer's name must never do that on the accountant's machine.
QString text(const QString& t)
{
    // A text starting with =, +, -, @, a tab or a carriage return gets a leading apostrophe, so a
    // spreadsheet shows it as text.
    static const QString vzorce = QStringLiteral("=+-@\t\r");
    return !t.isEmpty() && vzorce.contains(t.at(0)) ? u'\'' + t : t;
}

// The grid shows "1210,00 Kč"; the spreadsheet wants the number alone.
QString castka(const QString& zobrazena)
{
    const auto m = common::Money::parse(zobrazena);
    // A shown amount that cannot be parsed is written trimmed, as it appears in the grid.
    return m ? m->toText() : zobrazena.trimmed();
}

QByteArray radekCsv(const QStringList& pole)
{
    QStringList upravena;
    upravena.reserve(pole.size());
    for (const QString& p : pole)
        upravena << CsvExport::pole(p);
    // Every field passes through pole before the fields are joined with ";", and each line ends
    // with CRLF.
    return upravena.join(QLatin1Char(kOddelovac)).toUtf8() + kKonecRadku;
}

} // namespace

CsvExport::CsvExport(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

QString CsvExport::pole(const QString& hodnota)
{
    if (!hodnota.contains(QLatin1Char(kOddelovac)) && !hodnota.contains(u'"') && !hodnota.contains(u'\n')
        && !hodnota.contains(u'\r'))
        return hodnota;
    QString s = hodnota;
    // Inner quotes are doubled and the whole field is quoted: a"b becomes "a""b".
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QByteArray CsvExport::hlavicka()
{
    return radekCsv(VydaneDoklady::nadpisy() + QStringList{QStringLiteral("Stornováno")});
}

QByteArray CsvExport::radek(const DokladRadek& r)
{
    return radekCsv({datum(r.datum), text(r.doklad), text(r.regZnacka), text(r.zakaznik), text(r.ico), text(r.city),
                     castka(r.celkem), text(r.operatorName), text(r.platba), datum(r.faVystavena),
                     datum(r.faDatumPlneni), datum(r.faSplatna), datum(r.faUhrazena),
                     r.storno ? QStringLiteral("ano") : QString()});
}

int CsvExport::write(const ZadaniSeznamu& zadani, const QString& file, const Progress& progress)
{
    VydaneDoklady seznam(m_firebird);
    seznam.hledat(zadani);
    ExportFile out(file);
    // The UTF-8 byte-order mark lets a spreadsheet recognise the encoding; the header line follows
    // it.
    out.write(QByteArrayLiteral("\xEF\xBB\xBF") + hlavicka());
    int hotovo = 0;
    while (seznam.dalsi()) {
        QByteArray blok;
        for (const DokladRadek& r : seznam.nacist(kBlok)) {
            blok += radek(r);
            ++hotovo;
        }
        out.write(blok);
        // The row total comes from the register's count of listed rows. A cancel closes the list
        // and throws before commit, so the file is not written.
        if (progress && !progress(hotovo, seznam.pocet())) {
            seznam.zavrit();
            throw ExportError(ExportError::Cause::Cancelled, QStringLiteral("Export byl přerušen."));
        }
    }
    seznam.zavrit();
    out.commit();
    return hotovo;
}

} // namespace documents
