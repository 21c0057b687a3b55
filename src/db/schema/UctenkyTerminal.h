/*
 * Holds one row of the card-terminal configuration table, with each member initialised to the
 * table's default so that a default-constructed value stands for a terminal not yet configured;
 * the three transaction kinds (credit, debit, cashback) each keep a count and a 64-bit sum.
 */
#pragma once

#include <QString>

namespace db::schema {

// A row of UctenkyTerminal: the card-terminal configuration, with the
// defaults of the table.
struct UctenkyTerminal
{
    int id = 0;
    bool useTerminal = false;
    int profile = 0;
    int comPort = 1;
    int comSpeed = 9600;
    int comDataBit = 8;
    int comStopBit = 1;
    QString comParity = QStringLiteral("N");
    QString ethHost = QStringLiteral("127.0.0.1");
    int ethPort = 2050;
    int timeConfirm = 15000;      // ms
    int timeResponse = 60000;     // ms
    QString archivePackager;
    QString archiveParams;
    QString archivePath = QStringLiteral("\\Archiv");
    bool logLogging = true;
    QString logLevel = QStringLiteral("ERROR");
    QString logPath = QStringLiteral(".\\Log");
    int logMaxSize = 1024;
    int logHistory = 10;
    QString posProtocol = QStringLiteral("B0");
    int posDevice = 0;
    int posCodePage = 1;
    int posPrinting = 2;
    bool simulation = false;
    int creditNum = 0;
    qint64 creditSum = 0;
    int debitNum = 0;
    qint64 debitSum = 0;
    int cashbackNum = 0;
    qint64 cashbackSum = 0;

    // Member-wise equality over every field, so a form can compare the edited copy with the loaded
    // row and tell whether anything needs saving.
    friend bool operator==(const UctenkyTerminal&, const UctenkyTerminal&) = default;
};

} // namespace db::schema
