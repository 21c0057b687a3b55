#pragma once

#include "app/CommandLine.h"

#include <QString>

namespace db {
class Firebird;
}
namespace settings {
class DataModul;
}

namespace app {

// The exports for the station accountant's scripts, without a window, a
// login or the single-instance lock: "--isdoc DOCUMENT_ID FILE" writes an
// invoice as ISDOC, "--csv FROM TO FILE" the register of the configured
// supplier for the period (all payment kinds, cancelled documents included)
// as CSV. The database is the configured one, as in the print-only mode.
class ExportBezOkna
{
public:
    static constexpr int kZapsano = 0;
    // The configuration or the database could not be used, or the database failed.
    static constexpr int kSelhalo = 1;
    // The arguments are wrong, name no invoice, or the file cannot be written.
    static constexpr int kChybnyPozadavek = 2;

    ExportBezOkna(settings::DataModul& dataModul, db::Firebird& firebird);

    // Returns the exit code; anything but kZapsano leaves one line in chyba.
    int spustit(const CommandLine& commandLine, QString& chyba);

private:
    bool pripojit(QString& chyba);
    int isdoc(const QStringList& parametry, QString& chyba);
    int csv(const QStringList& parametry, QString& chyba);

    settings::DataModul& m_dataModul;
    db::Firebird& m_firebird;
};

} // namespace app
