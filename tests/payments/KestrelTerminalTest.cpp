/*
 * Pins down how KestrelTerminal reads, rewrites and checks the EcrCfg.ini file in the program
 * folder. Each case gets a fresh temporary folder with a terminal bound to it. The case writes
 * bytes into the file, calls loadSetting, saveSetting or setKestrelSetting, and compares either
 * the record the terminal then holds or the exact bytes on disk. A first save copies the embedded
 * template and then fills in the record's values. A save into an existing file keeps its comments,
 * spacing and unknown sections, and only replaces values or appends missing keys and sections.
 * Out-of-range values fall back to fixed defaults, both when read and when written.
 */
#include "payments/Error.h"
#include "payments/KestrelTerminal.h"

#include "support/TempProgramDir.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

using payments::COMPortParity;
using payments::KestrelConfiguration;
using payments::KestrelTerminal;

namespace {

// The 89 lines of a new "EcrCfg.ini"; "<TAB>" stands for the one tab character.
const char* const kTemplateText = R"(;Ecr dll parameters definition and description

; ---------------------------------------
;----------- public section -------------
; ---------------------------------------
[General]
; profileName: Dll uses specific setting
; none or not exists: Dll uses default HC parameters] default communication profile

DefaultProfile=Profile_Eth

; Time out for recieve confirm from POS in ms
timeConfirm=15000

; Time Out for recieve respns authorization from POS in ms
timeResponse=60000


; profile contains specific settings for serial connection
[Profile_Com]
; port number which may be used for communications
portNo=1

; serial boudrate in Bd
Speed=9600

DataBit=8
StopBit=1

; [odd, even]
Parity=none


; profile contains specific settings for ethernet connection
[Profile_Eth]
TerminalIP=127.0.0.1
TerminalPort=2050

[Archivation]
; relative location for packager tool
pathPackager="/pack/pack.exe"
; specific parameters for packager
packParams=
; specific path for archived log files
pathArch=/Archiv
; archivation was execuded by time
packByTime=
; archivation was executed by exceeded log file limit
packByLimit
; archivation was executed by open/close DLL interface
packByClose=
pathPacker=

; Seting for accept or not accept device mesages from POST - NEW
[PosProtocol]
Protocol=B0
DeviceMsg=0

[PosTerminal]
CodingPage=2
Printing=2


; ---------------------------------------
; ---------- private section ------------
; ---------------------------------------
; This section can be situated in another config file than public section.
; It is assumed to use only for KESTREL testing and resolving problems.
; It is recommended to avoid using in production field.


[Logger]
; on / off
Logging=1
; level through the project<TAB>ERROR nebo WARNING
Level=ERROR
; log location , jestli nexistuji vytvorit
PathLog=.\LogDef
; max size of the log file
MaxSize=1024
; max count of history files
HistoryDeep=200

[Diagnostics]
; not specified yed - only for DEBUG mode of DLL

[Simulation]
; Activation KESTREL test interface
KestrelIface=0)";

// Splits the template at '\n' into its 89 lines and turns the marker into a real tab, so cases can
// replace single lines by index. The text has no trailing newline, so there is no empty last
// entry.
QStringList templateLines()
{
    QStringList lines = QString::fromLatin1(kTemplateText).split('\n');
    lines.replaceInStrings("<TAB>", "\t");
    return lines;
}

// Produces the bytes of a file: each line as Latin-1, followed by CRLF, the last line included.
// This is the form a first save must match byte for byte.
QByteArray joined(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

class KestrelTerminalTest : public ::testing::Test
{
protected:
    // m_dir is declared before m_terminal, so the folder exists and its path is valid when the
    // terminal is built. Swapping the two members would hand the terminal the path of an
    // unconstructed folder.
    KestrelTerminalTest()
        : m_terminal(m_dir.path())
    {
    }

    void writeIni(const QByteArray& bytes) const { m_dir.write("EcrCfg.ini", bytes); }
    QByteArray iniBytes() const { return m_dir.read("EcrCfg.ini"); }

    // The record a terminal holds before any file is read. It is the library defaults plus the two
    // paths the terminal derives from its folder: the folder itself with a trailing '/', and its
    // Log subfolder.
    KestrelConfiguration defaults() const
    {
        KestrelConfiguration c;
        c.ConfigFilePath = m_dir.path() + "/";
        c.Logger.PathLog = m_dir.path() + "/Log";
        return c;
    }

    testsupport::TempProgramDir m_dir;
    KestrelTerminal m_terminal;
};

} // namespace

