/*
 * Implements the fixture's helpers. The module is built on the fixture's temporary program folder
 * with a fixed work area and window colour. The configuration file is written and read under its
 * fixed name, and the application log is split into lines and stripped of time stamps.
 */
#include "SettingsFixture.h"

#include "common/TextEncoding.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QRegularExpression& stampPattern()
{
    // Matches "dd.MM.yyyy H:mm:ss text" (the hour has one or two digits) and captures the text.
    // The function-local static is built on first use.
    static const QRegularExpression pattern(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4} \\d{1,2}:\\d{2}:\\d{2} (.*)$"));
    return pattern;
}

} // namespace

// m_modul takes m_dir.path(), which works only because m_dir is declared before m_modul in the
// class and members are initialized in declaration order.
SettingsFixture::SettingsFixture()
    : m_modul(m_dir.path())
{
    m_modul.nastavitPracovniPlochu(kWorkWidth, kWorkHeight);
    m_modul.nastavitSystemovouBarvuOkna(kWindowColor);
}

void SettingsFixture::writeConfig(const QByteArray& body) const
{
    m_dir.write(QStringLiteral("Orvix-Vaduvod Setup.xml"),
                QByteArrayLiteral("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n") + body);
}

QByteArray SettingsFixture::configBytes() const
{
    return m_dir.read(QStringLiteral("Orvix-Vaduvod Setup.xml"));
}

bool SettingsFixture::loadBody(const QByteArray& body)
{
    writeConfig(body);
    return m_modul.nacist();
}

QStringList SettingsFixture::appLogLines() const
{
    const QByteArray bytes = m_dir.read(QStringLiteral("Orvix-Vaduvod.log"));
    // A missing or empty log gives an empty list.
    if (bytes.isEmpty())
        return {};
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = common::fromWin1250(bytes).split(QStringLiteral("\r\n"));
    // Splitting on the final CR LF leaves an empty last piece, which is dropped.
    lines.removeLast();
    return lines;
}

QStringList SettingsFixture::appLogTexts() const
{
    QStringList texts;
    for (const QString& line : appLogLines())
        texts << withoutStamp(line);
    return texts;
}

QString withoutStamp(const QString& line)
{
    const auto match = stampPattern().match(line);
    // A line without a stamp is returned unchanged.
    return match.hasMatch() ? match.captured(1) : line;
}

bool hasStamp(const QString& line)
{
    return stampPattern().match(line).hasMatch();
}
