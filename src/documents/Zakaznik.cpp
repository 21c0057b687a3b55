/*
 * Compares the six printed fields exactly; Email is ignored, so an e-mail-only edit counts as
 * unchanged.
 */
#include "documents/Zakaznik.h"

namespace documents {

bool Zakaznik::zmenenOproti(const Zakaznik& jiny) const
{
    return Nazev != jiny.Nazev || Adresa != jiny.Adresa || PSC != jiny.PSC || Obec != jiny.Obec
        || ICO != jiny.ICO || DIC != jiny.DIC;
}

} // namespace documents