// Guards the indices the save cases rely on (9, 21, 24, 26, 27, 30, 51, 77 and 81). A line added
// to or removed from the template would shift them onto the wrong keys.
TEST_F(KestrelTerminalTest, TemplateHasItsShape)
{
    const QStringList lines = templateLines();
    ASSERT_EQ(lines.size(), 89);
    EXPECT_EQ(lines[40], "pathPackager=\"/pack/pack.exe\"");
    // Index 74 is the Level comment line, and a single tab there shows the marker was replaced
    // exactly once.
    EXPECT_EQ(lines[74].count('\t'), 1);
}

// Without a file, loadSetting reports kFileNotFound, leaves the record as constructed and does not
// create the file.
TEST_F(KestrelTerminalTest, MissingFileLeavesDefaults)
{
    EXPECT_EQ(m_terminal.configFile(), m_dir.path() + "/EcrCfg.ini");
    EXPECT_EQ(m_terminal.loadSetting(), KestrelTerminal::kFileNotFound);
    EXPECT_EQ(m_terminal.getKestrelSetting(), defaults());
    EXPECT_FALSE(QFile::exists(m_terminal.configFile()));
}

// The template's values equal the record defaults except PathLog and HistoryDeep, so only those
// two are adjusted in the expected record.
TEST_F(KestrelTerminalTest, ReadsTheTemplate)
{
    writeIni(joined(templateLines()));
    ASSERT_EQ(m_terminal.loadSetting(), 0);
    KestrelConfiguration expected = defaults();
    // The template's own values where they differ from the defaults.
    expected.Logger.PathLog = ".\\LogDef";
    expected.Logger.HistoryDeep = 200;
    EXPECT_EQ(m_terminal.getKestrelSetting(), expected);
}

