#include "app/MenuApp.h"

namespace app {

std::vector<TMenuApp> menuTable()
{
    using Z = TMenuApp::Zarovnani;
    struct Row
    {
        bool child;
        const char* caption;
        int tag;
        Z align;
        std::uint32_t level;
    };
    static const Row rows[] = {
        {false, "Administrace", 1, Z::Left, 0x7FFFFFFF},
        {true, "Nastavení aplikace", 1, Z::Top, 0x7FFFFFFF},
        {true, "Uživatelé aplikace", 2, Z::Top, 0x00100000},
        {true, "Seznam zákazníků", 3, Z::Top, 0x00200000},
        {true, "Ceník služeb", 4, Z::Top, 0x00800000},
        {false, "Účtenky", 2, Z::Left, 0x16000000},
        {true, "Vydané doklady", 1, Z::Top, 0x02000000},
        {true, "Vystavit fakturu", 2, Z::Top, 0x04000000},
        {true, "Uzávěrka", 3, Z::Top, 0x10000000},
        {true, "Výkony techniků", 4, Z::Top, 0x10000000},
        {false, "Tisk", 3, Z::Left, 0x7FFFFFFF},
        {false, "Nápověda", 7, Z::Left, 0x7FFFFFFF},
        {true, "Nápověda v PDF", 1, Z::Top, 0x7FFFFFFF},
        {true, "Vzdálená pomoc", 2, Z::Top, 0x7FFFFFFF},
        {true, "Co je nového ?", 4, Z::Top, 0x7FFFFFFF},
        {true, "O aplikaci...", 5, Z::Top, 0x7FFFFFFF},
        {false, "Nový doklad", 801, Z::Left, 0x02000000},
        {false, "Odhlásit", 901, Z::Right, 0x7FFFFFFF},
    };

    std::vector<TMenuApp> table;
    int parent = -1;
    for (const Row& r : rows) {
        TMenuApp e;
        e.ID = static_cast<int>(table.size());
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

int cisloPrikazu(const std::vector<TMenuApp>& table, const TMenuApp& entry)
{
    if (entry.ParentMenu < 0)
        return entry.Tag;
    return table[static_cast<size_t>(entry.ParentMenu)].Tag * 100 + entry.Tag;
}

void spocitejPodmenu(std::vector<TMenuApp>& table, std::uint32_t rights)
{
    for (TMenuApp& e : table)
        e.SubMenuItems = 0;
    for (const TMenuApp& e : table)
        if (e.ParentMenu >= 0 && povoleno(e, rights))
            ++table[static_cast<size_t>(e.ParentMenu)].SubMenuItems;
}

} // namespace app
