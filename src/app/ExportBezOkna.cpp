/*
 * Runs the window-less exports. spustit picks ISDOC or CSV from the parsed command line, and each
 * export checks its arguments before pripojit loads the configuration and opens the database. The
 * export classes then write the file. Export and database exceptions become exit codes with their
 * message in chyba, and the database is closed before spustit returns.
 */
#include "app/ExportBezOkna.h"

#include "app/NastaveniPripojeni.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "documents/CsvExport.h"
#include "documents/ExportError.h"
#include "documents/IsdocExport.h"
#include "documents/ZadaniSeznamu.h"
#include "settings/DataModul.h"

#include <QDate>

#include <optional>

namespace app {

namespace {

// Accepts a one- or two-digit day and month and a four-digit year.
const QString kFormatData = QStringLiteral("d.M.yyyy");

std::optional<QDate> datum(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), kFormatData);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

ExportBezOkna::ExportBezOkna(settings::DataModul& dataModul, db::Firebird& firebird)
    : m_dataModul(dataModul)
    , m_firebird(firebird)
{
}

int ExportBezOkna::spustit(const CommandLine& commandLine, QString& chyba)
{
    int kod = kSelhalo;
    try {
        // Any value other than Isdoc runs csv.
        kod = commandLine.exportBezOkna == CommandLine::Export::Isdoc ? isdoc(commandLine.parametryExportu, chyba)
                                                                      : csv(commandLine.parametryExportu, chyba);
    } catch (const documents::ExportError& e) {
        chyba = e.message();
        kod = kChybnyPozadavek;
    } catch (const db::Error& e) {
        chyba = e.message();
        kod = kSelhalo;
    }
    try {
        // Runs after success or failure, including when pripojit never opened the database.
        // Exceptions from closing are swallowed so the export's exit code stands.
        m_firebird.closeDatabase(0);
    } catch (...) {
        // The file is written or not by now; closing changes nothing of that.
    }
    // One line: a server's message may span several.
    chyba = chyba.simplified();
    return kod;
}

bool ExportBezOkna::pripojit(QString& chyba)
{
    if (!m_dataModul.nacist()) {
        const QString duvod = m_dataModul.chybaNacteni();
        // An empty reason from DataModul is replaced by a fixed message, so chyba is never left
        // empty.
        chyba = duvod.isEmpty() ? QStringLiteral("Nebyl nalezen konfigurační soubor.") : duvod;
        return false;
    }
    const settings::Nastaveni& n = m_dataModul.nastaveni();
    nastavitPripojeni(m_firebird, n);
    if (m_firebird.openDatabase(n.Databaze.Host, cestaDatabaze(n)) != db::Firebird::NoErrors) {
        chyba = QStringLiteral("Připojení k databázi se nezdařilo: ") + m_firebird.connectFailure(0).text();
        // A failed connection is also written to the log, unlike the other errors.
        m_dataModul.zapisLog(QString(), chyba, true);
        return false;
    }
    return true;
}

int ExportBezOkna::isdoc(const QStringList& parametry, QString& chyba)
{
    // Argument errors return code 2 before the database is touched.
    if (parametry.size() != 2) {
        chyba = QStringLiteral("Použití: orvix-uctenky --isdoc ID_DOKLADU SOUBOR");
        return kChybnyPozadavek;
    }
    const std::optional<int> id = dokladIdZTextu(parametry[0]);
    if (!id) {
        chyba = QStringLiteral("\"%1\" není číslo dokladu.").arg(parametry[0]);
        return kChybnyPozadavek;
    }
    if (!pripojit(chyba))
        return kSelhalo;
    // Write failures arrive as exceptions, which spustit turns into exit codes.
    documents::IsdocExport(m_firebird.connection()).write(*id, parametry[1]);
    return kZapsano;
}

int ExportBezOkna::csv(const QStringList& parametry, QString& chyba)
{
    if (parametry.size() != 3) {
        chyba = QStringLiteral("Použití: orvix-uctenky --csv OD DO SOUBOR (data ve tvaru d.M.rrrr)");
        return kChybnyPozadavek;
    }
    documents::ZadaniSeznamu zadani;
    // Index 0 fills od and index 1 fills do_; the first bad date stops with code 2.
    for (int i = 0; i < 2; ++i) {
        const std::optional<QDate> d = datum(parametry[i]);
        if (!d) {
            chyba = QStringLiteral("\"%1\" není datum ve tvaru d.M.rrrr.").arg(parametry[i]);
            return kChybnyPozadavek;
        }
        (i == 0 ? zadani.od : zadani.do_) = *d;
    }
    // Equal dates pass, giving a one-day period.
    if (zadani.od > zadani.do_) {
        chyba = QStringLiteral("Datum od (%1) je pozdější než datum do (%2).").arg(parametry[0], parametry[1]);
        return kChybnyPozadavek;
    }
    if (!pripojit(chyba))
        return kSelhalo;
    // The supplier comes from the configuration that pripojit has just loaded, so it is read only
    // after connecting.
    zadani.dodavatel = m_dataModul.nastaveni().Dodavatel;
    documents::CsvExport(m_firebird).write(zadani, parametry[2]);
    return kZapsano;
}

} // namespace app