// Each small file is loaded in turn, and its check looks at the fields that file decides. Together
// the cases pin name matching regardless of case, the fallback for each key when it is missing,
// unparsable or out of range, and which spellings are accepted.
TEST_F(KestrelTerminalTest, KeyRules)
{
    using Check = std::function<void(const KestrelConfiguration&)>;
    struct Case
    {
        QByteArray file;
        Check check;
    };
    const Case cases[] = {
        {"[General]\r\nDefaultProfile=profile_eth", [](auto& c) { EXPECT_EQ(c.Profile, 1); }},
        {"[General]\r\nDefaultProfile=Profile_Com", [](auto& c) { EXPECT_EQ(c.Profile, 0); }},
        {"[General]\r\nDefaultProfile=jiny", [](auto& c) { EXPECT_EQ(c.Profile, 0); }},
        {"[General]", [](auto& c) { EXPECT_EQ(c.Profile, 0); }},
        {"[general]\r\nTIMECONFIRM=5000\r\ntimeResponse=$3E80", [](auto& c) {
             // Section and key names match regardless of case, and a '$' prefix reads the value as
             // hexadecimal: $3E80 is 3*4096 + 14*256 + 8*16 = 16000.
             EXPECT_EQ(c.Timeout.Confirm, 5000u);
             EXPECT_EQ(c.Timeout.Response, 16000u);
         }},
        // Below one second the library takes its defaults, and so must the
        // countdown that the program shows.
        {"[General]\r\ntimeConfirm=999\r\ntimeResponse=$10", [](auto& c) {
             // $10 is 16 ms and 999 is just below the 1000 ms floor, so both timeouts fall back to
             // 15000 and 60000.
             EXPECT_EQ(c.Timeout.Confirm, 15000u);
             EXPECT_EQ(c.Timeout.Response, 60000u);
         }},
        {"[General]\r\ntimeConfirm=0\r\ntimeResponse=-5", [](auto& c) {
             EXPECT_EQ(c.Timeout.Confirm, 15000u);
             EXPECT_EQ(c.Timeout.Response, 60000u);
         }},
        {"[General]\r\ntimeConfirm=abc", [](auto& c) { EXPECT_EQ(c.Timeout.Confirm, 15000u); }},
        {"[Profile_Com]\r\nParity=Odd", [](auto& c) { EXPECT_EQ(c.COMConfig.Parity, COMPortParity::paOdd); }},
        {"[Profile_Com]\r\nParity=EVEN", [](auto& c) { EXPECT_EQ(c.COMConfig.Parity, COMPortParity::paEven); }},
        {"[Profile_Com]\r\nParity=mark", [](auto& c) { EXPECT_EQ(c.COMConfig.Parity, COMPortParity::paNone); }},
        {"[Profile_Com]\r\nportNo=3\r\nSpeed=19200\r\nDataBit=7\r\nStopBit=2", [](auto& c) {
             EXPECT_EQ(c.COMConfig.Port, 3);
             EXPECT_EQ(c.COMConfig.Speed, 19200u);
             EXPECT_EQ(c.COMConfig.DataBit, 7);
             EXPECT_EQ(c.COMConfig.StopBit, 2);
         }},
        {"[Profile_Eth]\r\nTerminalIP=10.1.1.9\r\nTerminalPort=1236", [](auto& c) {
             EXPECT_EQ(c.ETHConfig.Host, "10.1.1.9");
             EXPECT_EQ(c.ETHConfig.Port, 1236);
         }},
        {"[Archivation]\r\npathPackager=/x", [](auto& c) {
             // The packager path is read from the pathPacker key only, so a pathPackager line
             // leaves PathPackager empty. With no pathArch key, the archive path falls back to
             // /Archiv.
             EXPECT_EQ(c.Archivation.PathPackager, "");
             EXPECT_EQ(c.Archivation.PathArchive, "/Archiv");
         }},
        {"[Archivation]\r\npathArch=", [](auto& c) { EXPECT_EQ(c.Archivation.PathArchive, ""); }},
        {"[PosTerminal]\r\nCodingPage=4", [](auto& c) { EXPECT_EQ(c.POSTerminal.CodePage, 0); }},
        {"[PosTerminal]\r\nCodingPage=5", [](auto& c) { EXPECT_EQ(c.POSTerminal.CodePage, 5); }},
        {"[PosTerminal]\r\nPrinting=3", [](auto& c) { EXPECT_EQ(c.POSTerminal.Printing, 0); }},
        {"[PosTerminal]\r\nPrinting=1", [](auto& c) { EXPECT_EQ(c.POSTerminal.Printing, 1); }},
        {"[PosTerminal]", [](auto& c) {
             // A section present without its keys yields 2 for both. Out-of-range CodingPage 4 or
             // Printing 3 instead yields 0.
             EXPECT_EQ(c.POSTerminal.CodePage, 2);
             EXPECT_EQ(c.POSTerminal.Printing, 2);
         }},
        {"[Logger]", [](auto& c) {
             // A bare Logger section gives fallbacks that differ from the record defaults:
             // HistoryDeep 1 and PathLog ../Log. A HistoryDeep of 0 or below becomes 10 instead.
             EXPECT_EQ(c.Logger.HistoryDeep, 1);
             EXPECT_EQ(c.Logger.PathLog, "../Log");
             EXPECT_EQ(c.Logger.Logging, 1);
             EXPECT_EQ(c.Logger.MaxSize, 1024u);
         }},
        {"[Logger]\r\nHistoryDeep=0", [](auto& c) { EXPECT_EQ(c.Logger.HistoryDeep, 10); }},
        {"[Logger]\r\nHistoryDeep=-3", [](auto& c) { EXPECT_EQ(c.Logger.HistoryDeep, 10); }},
        {"[Logger]\r\nHistoryDeep=50", [](auto& c) { EXPECT_EQ(c.Logger.HistoryDeep, 50); }},
        {"[Logger]\r\nLogging=2", [](auto& c) { EXPECT_EQ(c.Logger.Logging, 1); }},
        {"[Logger]\r\nLogging=0", [](auto& c) { EXPECT_EQ(c.Logger.Logging, 0); }},
        {"[Logger]\r\nLevel=warning", [](auto& c) { EXPECT_EQ(c.Logger.Level, "WARNING"); }},
        {"[Logger]\r\nLevel=debug", [](auto& c) { EXPECT_EQ(c.Logger.Level, "ERROR"); }},
        {"[Logger]\r\nMaxSize=0", [](auto& c) { EXPECT_EQ(c.Logger.MaxSize, 1024u); }},
        {"[Logger]\r\nMaxSize=4096", [](auto& c) { EXPECT_EQ(c.Logger.MaxSize, 4096u); }},
        {"[Simulation]\r\nKestrelIface=1", [](auto& c) { EXPECT_EQ(c.Simulation, 1); }},
        {"[Simulation]\r\nKestrelIface=2", [](auto& c) { EXPECT_EQ(c.Simulation, 0); }},
    };
    // All cases load into one terminal, so fields a file does not mention may still hold what an
    // earlier case loaded. Each check therefore looks only at what its own file settles.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        writeIni(c.file + "\r\n");
        ASSERT_EQ(m_terminal.loadSetting(), 0);
        c.check(m_terminal.getKestrelSetting());
    }
}

