/*
 * Turns the payment checkboxes into a code, and turns the code into an SQL condition on the
 * document alias ud.
 */
#include "statistics/UzaverkaFiltr.h"

#include <array>

namespace statistics {

int UzaverkaFiltr::kodPlatby() const
{
    // HotKarta's 3 sets both the Hotovost and the Karta bit, so on its own it gives the same code
    // as those two together. Hotovost with Faktura gives 1|4 = 5.
    return (Hotovost ? 1 : 0) | (Karta ? 2 : 0) | (HotKarta ? 3 : 0) | (Faktura ? 4 : 0) | (Podklad ? 8 : 0);
}

// kod & 15 keeps the index within the 16 entries. Code 0 yields 1=0, which matches no row, and 15
// yields 1=1, which matches every row.
QString UzaverkaFiltr::podminkaPlatby(int kod)
{
    // clang-format off
    static const std::array<const char*, 16> podminky = {
        "1=0",
        "ud.platba=0",
        "ud.platba=2",
        "(ud.platba=0 OR ud.platba=2)",
        "(ud.platba=1 AND ud.fakturovano=1)",
        "((ud.platba=1 AND ud.fakturovano=1) OR (ud.platba=0))",
        "((ud.platba=1 AND ud.fakturovano=1) OR (ud.platba=2))",
        "(ud.platba=0 OR ud.platba=2 OR ud.fakturovano=1)",
        "(ud.platba=1 AND ud.fakturovano=0)",
        "((ud.platba=0) OR (ud.platba=1 AND ud.fakturovano=0))",
        "((ud.platba=2) OR (ud.platba=1 AND ud.fakturovano=0))",
        "(ud.platba=0 OR ud.platba=2 OR ud.fakturovano=0)",
        "ud.platba=1",
        "(ud.platba=0 OR ud.platba=1)",
        "(ud.platba=1 OR ud.platba=2)",
        "1=1",
    };
    // clang-format on
    return QString::fromLatin1(podminky[std::size_t(kod & 15)]);
}

} // namespace statistics
