/*
 * Checks the log file end to end: line format, masking of card numbers in dumps and ticket text,
 * split responses, timeout defaults, padding of the last dump row, the fallback folder, level
 * filtering, logging switched off, and which configuration is used. Each test opens the library
 * with a [Logger] section from loggerConfig, does some work (often a purchase against the
 * simulator), closes it and reads back the day's log. dumps and received turn the hexadecimal dump
 * rows back into bytes, so that masking is checked on the bytes actually logged.
 */
#include "TermlinkFixture.h"

#include "support/TermsimLauncher.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <ctime>

namespace {

class LogTest : public TermlinkFixture
{
protected:
    // Today's log file name from the local date, in the LOG_yymmdd.txt form the library writes.
    static std::string logName()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char name[32];
        std::strftime(name, sizeof name, "LOG_%y%m%d.txt", &local);
        return name;
    }

    // A missing file reads as empty, which the tests take as no log; Latin-1 keeps each byte as
    // one character.
    static QString readFile(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll());
    }

    std::string loggerConfig(const std::string& level, const std::string& pathLog) const
    {
        // Lines end in CRLF as in an ini file; without Logging=1 nothing is written.
        return "[Logger]\r\nLogging=1\r\nLevel=" + level + "\r\nPathLog=" + pathLog + "\r\n";
    }

    struct Dump
    {
        QString title;
        std::string bytes;
    };

    // The data dumps of a log, read back from their hexadecimal columns.
    static std::vector<Dump> dumps(const QString& log)
    {
        std::vector<Dump> result;
        const QStringList lines = log.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const qsizetype titleAt = lines[i].indexOf("[TRACE][TITLE:");
            if (titleAt < 0)
                continue;
            Dump dump;
            dump.title = lines[i].mid(titleAt + 14).chopped(1);
            for (i += 2; i < lines.size() && lines[i].startsWith('\t'); ++i) {
                for (const QString& hex : lines[i].mid(1, 48).split(' ', Qt::SkipEmptyParts))
                    dump.bytes += static_cast<char>(hex.toInt(nullptr, 16));
            }
            result.push_back(dump);
        }
        return result;
    }

    // Everything received, dump after dump, and how many dumps held more than
    // a confirmation.
    static std::pair<std::string, int> received(const QString& log)
    {
        std::string bytes;
        int messages = 0;
        for (const Dump& dump : dumps(log)) {
            if (!dump.title.startsWith("Reciave ") && !dump.title.startsWith("Received Data :"))
                continue;
            EXPECT_TRUE(dump.title.endsWith(QString::number(dump.bytes.size()))) << dump.title.toStdString();
            bytes += dump.bytes;
            messages += dump.bytes.size() > 38;
        }
        return {bytes, messages};
    }

    // Opens the library on the simulator with a DEBUG log in folder and runs a purchase.
    void purchaseWithLog(testsupport::TermsimLauncher& sim, bool tcp, const std::string& folder)
    {
        QDir().mkpath(QString::fromStdString(folder));
        const std::string logger = loggerConfig("ERROR", folder);
        ASSERT_EQ(api->OpenLibrary((tcp ? tcpConfig(sim.port(), logger) : serialConfig(sim.ptyPath(), logger)).c_str()),
                  0);
        const int in = createTrees(1);
        api->AddIntTag(in, tag::kAmount, 1234);
        ASSERT_EQ(api->RunTransaction(kind::kPurchase, 0), 0);
        EXPECT_EQ(api->CloseLibrary(), 0);
    }
};

TEST_F(LogTest, LinesHaveTheirFormatAndCardNumbersAreMasked)
{
    const std::string folder = programDir() + "/Log";
    QDir().mkpath(QString::fromStdString(folder));
    testsupport::TermsimLauncher sim;
    ASSERT_TRUE(sim.startTcp());
    ASSERT_EQ(api->OpenLibrary(tcpConfig(sim.port(), loggerConfig("ERROR", folder)).c_str()), 0);
    const int in = createTrees(1);
    api->AddIntTag(in, tag::kAmount, 1234);
    ASSERT_EQ(api->RunTransaction(kind::kPurchase, 0), 0);
    EXPECT_EQ(api->CloseLibrary(), 0);

    const QString log = readFile(folder + "/" + logName());
    ASSERT_FALSE(log.isEmpty());
    // A line is a number in brackets, an 8+6-digit time stamp, the source file and line, the
    // level, and the message in brackets followed by two spaces; here the message runs over a line
    // break before its closing bracket.
    const QRegularExpression openLine(
        R"(\[\d+\]\[\d{8}-\d{6}\]\[KestrelPosLib\.cpp:\d+\]\[INFO\] \[I_OpenLibrary [^\n]*EcrCfg\.ini\n\]  \n)");
    EXPECT_TRUE(openLine.match(log).hasMatch());
    EXPECT_TRUE(log.contains("[CPostProtocol::init:"));
    EXPECT_TRUE(log.contains("][WARNING] [PostProtocol Initialization OK]  \n"));
    EXPECT_TRUE(log.contains("][DEBUG] [Type TCP IP = 127.0.0.1, port = "));
    EXPECT_TRUE(log.contains("][DEBUG] [WSA Init Ok]"));
    EXPECT_TRUE(log.contains("][INFO] [Purchase finish OK]"));
    EXPECT_TRUE(log.contains("[TRACE][TITLE:Send ]\n[ \n\t02 42 30 30 31 "));
    EXPECT_TRUE(log.contains("[TRACE][TITLE:Reciave 38]"));

    // The dump and every line show at most the first six and last four digits.
    EXPECT_FALSE(log.contains("4111111111111111"));
    EXPECT_FALSE(log.contains("34 31 31 31 31 31 31 31 31 31"));
    EXPECT_TRUE(log.contains("50 34 31 31 31 31 31 2a"));  // "P411111*"
}

