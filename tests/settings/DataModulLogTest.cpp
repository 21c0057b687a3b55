/*
 * Tests the logging of the settings module. zapisLog appends a line, stamped or not, to the
 * application log or to a given file, in windows-1250 with CR LF endings. A load writes a block
 * that describes the configuration or its absence. ladeni writes to a dated developer log only
 * when VyvojovyLog is set, and a stored password must appear in no log. Each test reads the log
 * back through the fixture's appLogLines and appLogTexts.
 */
#include "SettingsFixture.h"

#include "common/Formats.h"
#include "common/TextEncoding.h"

#include <QDate>
#include <QFile>

class LogTest : public SettingsFixture
{
};

TEST_F(LogTest, LineFormsOfZapisLog)
{
    m_modul.zapisLog(QString(), QString::fromUtf8("Připojeno k databázi"), true);
    // An empty text that asks for a stamp still gets no stamp: it produces a bare CR LF, which is
    // why lines[1] is "" and the tail begins with "\r\n\r\n".
    m_modul.zapisLog(QString(), QString(), true);
    m_modul.zapisLog(QString(), QStringLiteral("bez razitka"), false);
    m_modul.zapisLog(QString(), QString(), false);

    // With an empty path zapisLog writes to "Orvix-Vaduvod.log" in the program folder.
    const QByteArray bytes = m_dir.read("Orvix-Vaduvod.log");
    // 8-bit code page: "ř" and "á" are single windows-1250 bytes.
    EXPECT_TRUE(bytes.contains(common::toWin1250(QString::fromUtf8("Připojeno k databázi")) + "\r\n"));
    EXPECT_FALSE(bytes.contains("\xC5\x99"));
    // The two unstamped calls write their text as it is, including an empty line, each closed by
    // CR LF.
    EXPECT_TRUE(bytes.endsWith("\r\n\r\nbez razitka\r\n\r\n"));

    const QStringList lines = appLogLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(hasStamp(lines[0]));
    // Only the first ten characters, the dd.MM.yyyy date of the stamp, are compared, so a
    // different second or minute does not fail the test.
    EXPECT_TRUE(lines[0].startsWith(common::formatLogStamp(QDateTime::currentDateTime()).left(10)));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "bez razitka");
    EXPECT_EQ(lines[3], "");
}

TEST_F(LogTest, AppendsToAnExistingLogAndWritesOtherFiles)
{
    // The log already holds a line, so the next write must append to it rather than truncate the
    // file.
    m_dir.write("Orvix-Vaduvod.log", "stary radek\r\n");
    m_modul.zapisLog(QString(), QStringLiteral("novy"), false);
    EXPECT_EQ(m_dir.read("Orvix-Vaduvod.log"), QByteArray("stary radek\r\nnovy\r\n"));

    // A non-empty path sends the line to that file instead of the application log.
    const QString other = m_dir.file("jiny.log");
    m_modul.zapisLog(other, QStringLiteral("jinam"), false);
    EXPECT_EQ(m_dir.read("jiny.log"), QByteArray("jinam\r\n"));
}

TEST_F(LogTest, LogThatCannotBeOpenedIsSkipped)
{
    // The parent folder does not exist, so the open fails; zapisLog must skip the write without
    // creating the file or its folder.
    const QString path = m_dir.file("neexistuje/log.txt");
    m_modul.zapisLog(path, QStringLiteral("text"), true);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LogTest, MissingConfigurationFileBlock)
{
    // With no configuration file, nacist returns false and logs a four-line block: an unstamped
    // empty line, then the dashes, the message and the dashes again, each stamped.
    ASSERT_FALSE(m_modul.nacist());
    const QStringList lines = appLogLines();
    const QString dashes = QStringLiteral("------------------------------------");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(appLogTexts(), QStringList({"", dashes, QString::fromUtf8("Konfigurační soubor NEBYL NALEZEN !!"), dashes}));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(hasStamp(lines[i])) << lines[i].toStdString();
}

TEST_F(LogTest, BlockAfterALoad)
{
    // Only the update interval is set, so the block shows folders derived from the program folder
    // (its Log/ subfolder for logs) and "45 min." taken from cas.
    ASSERT_TRUE(loadBody(R"(<konfigurace><aktualizace cas="45"/></konfigurace>)"));
    const QString app = m_dir.path() + "/";
    const QStringList expected = {
        "",
        QString::fromUtf8("Načtená konfigurace Orvix-Účtenky"),
        "===============================",
        "",
        QString::fromUtf8("Složky serverové služby"),
        "-----------------------",
        QString::fromUtf8(" - umístění souborů aplikace    : ") + app,
        QString::fromUtf8(" - umístění logů aplikace       : ") + app + "Log/",
        QString::fromUtf8(" - konfigurační soubor aplikace : Orvix-Vaduvod Setup.xml"),
        "",
        QString::fromUtf8("Automatická aktualizace"),
        QString::fromUtf8(" - čas kontroly aktualizací     : 45 min."),
    };
    EXPECT_EQ(appLogTexts(), expected);
    const QStringList lines = appLogLines();
    ASSERT_EQ(lines.size(), expected.size());
    // Every non-empty line of the block carries a stamp and every blank line carries none.
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(hasStamp(lines[i]), !expected[i].isEmpty()) << i;
}

TEST_F(LogTest, DeveloperLogOnlyWhenSwitchedOn)
{
    // The developer log name is LogPath + "Ladeni " + today's date as yyyy-MM-dd + ".log".
    const QString path = m_modul.nastaveni().Slozka.LogPath + "Ladeni "
                         + QDate::currentDate().toString("yyyy-MM-dd") + ".log";
    EXPECT_EQ(m_modul.cestaLadeni(), path);

    // VyvojovyLog is off by default, so ladeni must not create the file.
    m_modul.ladeni(QStringLiteral("vypnuto"));
    EXPECT_FALSE(QFile::exists(path));

    m_modul.nastaveni().VyvojovyLog = true;
    m_modul.ladeni(QStringLiteral("zapnuto"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString line = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(line.endsWith("\r\n"));
    // The CR LF is chopped first: the stamp pattern's (.*) would otherwise capture the trailing
    // CR, and withoutStamp would not equal "zapnuto".
    EXPECT_TRUE(hasStamp(line.chopped(2)));
    EXPECT_EQ(withoutStamp(line.chopped(2)), "zapnuto");
}

TEST_F(LogTest, PasswordNeverReachesTheLog)
{
    const QByteArray password = "Zx9-tajne-heslo";
    ASSERT_TRUE(loadBody("<konfigurace><databaze><heslo>" + password + "</heslo></databaze><Vaduvod/></konfigurace>"));
    m_modul.nastaveni().VyvojovyLog = true;
    // With the developer log on, the window save, a node save and a reload all run while the
    // password is loaded, so each of these paths is checked against both logs.
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, true));
    ASSERT_TRUE(m_modul.ulozitUzel("dodavatel"));
    ASSERT_TRUE(m_modul.nacist());
    const QByteArray log = m_dir.read("Orvix-Vaduvod.log");
    EXPECT_FALSE(log.isEmpty());
    EXPECT_FALSE(log.contains(password));
    EXPECT_FALSE(QFile(m_modul.cestaLadeni()).exists() && m_dir.read(m_modul.cestaLadeni()).contains(password));
}
