#pragma once

#include <QDate>
#include <QString>

namespace statistics {

// The period check of the closing and the performance window: a start after
// the end becomes the end; without the right to another period both dates
// must be today or later, else both become today and the check fails (the
// window warns and does not rebuild).
struct KontrolaObdobi
{
    static inline const QString kJenDnes = QStringLiteral("Máte oprávnění vybrat pouze dnešní datum.");

    static bool zkontrolovat(QDate& od, QDate& do_, bool jineObdobi, const QDate& dnes);
};

} // namespace statistics
