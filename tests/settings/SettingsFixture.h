#pragma once

#include "settings/DataModul.h"
#include "support/TempProgramDir.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// A fresh program folder with a settings module on a known work area.
class SettingsFixture : public ::testing::Test
{
protected:
    static constexpr int kWorkWidth = 1600;
    static constexpr int kWorkHeight = 900;
    static constexpr std::uint32_t kWindowColor = 15790320;

    SettingsFixture();

    // Writes the configuration file: byte-order mark, declaration, then body.
    void writeConfig(const QByteArray& body) const;
    QByteArray configBytes() const;
    // Loads a file made of body and returns the load result.
    bool loadBody(const QByteArray& body);

    // The application log as lines (windows-1250, CR LF), and the same lines
    // with the leading time stamp removed from each stamped line.
    QStringList appLogLines() const;
    QStringList appLogTexts() const;

    testsupport::TempProgramDir m_dir;
    settings::DataModul m_modul;
};

// "dd.MM.yyyy H:mm:ss text" -> "text"; a line without a stamp stays as it is.
QString withoutStamp(const QString& line);
bool hasStamp(const QString& line);
