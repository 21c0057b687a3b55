#include "app/MenuApp.h"

#include "common/Prava.h"

namespace app {

std::vector<TMenuApp> menuTable()
{
    using Z = TMenuApp::Zarovnani;
    namespace P = common::prava;
    struct Row
    {
        bool child;
        const char* caption;
        int tag;
        Z align;
        std::uint32_t level;
    };
    static const Row rows[] = {
        {false, "Administrace", 1, Z::Left, P::kVsechna},
        {true, "Nastavení aplikace", 1, Z::Top, P::kVsechna},
        {true, "Uživatelé aplikace", 2, Z::Top, P::kNastaveniUzivatelu},
        {true, "Seznam zákazníků", 3, Z::Top, P::kZobrazeniZakazniku},
        {true, "Ceník služeb", 4, Z::Top, P::kZobrazeniCeniku},
        {false, "Účtenky", 2, Z::Left, P::kNovyDoklad | P::kFakturace | P::kUzaverka},
        {true, "Vydané doklady", 1, Z::Top, P::kNovyDoklad},
        {true, "Vystavit fakturu", 2, Z::Top, P::kFakturace},
        {true, "Uzávěrka", 3, Z::Top, P::kUzaverka},
        {true, "Výkony techniků", 4, Z::Top, P::kUzaverka},
        {false, "Tisk", 3, Z::Left, P::kVsechna},
        {false, "Nápověda", 7, Z::Left, P::kVsechna},
        {true, "Nápověda v PDF", 1, Z::Top, P::kVsechna},
        {true, "Vzdálená pomoc", 2, Z::Top, P::kVsechna},
        {true, "Co je nového ?", 4, Z::Top, P::kVsechna},
        {true, "O aplikaci...", 5, Z::Top, P::kVsechna},
        {false, "Nový doklad", 801, Z::Left, P::kNovyDoklad},
        {false, "Odhlásit", 901, Z::Right, P::kVsechna},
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
