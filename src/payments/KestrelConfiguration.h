#pragma once

#include <QString>

#include <cstdint>

namespace payments {

enum class COMPortParity { paNone, paOdd, paEven };

struct ConfigCOMPort
{
    std::uint16_t Port = 1;        // COM port number
    std::uint32_t Speed = 9600;    // baud
    std::int16_t DataBit = 8;
    std::int16_t StopBit = 1;
    COMPortParity Parity = COMPortParity::paNone;

    friend bool operator==(const ConfigCOMPort&, const ConfigCOMPort&) = default;
};

struct ConfigEthernet
{
    QString Host = QStringLiteral("127.0.0.1");  // IPv4 address of the terminal
    std::uint16_t Port = 2050;

    friend bool operator==(const ConfigEthernet&, const ConfigEthernet&) = default;
};

struct TimeoutLimit
{
    std::uint32_t Confirm = 15000;   // milliseconds
    std::uint32_t Response = 60000;  // milliseconds

    friend bool operator==(const TimeoutLimit&, const TimeoutLimit&) = default;
};

struct ConfigArchivation
{
    QString PathPackager;
    QString PackParams;
    QString PathArchive = QStringLiteral("/Archiv");

    friend bool operator==(const ConfigArchivation&, const ConfigArchivation&) = default;
};

struct ConfigLogger
{
    std::int16_t Logging = 1;                 // 0 or 1
    QString Level = QStringLiteral("ERROR");  // "ERROR" or "WARNING"
    QString PathLog;                          // program folder + "Log" (set by InitSetting)
    std::uint32_t MaxSize = 1024;
    std::int16_t HistoryDeep = 10;

    friend bool operator==(const ConfigLogger&, const ConfigLogger&) = default;
};

struct ConfigPOSProtocol
{
    QString Protocol = QStringLiteral("B0");  // protocol version letters
    std::int16_t DeviceMsg = 0;               // 1: requests accept device messages

    friend bool operator==(const ConfigPOSProtocol&, const ConfigPOSProtocol&) = default;
};

struct ConfigPOSTerminal
{
    std::int16_t CodePage = 2;  // ISO 8859 part of the terminal's characters: 1, 2, 3 or 5
    std::int16_t Printing = 2;  // paper ticket: 0 nobody, 1 merchant, 2 merchant and customer

    friend bool operator==(const ConfigPOSTerminal&, const ConfigPOSTerminal&) = default;
};

// The settings of the card terminal as held in "EcrCfg.ini".
struct KestrelConfiguration
{
    QString ConfigFilePath;     // folder of "EcrCfg.ini" (the program folder)
    std::int32_t Profile = 1;   // 1 Ethernet (TCP/IP), 0 serial line
    ConfigCOMPort COMConfig;
    ConfigEthernet ETHConfig;
    TimeoutLimit Timeout;
    ConfigArchivation Archivation;
    ConfigLogger Logger;
    ConfigPOSProtocol POSProtocol;
    ConfigPOSTerminal POSTerminal;
    std::int16_t Simulation = 0;  // 1: the library's test interface is on

    friend bool operator==(const KestrelConfiguration&, const KestrelConfiguration&) = default;
};

} // namespace payments
