#pragma once

#include "documents/DokladRadek.h"
#include "documents/ZadaniSeznamu.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace db {
class Firebird;
}

namespace documents {

// The issued-documents register as a CSV file for a spreadsheet: the rows of
// the register's own query (period, display filter, search and order), UTF-8
// with a byte-order mark, a header line, ";" between the fields, amounts with
// a decimal comma, dates as d.M.yyyy and fields quoted where RFC 4180 needs
// it. A text that a spreadsheet would take for a formula gets a leading "'".
class CsvExport
{
public:
    // Called after every block of rows with the rows written and the rows
    // listed; false stops the export.
    using Progress = std::function<bool(int hotovo, int celkem)>;

    static constexpr int kBlok = 1000;

    explicit CsvExport(db::Firebird& firebird);

    // Writes the file whole or not at all and returns the rows written.
    // Throws ExportError (CannotWrite, Cancelled) and db::Error.
    int write(const ZadaniSeznamu& zadani, const QString& file, const Progress& progress = {});

    static QByteArray hlavicka();
    static QByteArray radek(const DokladRadek& r);
    // One field, quoted when it holds the separator, a quote or a line break.
    static QString pole(const QString& hodnota);

private:
    db::Firebird& m_firebird;
};

} // namespace documents
