#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace admin {

// The secret behind the emergency codes. It lives neither in the database
// nor in the program: either the environment variable ORVIX_EMERGENCY_SECRET
// holds it, or a key file does (ORVIX_EMERGENCY_SECRET_FILE, by default
// /etc/orvix-uctenky/emergency.key) that others than its owner and group
// cannot read. Without a secret of at least 16 characters there is no
// emergency access at all.
class NouzoveTajemstvi
{
public:
    static constexpr int kMinimalniDelka = 16;

    static QString vychoziSoubor();

    // The configured secret, or nothing. duvod (when given) receives why a
    // configured source was refused.
    static std::optional<QByteArray> nacist(QString* duvod = nullptr);

    // Reads a key file with the same checks.
    static std::optional<QByteArray> zeSouboru(const QString& cesta, QString* duvod = nullptr);
};

} // namespace admin
