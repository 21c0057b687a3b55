/*
 * Corrects the period in place: a start after the end first becomes the end, so the 12th to the
 * 3rd turns into the 3rd to the 3rd.
 */
#include "statistics/KontrolaObdobi.h"

namespace statistics {

bool KontrolaObdobi::zkontrolovat(QDate& od, QDate& do_, bool jineObdobi, const QDate& dnes)
{
    if (od > do_)
        od = do_;
    if (!jineObdobi && (od < dnes || do_ < dnes)) {
        od = dnes;
        do_ = dnes;
        return false;
    }
    return true;
}

} // namespace statistics