// With no file present, saveSetting writes the whole template and then applies the record. Only
// the two values where the defaults differ from the template change, and the log folder is
// created.
TEST_F(KestrelTerminalTest, FirstSaveWritesTheTemplateThenTheValues)
{
    m_terminal.saveSetting();
    QStringList expected = templateLines();
    // Index 77 is PathLog and index 81 is HistoryDeep. Every other template line, comments and the
    // tab included, must come out unchanged.
    expected[77] = "PathLog=" + m_dir.path() + "/Log";
    expected[81] = "HistoryDeep=10";
    EXPECT_EQ(iniBytes().toStdString(), joined(expected).toStdString());
    EXPECT_TRUE(QDir(m_dir.path() + "/Log").exists());
}

// A serial profile's values land on the template's own key lines. DefaultProfile switches to the
// Profile_Com spelling, and parity is written in lower case.
TEST_F(KestrelTerminalTest, FirstSaveOfASerialProfile)
{
    KestrelConfiguration c = defaults();
    c.Profile = 0;
    c.COMConfig = {4, 115200, 7, 2, COMPortParity::paEven};
    c.Archivation.PathPackager = "/usr/bin/zip";
    m_terminal.setKestrelSetting(c);
    QStringList expected = templateLines();
    expected[9] = "DefaultProfile=Profile_Com";
    expected[21] = "portNo=4";
    expected[24] = "Speed=115200";
    expected[26] = "DataBit=7";
    expected[27] = "StopBit=2";
    expected[30] = "Parity=even";
    // Index 51 is pathPacker, the key the packager path is saved under. The pathPackager line at
    // index 40 keeps its template text.
    expected[51] = "pathPacker=/usr/bin/zip";
    expected[77] = "PathLog=" + m_dir.path() + "/Log";
    expected[81] = "HistoryDeep=10";
    EXPECT_EQ(iniBytes().toStdString(), joined(expected).toStdString());
}

// Each case saves a record with one value changed, into a fresh template. It expects either the
// fallback or the value itself, both in the written line and in the record the terminal then
// holds.
TEST_F(KestrelTerminalTest, UnusableValuesAreReplacedInFileAndRecord)
{
    struct Case
    {
        void (*change)(KestrelConfiguration&);
        const char* line;
        void (*check)(const KestrelConfiguration&);
    };
    // A Confirm of 1000 is kept while 500 becomes 15000, so the floor admits exactly 1000.
    // HistoryDeep 0 becomes 1 on save, not the 10 a load gives for 0.
    const Case cases[] = {
        {[](auto& c) { c.Timeout.Confirm = 500; }, "timeConfirm=15000",
         [](auto& c) { EXPECT_EQ(c.Timeout.Confirm, 15000u); }},
        {[](auto& c) { c.Timeout.Confirm = 1000; }, "timeConfirm=1000",
         [](auto& c) { EXPECT_EQ(c.Timeout.Confirm, 1000u); }},
        {[](auto& c) { c.Timeout.Response = 999; }, "timeResponse=60000",
         [](auto& c) { EXPECT_EQ(c.Timeout.Response, 60000u); }},
        {[](auto& c) { c.POSTerminal.CodePage = 0; }, "CodingPage=2",
         [](auto& c) { EXPECT_EQ(c.POSTerminal.CodePage, 2); }},
        {[](auto& c) { c.POSTerminal.CodePage = 3; }, "CodingPage=3",
         [](auto& c) { EXPECT_EQ(c.POSTerminal.CodePage, 3); }},
        {[](auto& c) { c.POSTerminal.Printing = 7; }, "Printing=2",
         [](auto& c) { EXPECT_EQ(c.POSTerminal.Printing, 2); }},
        {[](auto& c) { c.Logger.MaxSize = 10; }, "MaxSize=1024",
         [](auto& c) { EXPECT_EQ(c.Logger.MaxSize, 1024u); }},
        {[](auto& c) { c.Logger.HistoryDeep = 0; }, "HistoryDeep=1",
         [](auto& c) { EXPECT_EQ(c.Logger.HistoryDeep, 1); }},
    };
    for (const Case& c : cases) {
        KestrelConfiguration config = defaults();
        c.change(config);
        SCOPED_TRACE(c.line);
        // Removing the file makes every case a first save from the template, so values from the
        // previous case cannot carry over.
        QFile::remove(m_terminal.configFile());
        m_terminal.setKestrelSetting(config);
        // Searching with CRLF on both sides matches a whole line, so timeConfirm=1000 cannot be
        // satisfied by timeConfirm=10000.
        EXPECT_TRUE(iniBytes().contains(QByteArray("\r\n") + c.line + "\r\n"));
        c.check(m_terminal.getKestrelSetting());
    }
}

