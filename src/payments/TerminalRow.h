#pragma once

#include <QString>

#include <cstdint>

namespace payments {

// One row of UctenkyTerminal: the terminal settings of one supplier
// (id = supplier id), with the column defaults of the table.
struct TerminalRow
{
    int id = 0;
    int useTerminal = 0;                       // 1: card payments go through the terminal
    int profile = 0;                           // 1 TCP/IP, 0 COM
    int comPort = 1;
    int comSpeed = 9600;
    int comDatabit = 8;
    int comStopbit = 1;
    QString comParity = QStringLiteral("N");   // "N", "O" or "E"
    QString ethHost = QStringLiteral("127.0.0.1");
    int ethPort = 2050;
    int timeConfirm = 15000;                   // milliseconds
    int timeResponse = 60000;                  // milliseconds
    QString archivePackager;
    QString archiveParams;
    QString archivePath = QStringLiteral("/Archiv");
    int logLogging = 1;
    QString logLevel = QStringLiteral("ERROR");
    QString logPath = QStringLiteral("./Log");
    int logMaxSize = 1024;
    int logHistory = 10;
    QString posProtocol = QStringLiteral("B0");
    int posDevice = 0;
    int posCodepage = 1;                       // position in the list of code pages (1 = ISO-8859-2)
    int posPrinting = 2;                       // 0 nobody, 1 merchant, 2 merchant and customer
    int simulation = 0;
    int creditNum = 0;
    std::int64_t creditSum = 0;
    int debitNum = 0;
    std::int64_t debitSum = 0;
    int cashbackNum = 0;
    std::int64_t cashbackSum = 0;

    friend bool operator==(const TerminalRow&, const TerminalRow&) = default;
};

} // namespace payments
