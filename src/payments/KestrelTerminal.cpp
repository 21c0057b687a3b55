/*
 * Loads and saves the terminal record of KestrelTerminal to and from "EcrCfg.ini" in its
 * ConfigFilePath folder through IniFile. loadSetting resets the record to defaults and then reads
 * each key through Reader, which gives the default for a missing or non-numeric value, before
 * applying each field's range rule. saveSetting creates the file from kTemplate when it is absent,
 * corrects out-of-range values in the record itself, sets every key in place and writes the file
 * once at the end. Any failure is thrown as Error. Because the constructor sets the defaults,
 * getKestrelSetting returns a filled record even before any load.
 */
#include "payments/KestrelTerminal.h"

#include "payments/Error.h"
#include "payments/IniFile.h"

#include "common/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <optional>

namespace payments {

namespace {

// The text of a new "EcrCfg.ini" as the terminal's maker gives it, written
// byte for byte with its spelling; the values are set into it afterwards.
const char* const kTemplate[] = {
    ";Ecr dll parameters definition and description",
    "",
    "; ---------------------------------------",
    ";----------- public section -------------",
    "; ---------------------------------------",
    "[General]",
    "; profileName: Dll uses specific setting",
    "; none or not exists: Dll uses default HC parameters] default communication profile",
    "",
    "DefaultProfile=Profile_Eth",
    "",
    "; Time out for recieve confirm from POS in ms",
    "timeConfirm=15000",
    "",
    "; Time Out for recieve respns authorization from POS in ms",
    "timeResponse=60000",
    "",
    "",
    "; profile contains specific settings for serial connection",
    "[Profile_Com]",
    "; port number which may be used for communications",
    "portNo=1",
    "",
    "; serial boudrate in Bd",
    "Speed=9600",
    "",
    "DataBit=8",
    "StopBit=1",
    "",
    "; [odd, even]",
    "Parity=none",
    "",
    "",
    "; profile contains specific settings for ethernet connection",
    "[Profile_Eth]",
    "TerminalIP=127.0.0.1",
    "TerminalPort=2050",
    "",
    "[Archivation]",
    "; relative location for packager tool",
    "pathPackager=\"/pack/pack.exe\"",
    "; specific parameters for packager",
    "packParams=",
    "; specific path for archived log files",
    "pathArch=/Archiv",
    "; archivation was execuded by time",
    "packByTime=",
    "; archivation was executed by exceeded log file limit",
    "packByLimit",
    "; archivation was executed by open/close DLL interface",
    "packByClose=",
    "pathPacker=",
    "",
    "; Seting for accept or not accept device mesages from POST - NEW",
    "[PosProtocol]",
    "Protocol=B0",
    "DeviceMsg=0",
    "",
    "[PosTerminal]",
    "CodingPage=2",
    "Printing=2",
    "",
    "",
    "; ---------------------------------------",
    "; ---------- private section ------------",
    "; ---------------------------------------",
    "; This section can be situated in another config file than public section.",
    "; It is assumed to use only for KESTREL testing and resolving problems.",
    "; It is recommended to avoid using in production field.",
    "",
    "",
    "[Logger]",
    "; on / off",
    "Logging=1",
    "; level through the project\tERROR nebo WARNING",
    "Level=ERROR",
    "; log location , jestli nexistuji vytvorit",
    "PathLog=.\\LogDef",
    "; max size of the log file",
    "MaxSize=1024",
    "; max count of history files",
    "HistoryDeep=200",
    "",
    "[Diagnostics]",
    "; not specified yed - only for DEBUG mode of DLL",
    "",
    "[Simulation]",
    "; Activation KESTREL test interface",
    "KestrelIface=0",
};
// Guards the template's line count, which changes when a line is added or removed, or when two
// adjacent literals merge because a comma is dropped.
static_assert(std::size(kTemplate) == 89);

// An integer as the platform's INI reader converts it: decimal, or hexadecimal
// after "$" or "0x".
std::optional<qint64> parseIniInt(const QString& raw)
{
    // Hex digits follow the prefix, so "$1F" and "0x1F" both give 31, while "1F" fails in base 10
    // and the caller uses its default.
    const QString text = raw.trimmed();
    bool ok = false;
    qint64 value = 0;
    if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toLongLong(&ok, 16);
    else
        value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Defaults and the one-second floor, shared by loadSetting through timeout() and by the same
// checks in saveSetting.
constexpr std::uint32_t kDefaultConfirm = 15000;
constexpr std::uint32_t kDefaultResponse = 60000;
constexpr qint64 kShortestTimeout = 1000;

// The library takes its default for a timeout below one second (0 would wait
// for ever); the record takes the same, so that the countdown shown to the
// operator is the time the library waits.
std::uint32_t timeout(qint64 value, std::uint32_t fallback)
{
    if (value < kShortestTimeout)
        return fallback;
    // 999 gives the fallback, and values above the largest signed 32-bit number are capped, so
    // 5000000000 becomes 2147483647.
    return static_cast<std::uint32_t>(std::min<qint64>(value, 0x7FFFFFFF));
}

// Reads typed values from an IniFile that has already been read, and gives the caller's default
// for a missing key. It holds a reference, so the IniFile must outlive it.
class Reader
{
public:
    explicit Reader(const IniFile& ini) : m_ini(ini) {}

    QString text(const char* section, const char* key, const QString& fallback) const
    {
        return m_ini.value(QLatin1String(section), QLatin1String(key)).value_or(fallback);
    }

    qint64 number(const char* section, const char* key, qint64 fallback) const
    {
        const auto value = m_ini.value(QLatin1String(section), QLatin1String(key));
        if (!value)
            return fallback;
        // A value that parseIniInt rejects, such as "DeviceMsg=abc", gives the fallback just as a
        // missing key does.
        return parseIniInt(*value).value_or(fallback);
    }

private:
    const IniFile& m_ini;
};

// Each template line gets CR LF, so IniFile later reuses CR LF for any line it adds. NewOnly makes
// the open fail when the file has appeared in the meantime, and that failure is thrown instead of
// overwriting the file.
void writeTemplate(const QString& path)
{
    QByteArray bytes;
    for (const char* line : kTemplate)
        bytes += QByteArray(line) + QByteArrayLiteral("\r\n");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size()
        || !file.flush())
        throw Error(path + QStringLiteral(": ") + file.errorString());
}

// A round trip through windows-1250 changes any character that the code page cannot hold, so
// inequality marks such text.
bool fitsWin1250(const QString& text)
{
    return common::fromWin1250(common::toWin1250(text)) == text;
}

// Any value outside the three enumerators also gives "none".
QString parityText(COMPortParity parity)
{
    switch (parity) {
    case COMPortParity::paOdd:
        return QStringLiteral("odd");
    case COMPortParity::paEven:
        return QStringLiteral("even");
    case COMPortParity::paNone:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

// cleanPath drops a trailing separator and doubled ones, so initSetting appends exactly one "/".
KestrelTerminal::KestrelTerminal(const QString& programDir)
    : m_programDir(QDir::cleanPath(programDir))
{
    initSetting();
}

void KestrelTerminal::initSetting()
{
    // A fresh record discards every earlier value, including a ConfigFilePath taken through
    // setKestrelSetting.
    m_config = KestrelConfiguration{};
    m_config.ConfigFilePath = m_programDir + QLatin1Char('/');
    // The log folder default depends on the program folder, so it is set here rather than in the
    // struct.
    m_config.Logger.PathLog = m_config.ConfigFilePath + QStringLiteral("Log");
}

QString KestrelTerminal::configFile() const
{
    QString folder = m_config.ConfigFilePath;
    // A caller's ConfigFilePath may lack the final "/", so one is added here. An empty folder
    // leaves the bare file name, which is relative to the current folder.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("EcrCfg.ini");
}

int KestrelTerminal::loadSetting()
{
    initSetting();
    const QString path = configFile();
    // A missing file is a result, not an error: the record keeps the defaults set by initSetting.
    if (!QFileInfo::exists(path))
        return kFileNotFound;
    IniFile ini(path);
    if (!ini.read())
        throw Error(ini.errorString());
    const Reader r(ini);
    KestrelConfiguration& c = m_config;

    // Only "Profile_Eth", in any case, selects Ethernet; any other name or a missing key gives 0,
    // the serial line.
    c.Profile = r.text("General", "DefaultProfile", QStringLiteral("Profile_Com")).toUpper() == u"PROFILE_ETH" ? 1 : 0;
    c.Timeout.Confirm = timeout(r.number("General", "timeConfirm", kDefaultConfirm), kDefaultConfirm);
    c.Timeout.Response = timeout(r.number("General", "timeResponse", kDefaultResponse), kDefaultResponse);

    c.COMConfig.Port = static_cast<std::uint16_t>(r.number("Profile_Com", "portNo", 1));
    c.COMConfig.Speed = static_cast<std::uint32_t>(r.number("Profile_Com", "Speed", 9600));
    c.COMConfig.DataBit = static_cast<std::int16_t>(r.number("Profile_Com", "DataBit", 8));
    c.COMConfig.StopBit = static_cast<std::int16_t>(r.number("Profile_Com", "StopBit", 1));
    // Matched without regard to case; anything but odd or even, including a missing key, gives
    // none.
    const QString parity = r.text("Profile_Com", "Parity", QStringLiteral("none")).toUpper();
    c.COMConfig.Parity = parity == u"ODD"    ? COMPortParity::paOdd
                         : parity == u"EVEN" ? COMPortParity::paEven
                                             : COMPortParity::paNone;

    c.ETHConfig.Host = r.text("Profile_Eth", "TerminalIP", QStringLiteral("127.0.0.1"));
    c.ETHConfig.Port = static_cast<std::uint16_t>(r.number("Profile_Eth", "TerminalPort", 2050));

    c.Archivation.PathPackager = r.text("Archivation", "pathPacker", QString());
    c.Archivation.PackParams = r.text("Archivation", "packParams", QString());
    c.Archivation.PathArchive = r.text("Archivation", "pathArch", QStringLiteral("/Archiv"));

    c.POSProtocol.Protocol = r.text("PosProtocol", "Protocol", QStringLiteral("B0"));
    c.POSProtocol.DeviceMsg = static_cast<std::int16_t>(r.number("PosProtocol", "DeviceMsg", 0));

    // A code page outside 1, 2, 3 and 5 becomes 0 in the record, so CodingPage=4 gives 0, which
    // saveSetting later writes as 2.
    const qint64 codePage = r.number("PosTerminal", "CodingPage", 2);
    c.POSTerminal.CodePage =
        static_cast<std::int16_t>(codePage == 1 || codePage == 2 || codePage == 3 || codePage == 5 ? codePage : 0);
    const qint64 printing = r.number("PosTerminal", "Printing", 2);
    // Printing outside 0 to 2 becomes 0, no ticket.
    c.POSTerminal.Printing = static_cast<std::int16_t>(printing >= 0 && printing <= 2 ? printing : 0);

    const qint64 logging = r.number("Logger", "Logging", 1);
    // Unlike the code page, an invalid Logging, Level, MaxSize, HistoryDeep or KestrelIface keeps
    // the record's default rather than taking a replacement value.
    if (logging == 0 || logging == 1)
        c.Logger.Logging = static_cast<std::int16_t>(logging);
    // The level is stored upper-cased, so "warning" is kept as "WARNING".
    const QString level = r.text("Logger", "Level", QStringLiteral("ERROR")).toUpper();
    if (level == u"WARNING" || level == u"ERROR")
        c.Logger.Level = level;
    // The file's PathLog replaces the folder-based default from initSetting; when the key is
    // absent, "../Log" is used.
    c.Logger.PathLog = r.text("Logger", "PathLog", QStringLiteral("../Log"));
    const qint64 maxSize = r.number("Logger", "MaxSize", 1024);
    if (maxSize > 0)
        c.Logger.MaxSize = static_cast<std::uint32_t>(maxSize);
    const qint64 historyDeep = r.number("Logger", "HistoryDeep", 1);
    if (historyDeep > 0)
        c.Logger.HistoryDeep = static_cast<std::int16_t>(historyDeep);

    const qint64 simulation = r.number("Simulation", "KestrelIface", 0);
    if (simulation == 0 || simulation == 1)
        c.Simulation = static_cast<std::int16_t>(simulation);
    return 0;
}

void KestrelTerminal::saveSetting()
{
    // The template holds every section and key written below, so in a fresh file setValue only
    // changes existing lines.
    const QString path = configFile();
    if (!QFileInfo::exists(path))
        writeTemplate(path);
    IniFile ini(path);
    if (!ini.read())
        throw Error(ini.errorString());
    KestrelConfiguration& c = m_config;
    // Each set changes only the lines held in memory; nothing reaches the disk before write() at
    // the end, so a throw in between leaves the file as it was, apart from a template just
    // created.
    const auto set = [&ini](const char* section, const char* key, const QString& value) {
        ini.setValue(QLatin1String(section), QLatin1String(key), value);
    };
    const auto number = [](qint64 value) { return QString::number(value); };

    set("General", "DefaultProfile", c.Profile == 1 ? QStringLiteral("Profile_Eth") : QStringLiteral("Profile_Com"));
    // Corrections go into m_config as well, so getKestrelSetting then shows what the file holds: a
    // Confirm of 500 becomes 15000.
    if (c.Timeout.Confirm < kShortestTimeout)
        c.Timeout.Confirm = kDefaultConfirm;
    set("General", "timeConfirm", number(c.Timeout.Confirm));
    if (c.Timeout.Response < kShortestTimeout)
        c.Timeout.Response = kDefaultResponse;
    set("General", "timeResponse", number(c.Timeout.Response));

    set("Profile_Com", "portNo", number(c.COMConfig.Port));
    set("Profile_Com", "Speed", number(c.COMConfig.Speed));
    set("Profile_Com", "DataBit", number(c.COMConfig.DataBit));
    set("Profile_Com", "StopBit", number(c.COMConfig.StopBit));
    set("Profile_Com", "Parity", parityText(c.COMConfig.Parity));

    set("Profile_Eth", "TerminalIP", c.ETHConfig.Host);
    set("Profile_Eth", "TerminalPort", number(c.ETHConfig.Port));

    set("Archivation", "pathPacker", c.Archivation.PathPackager);
    set("Archivation", "packParams", c.Archivation.PackParams);
    set("Archivation", "pathArch", c.Archivation.PathArchive);

    set("PosProtocol", "Protocol", c.POSProtocol.Protocol);
    set("PosProtocol", "DeviceMsg", number(c.POSProtocol.DeviceMsg));

    // An invalid code page becomes 2, including the 0 that loadSetting stores for an unknown page.
    const auto codePage = c.POSTerminal.CodePage;
    if (codePage != 1 && codePage != 2 && codePage != 3 && codePage != 5)
        c.POSTerminal.CodePage = 2;
    set("PosTerminal", "CodingPage", number(c.POSTerminal.CodePage));
    // Printing above 2 is written as 2.
    if (c.POSTerminal.Printing > 2)
        c.POSTerminal.Printing = 2;
    set("PosTerminal", "Printing", number(c.POSTerminal.Printing));

    set("Logger", "Logging", number(c.Logger.Logging));
    set("Logger", "Level", c.Logger.Level);
    // A relative folder is taken from the current folder, as the library does.
    // The library reads the windows-1250 text back as the folder's name, so a
    // name that windows-1250 cannot hold would lead it elsewhere.
    if (!c.Logger.PathLog.isEmpty() && fitsWin1250(c.Logger.PathLog) && QDir().mkpath(c.Logger.PathLog))
        set("Logger", "PathLog", c.Logger.PathLog);
    // MaxSize has a floor of 1024, so 100 is raised to 1024.
    if (c.Logger.MaxSize < 1024)
        c.Logger.MaxSize = 1024;
    set("Logger", "MaxSize", number(c.Logger.MaxSize));
    // A history depth of 0 becomes 1.
    if (c.Logger.HistoryDeep == 0)
        c.Logger.HistoryDeep = 1;
    set("Logger", "HistoryDeep", number(c.Logger.HistoryDeep));

    set("Simulation", "KestrelIface", number(c.Simulation));

    // One write replaces the whole file through QSaveFile, so a failure keeps the previous
    // contents on disk.
    if (!ini.write())
        throw Error(ini.errorString());
}

void KestrelTerminal::setKestrelSetting(const KestrelConfiguration& config)
{
    // The record is taken before saving, so saveSetting's corrections end up in m_config; it stays
    // taken even when saving throws.
    m_config = config;
    saveSetting();
}

} // namespace payments