// Saving into a hand-made file edits it in place. Comments, blank lines, the lower-case section
// name and the text before '=' stay, while the value and any trailing comment are replaced.
// Missing keys go after the last key of their section, before its blank line. Missing sections are
// appended at the end, without blank lines between them.
TEST_F(KestrelTerminalTest, SaveIntoAnExistingFileChangesOnlyValues)
{
    writeIni("; nase stanice\r\n"
             "[general]\r\n"
             "defaultprofile = Profile_Eth ; poznamka\r\n"
             "timeConfirm=20000\r\n"
             "\r\n"
             "[Profile_Eth]\r\n"
             "; terminal u pokladny\r\n"
             "TerminalIP=10.0.0.2\r\n"
             "\r\n"
             "[Logger]\r\n"
             "PathLog=/zachovat\r\n"
             "[Vlastni]\r\n"
             "x=1\r\n");
    // The log path runs through an existing plain file, so the folder cannot be made, and the save
    // keeps the file's own PathLog line.
    const QString blocked = m_dir.write("soubor", "x") + "/Log";
    KestrelConfiguration c = defaults();
    c.Profile = 0;
    c.ETHConfig.Host = "10.0.0.3";
    c.ETHConfig.Port = 1236;
    c.Logger.PathLog = blocked;  // a file in the way: the folder cannot be created
    m_terminal.setKestrelSetting(c);
    // The record's values win over the file's: timeConfirm 20000 becomes the default 15000.
    // Appended Logger keys come in the order Logging, Level, MaxSize, HistoryDeep. Archivation
    // gets only pathPacker, packParams and pathArch.
    EXPECT_EQ(iniBytes().toStdString(), std::string("; nase stanice\r\n"
                                                     "[general]\r\n"
                                                     "defaultprofile =Profile_Com\r\n"
                                                     "timeConfirm=15000\r\n"
                                                     "timeResponse=60000\r\n"
                                                     "\r\n"
                                                     "[Profile_Eth]\r\n"
                                                     "; terminal u pokladny\r\n"
                                                     "TerminalIP=10.0.0.3\r\n"
                                                     "TerminalPort=1236\r\n"
                                                     "\r\n"
                                                     "[Logger]\r\n"
                                                     "PathLog=/zachovat\r\n"
                                                     "Logging=1\r\n"
                                                     "Level=ERROR\r\n"
                                                     "MaxSize=1024\r\n"
                                                     "HistoryDeep=10\r\n"
                                                     "[Vlastni]\r\n"
                                                     "x=1\r\n"
                                                     "[Profile_Com]\r\n"
                                                     "portNo=1\r\n"
                                                     "Speed=9600\r\n"
                                                     "DataBit=8\r\n"
                                                     "StopBit=1\r\n"
                                                     "Parity=none\r\n"
                                                     "[Archivation]\r\n"
                                                     "pathPacker=\r\n"
                                                     "packParams=\r\n"
                                                     "pathArch=/Archiv\r\n"
                                                     "[PosProtocol]\r\n"
                                                     "Protocol=B0\r\n"
                                                     "DeviceMsg=0\r\n"
                                                     "[PosTerminal]\r\n"
                                                     "CodingPage=2\r\n"
                                                     "Printing=2\r\n"
                                                     "[Simulation]\r\n"
                                                     "KestrelIface=0\r\n"));
}

