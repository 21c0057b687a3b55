#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace app {

// One entry of the menu table.
struct MenuApp
{
    enum class Zarovnani { Vlevo, Vpravo, Nahore };

    int ID = 0;
    int ParentMenu = -1;        // index of the parent entry; -1 for the menu bar
    int SubMenuItems = 0;       // visible children, counted when the menu is built
    QString Caption;
    Zarovnani Align = Zarovnani::Vlevo;
    std::uint32_t UserLevel = 0;
    int Tag = 0;
    int Left = 0;
    int Top = 0;
    int Height = 0;
    bool Disabled = false;
};

// Command numbers of the program.
namespace Prikaz {
constexpr int kTisk = 3;
constexpr int kNastaveniAplikace = 101;
constexpr int kUzivatele = 102;
constexpr int kZakaznici = 103;
constexpr int kCenik = 104;
constexpr int kVydaneDoklady = 201;
constexpr int kFakturace = 202;
constexpr int kUzaverka = 203;
constexpr int kVykonyTechniku = 204;
constexpr int kNapovedaPdf = 701;
constexpr int kVzdalenaPomoc = 702;
constexpr int kCoJeNoveho = 704;
constexpr int kOAplikaci = 705;
constexpr int kNovyDoklad = 801;
constexpr int kOdhlasit = 901;
} // namespace Prikaz

// The menu table of this program, entries in order.
std::vector<MenuApp> tabulkaMenu();

// An entry is shown when its rights mask and the user's rights share a bit.
inline bool povoleno(const MenuApp& entry, std::uint32_t rights)
{
    return (entry.UserLevel & rights) != 0;
}

// The command of an entry: a menu-bar entry's own tag; a drop-down entry's
// parent tag × 100 + its own tag.
int cisloPrikazu(const std::vector<MenuApp>& table, const MenuApp& entry);

// The padding on each side of a caption: 52 − 3 × font size pixels.
inline int odsazeni(int fontSize)
{
    return 52 - 3 * fontSize;
}

// Counts the visible children of every menu-bar entry for the rights.
void spocitejPodmenu(std::vector<MenuApp>& table, std::uint32_t rights);

} // namespace app
