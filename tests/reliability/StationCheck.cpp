/*
 * Checks a station database through SQL and reports what is wrong as a list of readable faults,
 * which is empty when everything holds. checkDocuments covers every supplier: documents and items
 * linked both ways, invoiced items on valid invoices, no number used twice, and totals equal to
 * the sums of their items. checkStation adds, for one supplier, that each series in kSeries is
 * numbered 1 to n without gaps and that its counter stands at n + 1. addTestSupplier creates a
 * supplier whose prefixes and counters match kSeries, and countDocuments counts one series by the
 * same conditions.
 */
#include "StationCheck.h"

#include "db/Firebird.h"
#include "db/Query.h"

#include <algorithm>
#include <vector>

namespace {

// One number series of a supplier: its name as used in faults and in countDocuments, the prefix
// before the number, the UctenkyDodavatel column holding the next number, and the SQL condition
// that picks its documents.
struct Series
{
    const char* name;
    const char* prefix;
    const char* counter;
    const char* condition;
};

// Receipts are platba 0 and 2, bases are platba 1 without a variable symbol, and invoices are the
// documents with one.
const Series kSeries[] = {
    {"receipts", "R", "hotCislo", "platba IN (0, 2)"},
    {"bases", "RP", "podkladFaCislo", "platba=1 AND varSymbol IS NULL"},
    {"invoices", "RF", "fakCislo", "varSymbol IS NOT NULL"},
};

// The rows of a statement, each as its columns joined by ' '.
QStringList rows(db::Firebird& firebird, const QString& sql, int supplier)
{
    db::Query q(firebird.connection());
    q.setSql(sql);
    q.prepare();
    // Only statements naming :dodavatel get the supplier bound; the others run without parameters.
    if (sql.contains(QLatin1String(":dodavatel")))
        q.setParam(QStringLiteral("dodavatel"), supplier);
    QStringList found;
    for (q.open(); !q.eof(); q.next()) {
        QStringList columns;
        for (int i = 0; i < q.fieldCount(); ++i)
            columns << q.field(i).asString().trimmed();
        // Each column is trimmed before joining, so a row with 12 and "R000034 " comes out as "12
        // R000034".
        found << columns.join(QLatin1Char(' '));
    }
    q.close();
    return found;
}

void expectNone(QStringList& faults, const char* what, const QStringList& found)
{
    // At most the first ten rows are quoted, joined by "; " after the check's name.
    if (!found.isEmpty())
        faults << QStringLiteral("%1: %2").arg(QLatin1String(what), found.mid(0, 10).join(QStringLiteral("; ")));
}

} // namespace

QStringList checkDocuments(db::Firebird& firebird)
{
    const int supplier = 0;
    QStringList faults;
    // A numbered document needs an item joined to it, either as its document or as its invoice
    // basis; cancelled invoices are exempt.
    expectNone(faults, "documents without items",
               rows(firebird,
                    QStringLiteral("SELECT d.id, d.doklad FROM UctenkyDoklad d WHERE d.doklad IS NOT NULL"
                                   " AND NOT (d.storno=1 AND d.varSymbol IS NOT NULL)"
                                   " AND NOT EXISTS (SELECT 1 FROM UctenkyUkon u"
                                   " WHERE u.doklad=d.id OR u.podkladFa=d.id)"),
                    supplier));
    // Every item must belong to an existing, numbered document.
    expectNone(faults, "items without a document",
               rows(firebird,
                    QStringLiteral("SELECT u.id, u.doklad FROM UctenkyUkon u WHERE NOT EXISTS"
                                   " (SELECT 1 FROM UctenkyDoklad d WHERE d.id=u.doklad AND d.doklad IS NOT NULL)"),
                    supplier));
    // An item carrying a basis must sit on a document that has a variable symbol and is not
    // cancelled.
    expectNone(faults, "invoiced items outside a valid invoice",
               rows(firebird,
                    QStringLiteral("SELECT u.id, f.doklad FROM UctenkyUkon u JOIN UctenkyDoklad f ON f.id=u.doklad"
                                   " WHERE u.podkladFa IS NOT NULL AND (f.varSymbol IS NULL OR f.storno=1)"),
                    supplier));
    // A number may occur only once per supplier.
    expectNone(faults, "numbers used twice",
               rows(firebird,
                    QStringLiteral("SELECT dodavatel, doklad, COUNT(*) FROM UctenkyDoklad WHERE doklad IS NOT NULL"
                                   " GROUP BY dodavatel, doklad HAVING COUNT(*) > 1"),
                    supplier));
    // The float total must equal the sum of the item prices. The text total, with a comma as
    // decimal mark, must also equal the float one: "1210,00" against 1210.00 passes.
    expectNone(faults, "totals other than the sum of the items",
               rows(firebird,
                    QStringLiteral("SELECT d.doklad, d.celkem, d.celkemFloat, SUM(u.cenaSDPHFloat)"
                                   " FROM UctenkyDoklad d JOIN UctenkyUkon u ON u.doklad=d.id"
                                   " WHERE d.doklad IS NOT NULL GROUP BY d.doklad, d.celkem, d.celkemFloat"
                                   " HAVING d.celkemFloat <> SUM(u.cenaSDPHFloat)"
                                   " OR CAST(REPLACE(d.celkem, ',', '.') AS NUMERIC(18, 2)) <> d.celkemFloat"),
                    supplier));
    return faults;
}

