/*
 * Maps the font families that report layouts name to installed families, in two ways from one
 * table. The engine maps directly when it builds a QFont, and Qt substitutions cover fonts built
 * elsewhere.
 */
#include "printing/FontMap.h"

#include <QFontDatabase>

#include <mutex>
#include <utility>

namespace printing {

namespace {

const QString kLiberationSans = QStringLiteral("Liberation Sans");
const QString kDejaVuSans = QStringLiteral("DejaVu Sans");

// Keys are lower case but are matched ignoring case; the first matching entry wins.
const std::pair<QString, QString> kMapping[] = {
    {QStringLiteral("arial ce"), kLiberationSans},
    {QStringLiteral("arial"), kLiberationSans},
    {QStringLiteral("verdana"), kDejaVuSans},
    {QStringLiteral("segoe ui"), kLiberationSans},
};

} // namespace

QString FontMap::family(const QString& requested)
{
    for (const auto& [from, to] : kMapping) {
        if (requested.compare(from, Qt::CaseInsensitive) == 0)
            return to;
    }
    return requested;
}

QFont FontMap::font(const Font& font)
{
    QFont f(family(font.family));
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void FontMap::install()
{
    // call_once registers the substitutions a single time, even when several threads call install.
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& [from, to] : kMapping)
            QFont::insertSubstitution(from, to);
    });
}

QStringList FontMap::missingFamilies()
{
    QStringList missing;
    // Only the two target families are checked; the requested names need not be installed.
    for (const QString& f : {kLiberationSans, kDejaVuSans}) {
        if (!QFontDatabase::hasFamily(f))
            missing << f;
    }
    return missing;
}

} // namespace printing
