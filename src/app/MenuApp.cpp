/*
 * Builds the program's menu table from a static row list, numbers each entry's command from its
 * parent's tag, and recounts for given rights how many drop-down entries each menu-bar entry
 * shows. Each child belongs to the nearest menu-bar row above it, so row order defines the tree.
 */
#include "app/MenuApp.h"

#include "settings/Prava.h"

namespace app {

std::vector<MenuApp> tabulkaMenu()
{
    using Z = MenuApp::Zarovnani;
    namespace P = settings::pravo;
    struct Row
    {
        bool child;
        const char* caption;
        int tag;
        Z align;
        std::uint32_t level;
    };
    // ID is the position in this list, so moving or inserting a row changes the IDs and parent
    // links of the rows after it.
    static const Row rows[] = {
        {false, "Administrace", 1, Z::Vlevo, P::kVsechna},
        {true, "Nastavení aplikace", 1, Z::Nahore, P::kVsechna},
        {true, "Uživatelé aplikace", 2, Z::Nahore, P::kNastaveniUzivatelu},
        {true, "Seznam zákazníků", 3, Z::Nahore, P::kZobrazeniZakazniku},
        {true, "Ceník služeb", 4, Z::Nahore, P::kZobrazeniCeniku},
        {false, "Účtenky", 2, Z::Vlevo, P::kNovyDoklad | P::kFakturace | P::kUzaverka},
        {true, "Vydané doklady", 1, Z::Nahore, P::kNovyDoklad},
        {true, "Vystavit fakturu", 2, Z::Nahore, P::kFakturace},
        {true, "Uzávěrka", 3, Z::Nahore, P::kUzaverka},
        {true, "Výkony techniků", 4, Z::Nahore, P::kUzaverka},
        {false, "Tisk", 3, Z::Vlevo, P::kVsechna},
        {false, "Nápověda", 7, Z::Vlevo, P::kVsechna},
        {true, "Nápověda v PDF", 1, Z::Nahore, P::kVsechna},
        {true, "Vzdálená pomoc", 2, Z::Nahore, P::kVsechna},
        {true, "Co je nového ?", 4, Z::Nahore, P::kVsechna},
        {true, "O aplikaci...", 5, Z::Nahore, P::kVsechna},
        {false, "Nový doklad", 801, Z::Vlevo, P::kNovyDoklad},
        {false, "Odhlásit", 901, Z::Vpravo, P::kVsechna},
    };

    std::vector<MenuApp> table;
    int parent = -1;
    for (const Row& r : rows) {
        MenuApp e;
        e.ID = static_cast<int>(table.size());
        // parent holds the index of the last menu-bar row seen; a child placed before any menu-bar
        // row would get -1 and be treated as a menu-bar entry.
        e.ParentMenu = r.child ? parent : -1;
        e.Caption = QString::fromUtf8(r.caption);
        e.Align = r.align;
        e.UserLevel = r.level;
        e.Tag = r.tag;
        if (!r.child)
            parent = e.ID;
        table.push_back(e);
    }
    return table;
}

int cisloPrikazu(const std::vector<MenuApp>& table, const MenuApp& entry)
{
    if (entry.ParentMenu < 0)
        return entry.Tag;
    // Example: "Uzávěrka" with tag 3 under "Účtenky" with tag 2 gives 2 × 100 + 3 = 203, matching
    // Prikaz::kUzaverka.
    return table[static_cast<size_t>(entry.ParentMenu)].Tag * 100 + entry.Tag;
}

void spocitejPodmenu(std::vector<MenuApp>& table, std::uint32_t rights)
{
    // Counts are reset first so a call with new rights does not add to the previous ones; a child
    // is counted by its own mask alone, whatever its parent's.
    for (MenuApp& e : table)
        e.SubMenuItems = 0;
    for (const MenuApp& e : table)
        if (e.ParentMenu >= 0 && povoleno(e, rights))
            ++table[static_cast<size_t>(e.ParentMenu)].SubMenuItems;
}

} // namespace app
