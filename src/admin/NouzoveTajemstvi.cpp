/*
 * Finds the secret for emergency codes. The environment variable wins; otherwise a key file is
 * read, named by a second variable or by the fixed default path. Both sources pass through platne,
 * which trims surrounding whitespace and rejects anything shorter than kMinimalniDelka bytes. A
 * missing file yields no secret and no reason, while a source that exists but fails a check yields
 * no secret with the reason written to duvod.
 */
#include "admin/NouzoveTajemstvi.h"

#include <QFile>
#include <QFileInfo>

namespace admin {

namespace {

std::optional<QByteArray> platne(const QByteArray& text, const QString& zdroj, QString* duvod)
{
    // Length is counted in bytes after trimming, so 20 bytes that include 5 bytes of padding leave
    // 15 and are refused.
    const QByteArray orezane = text.trimmed();
    if (orezane.size() < NouzoveTajemstvi::kMinimalniDelka) {
        if (duvod)
            *duvod = zdroj + QStringLiteral(": the secret is shorter than 16 characters");
        return std::nullopt;
    }
    return orezane;
}

} // namespace

QString NouzoveTajemstvi::vychoziSoubor()
{
    return QStringLiteral("/etc/orvix-uctenky/emergency.key");
}

std::optional<QByteArray> NouzoveTajemstvi::nacist(QString* duvod)
{
    // A variable that is set but refused does not fall through to the key file.
    if (qEnvironmentVariableIsSet("ORVIX_EMERGENCY_SECRET"))
        return platne(qgetenv("ORVIX_EMERGENCY_SECRET"), QStringLiteral("ORVIX_EMERGENCY_SECRET"), duvod);
    QString cesta = qEnvironmentVariable("ORVIX_EMERGENCY_SECRET_FILE");
    if (cesta.isEmpty())
        cesta = vychoziSoubor();
    // A missing file is the normal unconfigured case, so duvod is left untouched.
    if (!QFileInfo::exists(cesta))
        return std::nullopt;
    return zeSouboru(cesta, duvod);
}

std::optional<QByteArray> NouzoveTajemstvi::zeSouboru(const QString& cesta, QString* duvod)
{
    const QFileInfo info(cesta);
    if (!info.isFile()) {
        if (duvod)
            *duvod = cesta + QStringLiteral(": not a file");
        return std::nullopt;
    }
    // A key that everybody on the machine can read is as good as published.
    const QFile::Permissions ostatni = QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (info.permissions() & ostatni) {
        if (duvod)
            *duvod = cesta + QStringLiteral(": readable or writable by others (use mode 0600 or 0640)");
        return std::nullopt;
    }
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly)) {
        if (duvod)
            *duvod = cesta + QStringLiteral(": ") + soubor.errorString();
        return std::nullopt;
    }
    return platne(soubor.readAll(), cesta, duvod);
}

} // namespace admin