// Every field differs from the defaults, so loading after the save shows that each value is
// written and read back through the same key.
TEST_F(KestrelTerminalTest, SavedRecordLoadsBackUnchanged)
{
    KestrelConfiguration c = defaults();
    c.Profile = 0;
    c.COMConfig = {2, 38400, 8, 1, COMPortParity::paOdd};
    c.ETHConfig = {"192.168.5.5", 1236};
    c.Timeout = {20000, 90000};
    c.Archivation = {"/usr/bin/7z", "a -tzip", QString::fromUtf8("/Archiv/účty")};
    c.Logger = {0, "WARNING", m_dir.path() + "/logy/terminal", 2048, 5};
    c.POSProtocol = {"B1", 1};
    c.POSTerminal = {5, 1};
    c.Simulation = 1;
    m_terminal.setKestrelSetting(c);
    // The file is windows-1250, so the archive path's two accented letters appear as single bytes
    // rather than UTF-8 pairs.
    EXPECT_TRUE(iniBytes().contains("pathArch=/Archiv/\xFA\xE8ty\r\n"));
    ASSERT_EQ(m_terminal.loadSetting(), 0);
    EXPECT_EQ(m_terminal.getKestrelSetting(), c);
}

// When the configuration folder does not exist, setKestrelSetting throws payments::Error and
// creates neither the folder nor the file.
TEST_F(KestrelTerminalTest, MissingFolderFailsBeforeAnyKeyIsSet)
{
    KestrelConfiguration c = defaults();
    c.ConfigFilePath = m_dir.path() + "/neni/";
    EXPECT_THROW(m_terminal.setKestrelSetting(c), payments::Error);
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/neni/EcrCfg.ini"));
    EXPECT_FALSE(QDir(m_dir.path() + "/neni").exists());
}

TEST_F(KestrelTerminalTest, FolderWithoutTrailingSeparator)
{
    writeIni("[Profile_Eth]\r\nTerminalPort=4000\r\n");
    KestrelConfiguration c = defaults();
    // Even with no trailing '/', the terminal joins the folder and the file name with one
    // separator.
    c.ConfigFilePath = m_dir.path();
    m_terminal.setKestrelSetting(c);
    EXPECT_EQ(m_terminal.configFile(), m_dir.path() + "/EcrCfg.ini");
    // The existing key is rewritten in place and the missing TerminalIP follows it. Other sections
    // are appended after this one.
    EXPECT_TRUE(iniBytes().startsWith("[Profile_Eth]\r\nTerminalPort=2050\r\nTerminalIP=127.0.0.1\r\n"));
}

// The file's own line ending is kept: an LF-only file gets no CR in any rewritten or appended
// line.
TEST_F(KestrelTerminalTest, SaveKeepsLineEndsOfAnLfFile)
{
    writeIni("[General]\ntimeConfirm=20000\n\n[Logger]\nPathLog=/zachovat\n");
    m_terminal.setKestrelSetting(defaults());
    const QByteArray saved = iniBytes();
    EXPECT_FALSE(saved.contains('\r'));
    // The missing General keys go after timeConfirm and before the blank line that ends the
    // section.
    EXPECT_EQ(saved.left(saved.indexOf("PathLog=")).toStdString(),
              "[General]\ntimeConfirm=15000\nDefaultProfile=Profile_Eth\ntimeResponse=60000\n\n[Logger]\n");
}

// PathLog is written, and its folder created, only when the name can be held in windows-1250.
// Otherwise the previous line stays and no folder appears.
TEST_F(KestrelTerminalTest, LogFolderNameIsWrittenOnlyWhenWindows1250HoldsIt)
{
    writeIni("[Logger]\r\nPathLog=/zachovat\r\n");
    KestrelConfiguration c = defaults();
    c.Logger.PathLog = m_dir.path() + QString::fromUtf8("/Žurnál");
    m_terminal.setKestrelSetting(c);
    // The file holds windows-1250, the folder has its name in UTF-8, and the
    // library reads the one as the other.
    EXPECT_TRUE(iniBytes().contains("PathLog=" + m_dir.path().toUtf8() + "/\x8Eurn\xE1l\r\n"));
    EXPECT_TRUE(QDir(m_dir.path() + QString::fromUtf8("/Žurnál")).exists());

    // These characters have no windows-1250 form, so the line the first save wrote must still be
    // there.
    c.Logger.PathLog = m_dir.path() + QString::fromUtf8("/日志");
    m_terminal.setKestrelSetting(c);
    EXPECT_TRUE(iniBytes().contains("PathLog=" + m_dir.path().toUtf8() + "/\x8Eurn\xE1l\r\n"));
    EXPECT_FALSE(QDir(m_dir.path() + QString::fromUtf8("/日志")).exists());
}
