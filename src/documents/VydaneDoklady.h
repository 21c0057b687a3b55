#pragma once

#include "documents/DokladRadek.h"
#include "documents/StrankovanyDotaz.h"
#include "documents/ZadaniSeznamu.h"

#include "common/Money.h"

#include <QStringList>

#include <vector>

namespace db {
class Firebird;
class Query;
} // namespace db

namespace documents {

// The queries of the issued-documents register. The list is read page by
// page; the total and the count of documents waiting for an invoice are
// one aggregate query each, never a walk over the rows. The search text is
// bound as a parameter.
class VydaneDoklady
{
public:
    static constexpr int kStranka = 200;
    static constexpr int kMaxDelkaHledani = 50;

    explicit VydaneDoklady(db::Firebird& firebird);

    // The display filter as a number: cash 1 + account 2 + card 4 + only
    // unpaid invoices 8.
    static int kod(const settings::ZobrazeniPlatba& platba);
    // The window's title for the display filter.
    static QString titulek(const settings::ZobrazeniVydaneDoklady& filtr);
    // The payment-kind condition of a filter code ("AND ud.platba=0", …);
    // codes that name no kind list nothing.
    static QString podminkaPlatby(int kod);
    // The grid's field names, in the order of its columns.
    static const QStringList& sloupce();
    // The grid's column headings, in the same order.
    static const QStringList& nadpisy();

    // Counts and sums the documents of the period, filter and search, then
    // opens their list. Throws db::Error.
    void hledat(const ZadaniSeznamu& zadani);
    int pocet() const { return m_dotaz.pocet(); }
    bool dalsi() const { return !m_dotaz.konec(); }
    std::vector<DokladRadek> nacist(int n = kStranka);
    void zavrit() { m_dotaz.zavrit(); }

    // The sum of the listed documents that are not cancelled, taken by hledat.
    const common::Money& celkem() const { return m_celkem; }
    // Whether an account document of the supplier waits for an invoice.
    bool cekaNaFakturu(int dodavatel);
    // The item lines the printed list of the period and search would hold
    // (the payment and cancelled filters do not apply there).
    int radkuKTisku(const ZadaniSeznamu& zadani);

    // The search condition over the listed columns, and its binding.
    static QString podminkaHledani(const QString& hledat);
    // FROM and WHERE of the list: period, payment kinds, cancelled, search.
    static QString podminkySeznamu(const ZadaniSeznamu& zadani);
    static void nastavitHledani(db::Query& q, const QString& hledat);

private:
    static QString hledanyText(const QString& hledat);
    // The conditions of the list on the document alone: supplier, period,
    // payment kinds, cancelled.
    static QString podminkyDokladu(const ZadaniSeznamu& zadani);
    void obdobi(db::Query& q, const ZadaniSeznamu& zadani);

    db::Firebird& m_firebird;
    StrankovanyDotaz m_dotaz;
    common::Money m_celkem;
};

} // namespace documents