TEST_F(LogTest, ResponseInTwoPiecesIsDumpedWholeAndMasked)
{
    for (const bool tcp : {true, false}) {
        SCOPED_TRACE(tcp ? "TCP" : "serial line");
        // The first piece ends in the middle of the card number.
        const QStringList arguments{"--card", "4761739001010010", "--split", "66"};
        testsupport::TermsimLauncher sim;
        ASSERT_TRUE(tcp ? sim.startTcp(arguments) : sim.startPty(arguments));
        const std::string folder = programDir() + (tcp ? "/tcp" : "/serial");
        purchaseWithLog(sim, tcp, folder);
        EXPECT_EQ(outString(8), "4761739001010010");

        const QString log = readFile(folder + "/" + logName());
        // received joins all receive dumps, so the masked number is found even if the pieces were
        // logged apart; messages == 1 means only one dump was larger than a confirmation.
        const auto [bytes, messages] = received(log);
        EXPECT_EQ(messages, 1);
        // 476173******0010 keeps the first six and the last four of the sixteen digits.
        EXPECT_NE(bytes.find("\x1CP476173******0010\x1C"), std::string::npos);
        EXPECT_EQ(bytes.find("4761739001010010"), std::string::npos);
        EXPECT_FALSE(log.contains("4761739001010010"));
    }
}

TEST_F(LogTest, CardNumbersInTicketTextAreMasked)
{
    const std::string ticket = "KARTA4761739001010010 / 4761 7390 0101 0010 / 4761-7390-0101-0010 / 4761739001010010";
    testsupport::TermsimLauncher sim;
    ASSERT_TRUE(sim.startTcp({"--ticket", QString::fromStdString(ticket)}));
    const std::string folder = programDir() + "/Log";
    purchaseWithLog(sim, true, folder);
    ASSERT_FALSE(calls.prints.empty());
    EXPECT_EQ(calls.prints[0].ticket, ticket);  // the program gets the ticket as it is

    const auto [bytes, messages] = received(readFile(folder + "/" + logName()));
    EXPECT_EQ(messages, 1);
    // Each form (run-on after letters, in groups of four with spaces or dashes, plain) keeps six
    // leading and four trailing digits, with its separators left in place.
    EXPECT_NE(bytes.find("KARTA476173******0010 / 4761 73** **** 0010 / 4761-73**-****-0010 / 476173******0010"),
              std::string::npos)
        << bytes;
}

TEST_F(LogTest, TimeoutsBelowOneSecondTakeTheDefaults)
{
    struct Case
    {
        std::string confirm;
        std::string response;
        int usedConfirm;
        int usedResponse;
    };
    // A value under 1000 ms, negative, empty or not a number falls back to 15000 for the
    // confirmation timeout and 60000 for the response timeout; 1000 itself is kept.
    const Case cases[] = {
        {"0", "0", 15000, 60000},
        {"999", "1000", 15000, 1000},
        {"-5", "", 15000, 60000},
        {"1000", "abc", 1000, 60000},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirm + " / " + c.response);
        const std::string folder = programDir() + "/log" + std::to_string(++n);
        QDir().mkpath(QString::fromStdString(folder));
        ASSERT_EQ(api->OpenLibrary(writeConfig("[General]\r\ntimeConfirm=" + c.confirm + "\r\ntimeResponse="
                                               + c.response + "\r\n" + loggerConfig("ERROR", folder))
                                       .c_str()),
                  0);
        api->CloseLibrary();
        const QString log = readFile(folder + "/" + logName());
        EXPECT_TRUE(log.contains(QString("[DEBUG] [Timeout Confirm = %1]").arg(c.usedConfirm)));
        EXPECT_TRUE(log.contains(QString("[DEBUG] [Timeout Response = %1]").arg(c.usedResponse)));
        // A WARNING line appears exactly when the default was used.
        EXPECT_EQ(log.contains("[WARNING] [timeConfirm = "), c.usedConfirm == 15000);
        EXPECT_EQ(log.contains("[WARNING] [timeResponse = "), c.usedResponse == 60000);
    }
    EXPECT_TRUE(readFile(programDir() + "/log1/" + logName())
                    .contains("[WARNING] [timeResponse = 0 is below 1000 ms, 60000 used]"));
}

