#pragma once

#include "TermlinkApi.h"

#include "termlink/TerminalTags.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace tree = termlink::tree;
namespace tag = termlink::tag;
namespace kind = termlink::kind;

// A test of the library through its C interface: a fresh working folder (the
// library falls back to files relative to it), a program folder for
// EcrCfg.ini, and recording callbacks registered before every test.
class TermlinkFixture : public ::testing::Test
{
protected:
    struct PrintCall
    {
        std::string ticket;
        int kind;
        int immediate;
        int test;
    };
    // What the callbacks saw, and what they answer.
    struct Calls
    {
        std::vector<PrintCall> prints;
        int dialogCalls = 0;
        int dialogAnswer = 0;
    };
    static Calls calls;

    static int32_t printCallback(const char* ticket, int32_t kind, int32_t immediate, int32_t test);
    static int32_t dialogCallback(int32_t kind, int32_t test);
    static int32_t displayCallback(const char* text, int32_t value, int32_t test);

    void SetUp() override;
    void TearDown() override;

    // Writes EcrCfg.ini into the program folder and returns its path.
    std::string writeConfig(const std::string& text) const;
    // A TCP configuration with short time-outs and no log, plus extra lines.
    std::string tcpConfig(int port, const std::string& extra = "") const;
    std::string serialConfig(const QString& device, const std::string& extra = "") const;
    std::string workDir() const;
    std::string programDir() const;

    // Creates the trees for a kind and returns the input tree id.
    int createTrees(unsigned kind) const;
    int outInt(unsigned tag) const;
    std::string outString(unsigned tag) const;

    // The data parts of the recorded messages, field separators shown as "|".
    static std::vector<std::string> recordedData(const QStringList& lines);

    const TermlinkApi* api = nullptr;

private:
    QTemporaryDir m_dir;
    std::string m_previousDir;
};
