/*
 * Prepares each library test: SetUp loads the bound functions, creates "work" and "program"
 * folders in a temporary directory, makes "work" the process's current directory, clears the
 * shared recording and registers the three static callbacks. TearDown closes the library, releases
 * tree 0 and returns to the directory that was current before. The helpers write EcrCfg.ini into
 * the program folder, create the trees for a transaction kind, and read tags from output tree 0.
 */
#include "TermlinkFixture.h"

#include <QDir>

#include <fstream>
#include <unistd.h>

// One static for all tests, because the library calls plain function pointers that carry no
// fixture instance; SetUp resets it before registering the callbacks.
TermlinkFixture::Calls TermlinkFixture::calls;

int32_t TermlinkFixture::printCallback(const char* ticket, int32_t kind, int32_t immediate, int32_t test)
{
    // Calls flagged as test are not recorded. A null ticket is stored as an empty string. The
    // callback returns 0 in every case.
    if (!test)
        calls.prints.push_back({ticket ? ticket : "", kind, immediate, test});
    return 0;
}

int32_t TermlinkFixture::dialogCallback(int32_t, int32_t test)
{
    // Test calls answer 0 without being counted; any other call is counted and answered with
    // dialogAnswer, which a test sets before running (0 unless changed).
    if (test)
        return 0;
    ++calls.dialogCalls;
    return calls.dialogAnswer;
}

int32_t TermlinkFixture::displayCallback(const char*, int32_t, int32_t)
{
    return 0;
}

void TermlinkFixture::SetUp()
{
    std::string error;
    api = TermlinkApi::load(error);
    ASSERT_NE(api, nullptr) << error;
    ASSERT_TRUE(m_dir.isValid());
    QDir(m_dir.path()).mkpath("work");
    QDir(m_dir.path()).mkpath("program");
    // Saved before the chdir so TearDown can return to it; a path longer than the buffer fails the
    // assertion.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    m_previousDir = previous;
    ASSERT_EQ(::chdir(workDir().c_str()), 0);

    calls = Calls{};
    ASSERT_EQ(api->RegisterPrintCB(&printCallback), 0);
    ASSERT_EQ(api->RegisterDialogCB(&dialogCallback), 0);
    ASSERT_EQ(api->RegisterDisplayCB(&displayCallback), 0);
}

void TermlinkFixture::TearDown()
{
    // A failed load ends SetUp early with api still null, so there is nothing to close.
    if (!api)
        return;
    api->CloseLibrary();
    api->ReleaseTree(0);
    if (!m_previousDir.empty()) {
        EXPECT_EQ(::chdir(m_previousDir.c_str()), 0);
    }
}

std::string TermlinkFixture::workDir() const
{
    return m_dir.filePath("work").toStdString();
}

std::string TermlinkFixture::programDir() const
{
    return m_dir.filePath("program").toStdString();
}

std::string TermlinkFixture::writeConfig(const std::string& text) const
{
    const std::string path = programDir() + "/EcrCfg.ini";
    // Binary mode writes the CR LF pairs exactly as given; trunc replaces any configuration
    // written earlier in the test.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

std::string TermlinkFixture::tcpConfig(int port, const std::string& extra) const
{
    return writeConfig("[General]\r\nDefaultProfile=Profile_Eth\r\ntimeConfirm=1000\r\ntimeResponse=1500\r\n"
                       "[Profile_Eth]\r\nTerminalIP=127.0.0.1\r\nTerminalPort="
                       + std::to_string(port) + "\r\n" + extra);
}

std::string TermlinkFixture::serialConfig(const QString& device, const std::string& extra) const
{
    return writeConfig("[General]\r\nDefaultProfile=Profile_Com\r\ntimeConfirm=1000\r\ntimeResponse=1500\r\n"
                       "[Profile_Com]\r\nportNo=1\r\ndevice="
                       + device.toStdString() + "\r\n" + extra);
}

int TermlinkFixture::createTrees(unsigned kind) const
{
    EXPECT_EQ(api->CreatePrmTree(kind), 0);
    return api->GetInputTree(0);
}

int TermlinkFixture::outInt(unsigned tag) const
{
    return api->GetIntTag(api->GetOutputTree(0), tag);
}

std::string TermlinkFixture::outString(unsigned tag) const
{
    // Room for 4096 characters plus the terminator. A nonzero result from GetStringTag reads as
    // "<unset>", which the tests compare against.
    char buffer[4097] = {};
    if (api->GetStringTag(api->GetOutputTree(0), tag, buffer) != 0)
        return "<unset>";
    return buffer;
}

std::vector<std::string> TermlinkFixture::recordedData(const QStringList& lines)
{
    std::vector<std::string> data;
    for (const QString& line : lines)
        data.push_back(line.section(' ', 3).toStdString());
    return data;
}
