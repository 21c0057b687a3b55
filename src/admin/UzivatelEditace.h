#pragma once

#include "admin/DodavatelPristup.h"
#include "admin/PravoAplikace.h"
#include "admin/UzivatelZaznam.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Firebird;
}

namespace admin {

// The database side of the user editor. All methods throw db::Error.
class UzivatelEditace
{
public:
    static constexpr int kPrvniNoveId = 9000000;

    explicit UzivatelEditace(db::Firebird& firebird);

    UzivatelZaznam nacist(int id);

    // The rights of this program, ordered by bit.
    std::vector<PravoAplikace> pravaAplikace();

    // The suppliers the logged-in user may hand out: his own assignments to
    // active suppliers, or every active supplier for ID 0. An existing
    // account shows its own assignments; a new one starts from those of the
    // logged-in user.
    std::vector<DodavatelPristup> dodavatele(int prihlasenyId, int upravovanyId);

    // The rights to store: the inspection and emission bits of the stored
    // rights plus the checked rights of this program (only when that list is
    // shown); every other bit is dropped.
    static std::uint32_t slozitPrava(std::uint32_t ulozena, const std::vector<std::uint32_t>& zaskrtnute,
                                     bool pravaAplikaceViditelna);

    // "19a5" and other non-numbers of four characters give 2000; anything
    // that is not four characters long leaves the stored year alone.
    static std::optional<int> rokProUpravu(const QString& text);

    // Saves the account and its supplier assignments in one transaction and
    // returns its id (a new one from 9000000 up for a new account). The texts
    // are trimmed here; a non-empty ISTP login name goes to User_.istpUsername.
    int ulozit(const UzivatelZaznam& zaznam, std::uint32_t prava, const std::vector<DodavatelPristup>& dodavatele,
               int prihlasenyId);

private:
    int rezervovat(const QString& tabulka, int minimum);
    void ulozitDodavatele(int userId, const std::vector<DodavatelPristup>& dodavatele);

    db::Firebird& m_firebird;
};

} // namespace admin
