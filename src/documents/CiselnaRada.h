#pragma once

#include "db/schema/UctenkyDoklad.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}
namespace settings {
class DataModul;
}

namespace documents {

// The number series of a supplier (UctenkyDodavatel): receipts (hot…),
// invoice bases (podkladFa…) and invoices (fak…). Each is a prefix, a counter
// holding the number issued next, a minimum width and a suffix.
//
// A number is drawn by the database itself: one UPDATE advances the counter
// and RETURNING hands back the value it held, inside the transaction that
// stores the document. Two workstations therefore never draw the same
// number, and a save that fails and rolls back gives its number back.
// Every drawing function requires an open db::Transaction on the connection
// and throws db::Error otherwise.
class CiselnaRada
{
public:
    using Platba = db::schema::UctenkyDoklad::Platba;

    struct Faktura
    {
        QString cislo;     // prefix + digits + suffix
        QString cislice;   // the counter alone, padded: the variable symbol
    };

    // A counter and width as the supplier page writes them from one field.
    struct Zadani
    {
        int cislo = 0;
        int delka = 0;
    };

    // How long a drawing waits for another workstation that is storing a
    // document of the same supplier before it gives up with its lock error.
    static constexpr int kCekaniNaZamekMs = 10000;

    // devLog: the developer log of the new-document window (written only when
    // the developer log is switched on); may be null.
    explicit CiselnaRada(db::Connection& connection, const settings::DataModul* devLog = nullptr);

    // The counter as text, -1 shown as "0"; while shorter than the width one
    // "0" (nuly) or one blank is put in front. A width of 0 or less adds nothing.
    static QString FormatujCislo(qint64 cislo, int delka, bool nuly = true);

    // The supplier page shows a counter padded to its width in one field: the
    // field's integer value is the counter and its length the width
    // ("000125" → 125 and 6). Nothing for a text that is not a number.
    static std::optional<Zadani> zTextu(const QString& text);

    // A receipt number (cash, card) or an invoice-basis number (account) of
    // the supplier; its counter is advanced.
    QString CisloDokladu(int dodavatel, Platba platba);

    // An invoice number and its digits; the invoice counter is advanced.
    Faktura CisloFaktury(int dodavatel);

    // The invoice number CisloFaktury would draw now; changes nothing and
    // needs no transaction.
    QString NahledCislaFaktury(int dodavatel);

    // The number of a document being saved. With the supplier's protocol
    // numbering on (hotCisloProtokol) a cash or card document takes the
    // protocol number of the first item of its list, when that has one, and
    // moves no counter; everything else draws with CisloDokladu.
    QString cisloUkladanehoDokladu(int dodavatel, Platba platba, bool cisloProtokol,
                                   const QString& protokolPrvniPolozky);

private:
    struct Rada;
    // Advances one counter (column) and returns the series as it was before.
    Rada vydat(int dodavatel, const QString& prefix, const QString& pocitadlo, const QString& delka,
               const QString& sufix);
    void pozadovatTransakci(const QString& kde) const;
    void log(const QString& text, bool casoveRazitko = false) const;

    db::Connection& m_connection;
    const settings::DataModul* m_devLog;
};

} // namespace documents
