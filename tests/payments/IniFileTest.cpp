/*
 * Tests IniFile lookups, edits and saves against real files in a temporary program directory. The
 * fixture writes raw bytes to test.ini and reads them into an IniFile; after write() the tests
 * compare the exact saved bytes. Lookups ignore the case of section and key names, trim spaces and
 * strip quotes. Only the first section of a name and the first matching key count. Saving rewrites
 * only the lines it touched and keeps every other byte and line end as it was.
 */
#include "payments/IniFile.h"

#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

using payments::IniFile;

namespace {

const QByteArray kSample = "; comment=not a key\r\n"
                           "orphan=before any section\r\n"
                           "[General]\r\n"
                           "  Name = \"quoted value\" \r\n"
                           "Other='single'\r\n"
                           "name=second occurrence\r\n"
                           "flag\r\n"
                           "\r\n"
                           "[Second]\r\n"
                           "; Name=commented\r\n"
                           "Path=C:\\x\r\n"
                           "\r\n"
                           "[general]\r\n"
                           "Late=in a repeated section\r\n";

class IniFileTest : public ::testing::Test
{
protected:
    // Uses EXPECT rather than ASSERT, so a failed read is reported but the IniFile is still
    // returned and the test goes on.
    IniFile open(const QByteArray& bytes)
    {
        IniFile ini(m_dir.write("test.ini", bytes));
        EXPECT_TRUE(ini.read());
        return ini;
    }
    QByteArray bytes() const { return m_dir.read("test.ini"); }

    testsupport::TempProgramDir m_dir;
};

} // namespace

TEST_F(IniFileTest, LookupRules)
{
    const IniFile ini = open(kSample);
    struct Case
    {
        const char* section;
        const char* key;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"General", "Name", QString("quoted value")},
        {"GENERAL", "NAME", QString("quoted value")},
        {"general", "other", QString("single")},
        {"Second", "path", QString("C:\\x")},
        {"Second", "Name", std::nullopt},     // only in a comment
        {"General", "Path", std::nullopt},    // in another section
        {"General", "flag", std::nullopt},    // no equals sign
        {"General", "orphan", std::nullopt},  // before the first section
        {"General", "Late", std::nullopt},    // only the first section of a name counts
        {"Missing", "Name", std::nullopt},
    };
    for (const Case& c : cases) {
        // Labels any failure with the section and key of the case that failed.
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.value(c.section, c.key), c.expected);
    }
}

TEST_F(IniFileTest, SettingValuesRewritesOnlyTheirLines)
{
    IniFile ini = open(kSample);
    // The names differ in case from the file's "Name", yet they match its first occurrence. Only
    // the text after the equals sign is replaced, so the leading spaces and the space before "="
    // stay, and the later "name=" line is left alone.
    ini.setValue("general", "NAME", "new");
    ini.setValue("Second", "Added", QString::fromUtf8("Žluťoučký"));
    // A new key goes after the section's last line with content, ahead of the blank line that
    // follows it.
    ini.setValue("General", "Added", "1");
    // An unknown section is added at the end of the file, after the repeated [general] section,
    // using the file's CRLF line ends.
    ini.setValue("Third", "Key", "v");
    ASSERT_TRUE(ini.write());
    EXPECT_EQ(bytes(), QByteArray("; comment=not a key\r\n"
                                  "orphan=before any section\r\n"
                                  "[General]\r\n"
                                  "  Name =new\r\n"
                                  "Other='single'\r\n"
                                  "name=second occurrence\r\n"
                                  "flag\r\n"
                                  "Added=1\r\n"
                                  "\r\n"
                                  "[Second]\r\n"
                                  "; Name=commented\r\n"
                                  "Path=C:\\x\r\n"
                                  "Added=\x8Elu\x9Dou\xE8k\xFD\r\n"
                                  "\r\n"
                                  "[general]\r\n"
                                  "Late=in a repeated section\r\n"
                                  "[Third]\r\n"
                                  "Key=v\r\n"));
    // Reading the saved file back must give the same non-ASCII value that was set.
    ASSERT_TRUE(ini.read());
    EXPECT_EQ(ini.value("Second", "Added"), QString::fromUtf8("Žluťoučký"));
}

TEST_F(IniFileTest, LinesKeepTheirEndsAndOtherBytes)
{
    struct Case
    {
        QByteArray file;
        QByteArray saved;
    };
    // 0x81 has no character in windows-1250; an untouched line keeps it.
    const Case cases[] = {
        {"[A]\nraw=\x81\xFF\nk=1\n", "[A]\nraw=\x81\xFF\nk=2\nadded=3\n[B]\nnew=4\n"},
        {"[A]\r\nraw=\x81\xFF\r\nk=1\r\n", "[A]\r\nraw=\x81\xFF\r\nk=2\r\nadded=3\r\n[B]\r\nnew=4\r\n"},
        {"[A]\nraw=x\r\nk=1", "[A]\nraw=x\r\nk=2\nadded=3\n[B]\nnew=4\n"},  // mixed; no end on the last line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        IniFile ini = open(c.file);
        // In the mixed case, lines that are added or rewritten end in LF, the end of the first
        // line. The final line "k=1", which had no end, gains one when it is rewritten.
        ini.setValue("A", "k", "2");
        ini.setValue("A", "added", "3");
        ini.setValue("B", "new", "4");
        ASSERT_TRUE(ini.write());
        EXPECT_EQ(bytes(), c.saved);
    }
}

TEST_F(IniFileTest, EmptyAndMissingFiles)
{
    IniFile empty = open("");
    // An empty file reads successfully with no lines.
    EXPECT_EQ(empty.lineCount(), 0);
    empty.setValue("S", "k", "v");
    ASSERT_TRUE(empty.write());
    // With no existing line end to follow, new lines end in CRLF.
    EXPECT_EQ(bytes(), QByteArray("[S]\r\nk=v\r\n"));

    // The parent directory does not exist, so reading fails with an error message, and writing
    // fails too rather than creating the directory.
    IniFile missing(m_dir.file("nic/test.ini"));
    EXPECT_FALSE(missing.read());
    EXPECT_FALSE(missing.errorString().isEmpty());
    EXPECT_FALSE(missing.write());
}