QStringList checkStation(db::Firebird& firebird, int supplier)
{
    QStringList faults = checkDocuments(firebird);
    for (const Series& s : kSeries) {
        const QStringList numbers = rows(firebird,
                                         QStringLiteral("SELECT doklad FROM UctenkyDoklad WHERE dodavatel=:dodavatel"
                                                        " AND doklad IS NOT NULL AND %1")
                                             .arg(QLatin1String(s.condition)),
                                         supplier);
        std::vector<int> values;
        for (const QString& n : numbers)
            values.push_back(n.startsWith(QLatin1String(s.prefix)) ? n.mid(int(qstrlen(s.prefix))).toInt() : 0);
        std::sort(values.begin(), values.end());
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] != int(i) + 1) {
                faults << QStringLiteral("%1: number %2 where %3 belongs")
                              .arg(QLatin1String(s.name))
                              .arg(values[i])
                              .arg(i + 1);
                // Only the first gap of a series is reported, but the counter check below still
                // runs.
                break;
            }
        }
        const QStringList counter
            = rows(firebird,
                   QStringLiteral("SELECT %1 FROM UctenkyDodavatel WHERE id=:dodavatel").arg(QLatin1String(s.counter)),
                   supplier);
        // The counter holds the next number to give, so 3 documents need counter 4. A missing
        // supplier row reads as 0 and fails too.
        if (counter.value(0).toInt() != int(values.size()) + 1)
            faults << QStringLiteral("%1: counter %2 after %3 documents")
                          .arg(QLatin1String(s.name), counter.value(0))
                          .arg(values.size());
    }
    return faults;
}

void addTestSupplier(db::Firebird& firebird, int supplier)
{
    db::Query q(firebird.connection());
    // Counters start at 1 and the prefixes are R, RP and RF as in kSeries, so a supplier with no
    // documents yet passes checkStation.
    q.setSql(QStringLiteral(
        "INSERT INTO UctenkyDodavatel (id, popis, nazev, platceDPH, hotPovoleno, hotPrefix, hotCislo, hotCisloDelka,"
        " hotSufix, hotCisloProtokol, fakPovoleno, podkladFaPrefix, podkladFaCislo, podkladFaDelka, podkladFaSufix,"
        " fakPrefix, fakCislo, fakCisloDelka, fakSufix, ucetKonstSymbol, ucetSplatnost, platne)"
        " VALUES (:id, 'Zkouška', 'Zkouška s.r.o.', 1, 1, 'R', 1, 6, '', 0, 1, 'RP', 1, 6, '', 'RF', 1, 6, '',"
        " '0308', 14, 1)"));
    q.prepare();
    q.setParam(QStringLiteral("id"), supplier);
    q.execute();
}

int countDocuments(db::Firebird& firebird, int supplier, const QString& series)
{
    for (const Series& s : kSeries) {
        if (series == QLatin1String(s.name))
            return rows(firebird,
                        QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad WHERE dodavatel=:dodavatel"
                                       " AND doklad IS NOT NULL AND %1")
                            .arg(QLatin1String(s.condition)),
                        supplier)
                .value(0)
                .toInt();
    }
    // A name outside kSeries gives -1.
    return -1;
}
