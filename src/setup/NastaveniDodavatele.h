#pragma once

#include "db/schema/UctenkyDodavatel.h"
#include "db/schema/UctenkyTerminal.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <stdexcept>
#include <vector>

namespace db {
class Firebird;
}

namespace setup {

// The database side of the supplier page: the supplier choice, loading a
// supplier with its terminal row, and saving both in one transaction. All
// methods throw db::Error; ulozit() also NastaveniDodavatele::Odmitnuto.
class NastaveniDodavatele
{
public:
    // The series of a supplier, in the order of Ulozeni::zmenenaRada.
    enum Rada { kHotovost = 0, kPodkladFa = 1, kFaktura = 2 };

    // What happens to the invoice logo at saving (LogoFaktury).
    enum class LogoFaktury { lfNic, lfPridano, lfSmazano };

    struct Polozka
    {
        int id = 0;
        QString popis;
    };

    struct Ulozeni
    {
        int id = 0;         // the chosen entry; 0 a new supplier
        QString puvodniIco; // the IČO as loaded
        db::schema::UctenkyDodavatel dodavatel;
        // Which series fields the administrator changed since the load; only
        // those numbers are written to an existing supplier.
        std::array<bool, 3> zmenenaRada{};
        // The counters as loaded, the base of the check against documents
        // issued meanwhile.
        std::array<int, 3> nactenaRada{};
        LogoFaktury logo = LogoFaktury::lfNic;
        QByteArray logoData;
        QString logoExt; // ".png", ".jpg"
        db::schema::UctenkyTerminal terminal;
    };

    // A save the page must not make; nothing was written.
    class Odmitnuto : public std::runtime_error
    {
    public:
        explicit Odmitnuto(const QString& zprava)
            : std::runtime_error(zprava.toStdString())
        {
        }
        QString zprava() const { return QString::fromStdString(what()); }
    };

    explicit NastaveniDodavatele(db::Firebird& firebird);

    // The active suppliers by popis, then "-- Nový dodavatel --" with id 0.
    std::vector<Polozka> seznam();

    // The supplier's row; for an id without a row (0: a new supplier) the
    // table's defaults with that id.
    db::schema::UctenkyDodavatel nacist(int id);

    // The supplier's terminal row, created with the table's defaults when missing.
    db::schema::UctenkyTerminal terminal(int id);

    // Saves the page in one transaction and returns the supplier id used. A
    // changed IČO retires the supplier and creates its successor, which takes
    // over the user assignments in force. A new supplier gets its terminal
    // row in the same save. A changed counter lower than what documents
    // issued since the load have reached is refused (Odmitnuto).
    int ulozit(const Ulozeni& u);

private:
    void zapsatDodavatele(int id, const Ulozeni& u, bool novy);
    void zapsatRady(int id, const Ulozeni& u, bool novy);
    void prevestPrirazeni(int puvodni, int novy);
    void zapsatLogo(int id, const Ulozeni& u);
    // Creates the terminal row with the table's defaults when it is missing.
    void zalozitTerminal(int id);
    void zapsatTerminal(int id, const db::schema::UctenkyTerminal& t);

    db::Firebird& m_firebird;
};

} // namespace setup
