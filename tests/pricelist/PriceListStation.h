#pragma once

#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include "db/Firebird.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <ostream>

// Texts in the messages of failed expectations.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The demo station's price list: suppliers 1 (STK, VAT payer, categories 1
// "Technické prohlídky" and 3 "Ostatní služby") and 2 (emission station,
// rate 0 %, categories 2 and 3). The station is made once per test program;
// every test gets a copy of its own.
class PriceListStation
{
public:
    static constexpr int kStk = 1;
    static constexpr int kSme = 2;
    static constexpr int kTechnickeProhlidky = 1;
    static constexpr int kMereniEmisi = 2;
    static constexpr int kOstatniSluzby = 3;
    static constexpr int kPravidelna = 1;       // description 1, priced for seven vehicle categories
    static constexpr int kDuplikat = 8;         // description 8, in category 3 for both suppliers
    static constexpr int kSazba0 = 1;           // UctenkySazbaDPH ids
    static constexpr int kSazba15 = 3;
    static constexpr int kSazba21 = 4;

    PriceListStation();
    ~PriceListStation();
    PriceListStation(const PriceListStation&) = delete;
    PriceListStation& operator=(const PriceListStation&) = delete;

    // Opens the copy on a database module (slot 0).
    void open(db::Firebird& firebird) const;
    QString path() const { return m_database->path(); }

    // The columns of the first row joined by '|' (trimmed, "<null>" for NULL).
    static QString row(db::Firebird& firebird, const QString& sql, const QVariantMap& params = {});
    // Every row so, one per line.
    static QStringList rows(db::Firebird& firebird, const QString& sql, const QVariantMap& params = {});
    static void execute(db::Firebird& firebird, const QString& sql);

private:
    static const testsupport::TestDatabase& templateDatabase();

    std::unique_ptr<testsupport::TestDatabase> m_database;
};
