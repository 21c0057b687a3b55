#pragma once

#include "db/schema/UctenkyDoklad.h"
#include "documents/PolozkaDokladu.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace db {
class Connection;
}
namespace settings {
class DataModul;
}

namespace documents {

// Stores a composed document: reserves its row once (getDokladID), then
// writes number, items, note and head in one transaction, so a failure
// leaves no items, no head and no consumed number. Knows no windows:
// printing and the terminal are the caller's steps around it.
class UlozeniDokladu
{
public:
    using Platba = db::schema::UctenkyDoklad::Platba;

    struct Zadani
    {
        int dodavatel = 0;
        int operatorId = 0;              // the logged-in user
        Platba platba = Platba::Hotove;
        int customer = 0;                // 0 = none (required for Faktura)
        QString poznamka;                // stored only for cash and card
        bool uhrazenoTerminalem = false; // kartaUhrazeno = 1 (card through the terminal only)
        bool cisloProtokol = false;      // the supplier's hotCisloProtokol, as read when it was chosen
        QDateTime okamzik;               // datum and cas of the head; invalid = now
        std::vector<PolozkaDokladu> polozky;
    };

    // UctenkyDoklad.regZnacka is narrower than Vehicle.registrationNumber.
    static constexpr int kDelkaRegZnacky = 8;

    // devLog: the developer log of the new-document window; may be null.
    explicit UlozeniDokladu(db::Connection& connection, const settings::DataModul* devLog = nullptr);

    // Reserves the document row of the window (once: a non-zero id is kept
    // and returned as it is) and sets its supplier.
    int getDokladID(int& dokladId, int dodavatel);

    // Runs the save sequence on the reserved row dokladId and returns the
    // document number given. Throws db::Error; then nothing of it is stored.
    QString uloz(int dokladId, const Zadani& zadani);

private:
    // A bare row of the table with the next free id, in the running
    // transaction (or on its own outside one).
    int rezervovat(const QString& tabulka);
    void ulozitPolozky(int dokladId, const std::vector<PolozkaDokladu>& polozky);
    QString regZnacka(int vehicleId);
    int ulozitPoznamku(const QString& poznamka);
    void log(const QString& text) const;

    db::Connection& m_connection;
    const settings::DataModul* m_devLog;
};

} // namespace documents
