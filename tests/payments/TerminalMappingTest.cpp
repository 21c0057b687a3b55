/*
 * Checks the mapping between a UctenkyTerminal database row and a KestrelConfiguration record, in
 * both directions. configurationFromRow fills the record from the columns and takes what has no
 * column from a base record. rowFromConfiguration goes the other way and keeps the row-only
 * columns of a base row. Parity is stored as a letter and the code page as a list position, each
 * with its own pair of conversion functions.
 */
#include "payments/TerminalMapping.h"

#include <gtest/gtest.h>

using namespace payments;

TEST(TerminalMappingTest, ColumnDefaultsMatchTheRecordDefaults)
{
    KestrelConfiguration base;
    base.ConfigFilePath = "/program/";
    base.Logger.PathLog = "/program/Log";
    // A default row must give the base record, apart from the two columns whose defaults differ.
    // The config path has no column, so it comes from the base.
    const KestrelConfiguration fromRow = configurationFromRow(db::schema::UctenkyTerminal{}, base);

    KestrelConfiguration expected = base;
    expected.Profile = 0;            // a new row starts on the serial line
    expected.Logger.PathLog = "./Log";
    EXPECT_EQ(fromRow, expected);
}

TEST(TerminalMappingTest, RowAndRecordCarryTheSameSettings)
{
    db::schema::UctenkyTerminal row;
    row.id = 3;
    row.useTerminal = true;
    row.profile = 1;
    row.simulation = true;
    row.comPort = 2;
    row.comSpeed = 19200;
    row.comDataBit = 7;
    row.comStopBit = 2;
    row.comParity = "O";
    row.ethHost = "10.0.0.7";
    row.ethPort = 1236;
    row.timeConfirm = 20000;
    row.timeResponse = 90000;
    row.archivePackager = "/usr/bin/zip";
    row.archiveParams = "-q";
    row.archivePath = "/archiv";
    row.logLogging = false;
    row.logLevel = "WARNING";
    row.logPath = "/var/log/terminal";
    row.logMaxSize = 4096;
    row.logHistory = 20;
    row.posProtocol = "B1";
    row.posDevice = 1;
    row.posCodePage = 3;
    row.posPrinting = 1;
    row.debitNum = 5;
    row.debitSum = 123456;

    // posCodePage holds a list position, so 3 becomes code page 5 in the record, and the booleans
    // become 0 or 1.
    const KestrelConfiguration c = configurationFromRow(row);
    EXPECT_EQ(c.Profile, 1);
    EXPECT_EQ(c.Simulation, 1);
    EXPECT_EQ(c.COMConfig, (ConfigCOMPort{2, 19200, 7, 2, COMPortParity::paOdd}));
    EXPECT_EQ(c.ETHConfig, (ConfigEthernet{"10.0.0.7", 1236}));
    EXPECT_EQ(c.Timeout, (TimeoutLimit{20000, 90000}));
    EXPECT_EQ(c.Archivation, (ConfigArchivation{"/usr/bin/zip", "-q", "/archiv"}));
    EXPECT_EQ(c.Logger, (ConfigLogger{0, "WARNING", "/var/log/terminal", 4096, 20}));
    EXPECT_EQ(c.POSProtocol, (ConfigPOSProtocol{"B1", 1}));
    EXPECT_EQ(c.POSTerminal, (ConfigPOSTerminal{5, 1}));

    // The columns without a field in the record come from the base row.
    db::schema::UctenkyTerminal base;
    base.id = 3;
    base.useTerminal = true;
    base.debitNum = 5;
    base.debitSum = 123456;
    // Mapping back with a base that carries id, useTerminal and the debit totals must rebuild the
    // original row exactly.
    EXPECT_EQ(rowFromConfiguration(c, base), row);
}

TEST(TerminalMappingTest, ParityLetters)
{
    // Letters are read regardless of case, and an unknown or empty letter falls back to no parity.
    // Writing gives the upper-case letter for each of the three parities.
    const std::pair<const char*, COMPortParity> cases[] = {
        {"N", COMPortParity::paNone}, {"O", COMPortParity::paOdd}, {"E", COMPortParity::paEven},
        {"e", COMPortParity::paEven}, {"M", COMPortParity::paNone}, {"", COMPortParity::paNone}};
    for (const auto& [letter, parity] : cases) {
        SCOPED_TRACE(letter);
        db::schema::UctenkyTerminal row;
        row.comParity = letter;
        EXPECT_EQ(configurationFromRow(row).COMConfig.Parity, parity);
    }
    KestrelConfiguration c;
    for (const auto& [parity, letter] : {std::pair{COMPortParity::paNone, "N"}, std::pair{COMPortParity::paOdd, "O"},
                                         std::pair{COMPortParity::paEven, "E"}}) {
        c.COMConfig.Parity = parity;
        EXPECT_EQ(rowFromConfiguration(c).comParity, letter);
    }
}

TEST(TerminalMappingTest, CodePagePositions)
{
    // Positions 0 to 3 stand for code pages 1, 2, 3 and 5. A position outside that range yields 0.
    // A code page not in the list maps to position 1, the one for code page 2.
    const std::pair<int, int> pairs[] = {{0, 1}, {1, 2}, {2, 3}, {3, 5}};
    for (const auto& [position, codePage] : pairs) {
        EXPECT_EQ(codePageFromPosition(position), codePage);
        EXPECT_EQ(positionFromCodePage(codePage), position);
    }
    EXPECT_EQ(codePageFromPosition(-1), 0);
    EXPECT_EQ(codePageFromPosition(4), 0);
    EXPECT_EQ(positionFromCodePage(0), 1);
    EXPECT_EQ(positionFromCodePage(4), 1);
}