TEST_F(LogTest, DumpLinesPadTheirLastRow)
{
    const std::string folder = programDir();
    testsupport::TermsimLauncher sim;
    ASSERT_TRUE(sim.startTcp());
    ASSERT_EQ(api->OpenLibrary(tcpConfig(sim.port(), loggerConfig("ERROR", folder)).c_str()), 0);
    createTrees(8);
    ASSERT_EQ(api->RunTransaction(kind::kSubTotals, 0), 0);
    api->CloseLibrary();

    // The 42-byte request "T65": two full rows and one of ten bytes.
    const QString log = readFile(folder + "/" + logName());
    // Ten hex pairs, six blank 3-character columns for the missing bytes, a space, then the ten
    // characters of the text column.
    const QRegularExpression shortRow(R"(\n\t(?:[0-9a-f]{2} ){10}(?:   ){6} [^\n]{10}\n\]\n)");
    EXPECT_TRUE(shortRow.match(log).hasMatch()) << log.toStdString();
}

TEST_F(LogTest, MissingLogFolderFallsBackToLogDef)
{
    // A PathLog that does not exist is not created; the log goes to LogDef under the working
    // folder instead.
    ASSERT_EQ(api->OpenLibrary(writeConfig(loggerConfig("WARNING", programDir() + "/missing")).c_str()), 0);
    api->CloseLibrary();
    EXPECT_FALSE(readFile(workDir() + "/LogDef/" + logName()).isEmpty());
    EXPECT_FALSE(QDir(QString::fromStdString(programDir() + "/missing")).exists());
}

TEST_F(LogTest, LevelsSwitchLinesOnAndOff)
{
    struct Case
    {
        std::string level;
        bool info;
        bool error;
        bool debug;
    };
    // ERROR writes INFO, ERROR and DEBUG lines, and WARNING keeps only INFO. A lower-case level
    // matches nothing, and then no file is created.
    const Case cases[] = {
        {"ERROR", true, true, true},
        {"WARNING", true, false, false},
        {"error", false, false, false},  // compared exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string folder = programDir() + "/log-" + c.level;
        QDir().mkpath(QString::fromStdString(folder));
        ASSERT_EQ(api->OpenLibrary(writeConfig(loggerConfig(c.level, folder)).c_str()), 0);
        api->RegisterDisplayCB(nullptr);  // an ERROR line
        api->CloseLibrary();
        const QString log = readFile(folder + "/" + logName());
        EXPECT_EQ(log.contains("][INFO] [I_OpenLibrary"), c.info);
        EXPECT_EQ(log.contains("][ERROR] [Display CB registering failed\n]"), c.error);
        EXPECT_EQ(log.contains("][DEBUG] [Type COM RS232 : COM  = COM1]"), c.debug);
        if (!c.info) {
            EXPECT_FALSE(QFile::exists(QString::fromStdString(folder + "/" + logName())));
        }
    }
}

TEST_F(LogTest, LoggingOffWritesNothing)
{
    // Logging=1 is left out, so neither PathLog nor LogDef receives a file.
    ASSERT_EQ(api->OpenLibrary(writeConfig("[Logger]\r\nLevel=ERROR\r\nPathLog=" + programDir() + "\r\n").c_str()), 0);
    api->CloseLibrary();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(programDir() + "/" + logName())));
    EXPECT_FALSE(QDir(QString::fromStdString(workDir() + "/LogDef")).exists());
}

TEST_F(LogTest, GivenConfigurationWinsOverLinesLoggedBeforeTheOpen)
{
    // SetUp registered the callbacks before the open, which logs; the settings
    // must still come from the file the caller names, not from the working folder.
    const std::string folder = programDir() + "/given";
    QDir().mkpath(QString::fromStdString(folder));
    ASSERT_EQ(api->OpenLibrary(writeConfig(loggerConfig("WARNING", folder)).c_str()), 0);
    api->CloseLibrary();
    // The open line names the config path under programDir, which shows the settings came from
    // that file.
    EXPECT_TRUE(readFile(folder + "/" + logName()).contains(QString::fromStdString("I_OpenLibrary " + programDir())));
}

} // namespace
