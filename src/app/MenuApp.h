#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace app {

// One entry of the menu table.
struct TMenuApp
{
    enum class Zarovnani { Left, Right, Top };

    int ID = 0;
    int ParentMenu = -1;        // index of the parent entry; -1 for the menu bar
    int SubMenuItems = 0;       // visible children, counted when the menu is built
    QString Caption;
    Zarovnani Align = Zarovnani::Left;
    std::uint32_t UserLevel = 0;
    int Tag = 0;
    int Left = 0;
    int Top = 0;
    int Height = 0;
    bool Disabled = false;
};

// Command numbers of the program.
namespace Prikaz {
constexpr int Tisk = 3;
constexpr int NastaveniAplikace = 101;
constexpr int Uzivatele = 102;
constexpr int Zakaznici = 103;
constexpr int Cenik = 104;
constexpr int VydaneDoklady = 201;
constexpr int Fakturace = 202;
constexpr int Uzaverka = 203;
constexpr int VykonyTechniku = 204;
constexpr int NapovedaPdf = 701;
constexpr int VzdalenaPomoc = 702;
constexpr int CoJeNoveho = 704;
constexpr int OAplikaci = 705;
constexpr int NovyDoklad = 801;
constexpr int Odhlasit = 901;
} // namespace Prikaz

// The menu table of this program, entries in order.
std::vector<TMenuApp> menuTable();

// An entry is shown when its rights mask and the user's rights share a bit.
inline bool povoleno(const TMenuApp& entry, std::uint32_t rights)
{
    return (entry.UserLevel & rights) != 0;
}

// The command of an entry: a menu-bar entry's own tag; a drop-down entry's
// parent tag × 100 + its own tag.
int cisloPrikazu(const std::vector<TMenuApp>& table, const TMenuApp& entry);

// The padding on each side of a caption: 52 − 3 × font size pixels.
inline int odsazeni(int fontSize)
{
    return 52 - 3 * fontSize;
}

// Counts the visible children of every menu-bar entry for the rights.
void spocitejPodmenu(std::vector<TMenuApp>& table, std::uint32_t rights);

} // namespace app
