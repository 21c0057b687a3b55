/*
 * Converts between a supplier's UctenkyTerminal row and a KestrelConfiguration record, field by
 * field, casting each integer to the other side's type. The two functions mirror each other,
 * except that paths get forward slashes, parity becomes one of N, O or E, and the code page is
 * kept in the row as a list position. Each starts from a base supplied by the caller, so fields
 * the other side lacks pass through unchanged.
 */
#include "payments/TerminalMapping.h"

#include <iterator>
#include <utility>

namespace payments {

namespace {

// The order fixes the list positions 0 to 3. For example, codePageFromPosition(2) returns 3 and
// positionFromCodePage(5) returns 3.
constexpr std::int16_t kCodePages[] = {1, 2, 3, 5};

COMPortParity parityFromLetter(const QString& letter)
{
    // Case and surrounding spaces are ignored, so " e " gives paEven. Any other letter, such as
    // "M", gives paNone.
    const QString upper = letter.trimmed().toUpper();
    if (upper == u"O")
        return COMPortParity::paOdd;
    if (upper == u"E")
        return COMPortParity::paEven;
    return COMPortParity::paNone;
}

QString letterFromParity(COMPortParity parity)
{
    switch (parity) {
    case COMPortParity::paOdd:
        return QStringLiteral("O");
    case COMPortParity::paEven:
        return QStringLiteral("E");
    case COMPortParity::paNone:
        break;
    }
    // paNone, and any enum value outside the listed cases, are written as "N".
    return QStringLiteral("N");
}

} // namespace

std::int16_t codePageFromPosition(int position)
{
    // Negative positions and positions past the end, such as 4, give 0 instead of reading outside
    // the array.
    if (position < 0 || position >= static_cast<int>(std::size(kCodePages)))
        return 0;
    return kCodePages[position];
}

int positionFromCodePage(int codePage)
{
    for (int i = 0; i < static_cast<int>(std::size(kCodePages)); ++i) {
        if (kCodePages[i] == codePage)
            return i;
    }
    // 1 is the position of code page 2, so an unknown value such as 4 shows as 2 in the list.
    return 1;
}

KestrelConfiguration configurationFromRow(const db::schema::UctenkyTerminal& row, KestrelConfiguration base)
{
    KestrelConfiguration c = std::move(base);
    c.Profile = row.profile;
    // The row's booleans become the record's integer flags 1 or 0.
    c.Simulation = row.simulation ? 1 : 0;
    c.COMConfig.Port = static_cast<std::uint16_t>(row.comPort);
    c.COMConfig.Speed = static_cast<std::uint32_t>(row.comSpeed);
    c.COMConfig.DataBit = static_cast<std::int16_t>(row.comDataBit);
    c.COMConfig.StopBit = static_cast<std::int16_t>(row.comStopBit);
    c.COMConfig.Parity = parityFromLetter(row.comParity);
    c.ETHConfig.Host = row.ethHost;
    c.ETHConfig.Port = static_cast<std::uint16_t>(row.ethPort);
    c.Timeout.Confirm = static_cast<std::uint32_t>(row.timeConfirm);
    c.Timeout.Response = static_cast<std::uint32_t>(row.timeResponse);
    c.Archivation.PathPackager = row.archivePackager;
    c.Archivation.PackParams = row.archiveParams;
    // Rows written by stations on the other platform hold paths with backslashes.
    c.Archivation.PathArchive = QString(row.archivePath).replace(u'\\', u'/');
    c.Logger.Logging = row.logLogging ? 1 : 0;
    c.Logger.Level = row.logLevel;
    // Same slash conversion as PathArchive. The reverse direction writes paths back as they are in
    // the record.
    c.Logger.PathLog = QString(row.logPath).replace(u'\\', u'/');
    c.Logger.MaxSize = static_cast<std::uint32_t>(row.logMaxSize);
    c.Logger.HistoryDeep = static_cast<std::int16_t>(row.logHistory);
    c.POSProtocol.Protocol = row.posProtocol;
    c.POSProtocol.DeviceMsg = static_cast<std::int16_t>(row.posDevice);
    // Position 0 gives 1, and an out-of-range position gives 0.
    c.POSTerminal.CodePage = codePageFromPosition(row.posCodePage);
    c.POSTerminal.Printing = static_cast<std::int16_t>(row.posPrinting);
    return c;
}

db::schema::UctenkyTerminal rowFromConfiguration(const KestrelConfiguration& c, db::schema::UctenkyTerminal base)
{
    db::schema::UctenkyTerminal row = std::move(base);
    row.profile = c.Profile;
    // Any nonzero Simulation counts as true.
    row.simulation = c.Simulation != 0;
    row.comPort = c.COMConfig.Port;
    row.comSpeed = static_cast<int>(c.COMConfig.Speed);
    row.comDataBit = c.COMConfig.DataBit;
    row.comStopBit = c.COMConfig.StopBit;
    row.comParity = letterFromParity(c.COMConfig.Parity);
    row.ethHost = c.ETHConfig.Host;
    row.ethPort = c.ETHConfig.Port;
    row.timeConfirm = static_cast<int>(c.Timeout.Confirm);
    row.timeResponse = static_cast<int>(c.Timeout.Response);
    row.archivePackager = c.Archivation.PathPackager;
    row.archiveParams = c.Archivation.PackParams;
    row.archivePath = c.Archivation.PathArchive;
    row.logLogging = c.Logger.Logging != 0;
    row.logLevel = c.Logger.Level;
    row.logPath = c.Logger.PathLog;
    row.logMaxSize = static_cast<int>(c.Logger.MaxSize);
    row.logHistory = c.Logger.HistoryDeep;
    row.posProtocol = c.POSProtocol.Protocol;
    row.posDevice = c.POSProtocol.DeviceMsg;
    row.posCodePage = positionFromCodePage(c.POSTerminal.CodePage);
    row.posPrinting = c.POSTerminal.Printing;
    return row;
}

} // namespace payments
