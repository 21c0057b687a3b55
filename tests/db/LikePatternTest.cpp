#include "db/LikePattern.h"

#include <gtest/gtest.h>

namespace {

using db::LikePattern;

TEST(LikePattern, EscapesWildcardsAndTheEscapeCharacter)
{
    struct Case
    {
        const char* text;
        const char* contains;
        const char* startsWith;
    };
    const Case cases[] = {
        {"", "%%", "%"},
        {"NOVÁK", "%NOVÁK%", "NOVÁK%"},
        {"50%", "%50\\%%", "50\\%%"},
        {"A_B", "%A\\_B%", "A\\_B%"},
        {"C:\\X", "%C:\\\\X%", "C:\\\\X%"},
        {"O'NEIL", "%O'NEIL%", "O'NEIL%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LikePattern::contains(QString::fromUtf8(c.text)), QString::fromUtf8(c.contains)) << c.text;
        EXPECT_EQ(LikePattern::startsWith(QString::fromUtf8(c.text)), QString::fromUtf8(c.startsWith)) << c.text;
    }
    EXPECT_EQ(LikePattern::condition("UPPER(lastname)", "hledat"),
              "UPPER(lastname) LIKE CAST(:hledat AS VARCHAR(1000)) ESCAPE '\\'");
}

// True when every escape character is followed by the character it escapes
// and the pattern still ends with its own closing %.
bool wellFormed(const QString& pattern)
{
    if (!pattern.endsWith(u'%'))
        return false;
    for (qsizetype i = 0; i < pattern.size() - 1; ++i) {
        if (pattern.at(i) == u'\\') {
            if (i + 1 >= pattern.size() - 1)
                return false;
            ++i;
        }
    }
    return true;
}

// A text longer than the cast is cut at a whole character: never inside an
// escape (which would escape the closing %) or a surrogate pair.
TEST(LikePattern, LongTextIsCutToTheWidthAtWholeCharacters)
{
    const int width = LikePattern::kWidth;
    EXPECT_EQ(LikePattern::contains(QString(2 * width, u'a')), u'%' + QString(width - 2, u'a') + u'%');

    const QString wildcards(width, u'%');
    EXPECT_EQ(LikePattern::contains(wildcards), u'%' + QStringLiteral("\\%").repeated(width / 2 - 1) + u'%');
    for (const QString& pattern : {LikePattern::contains(u'x' + wildcards), LikePattern::startsWith(wildcards)}) {
        EXPECT_LE(pattern.size(), width);
        EXPECT_GE(pattern.size(), width - 1);
        EXPECT_TRUE(wellFormed(pattern)) << pattern.right(8).toStdString();
    }

    const QString smiles = LikePattern::contains(QString::fromUtf8("😀").repeated(width));
    EXPECT_EQ(smiles.size(), width);
    EXPECT_TRUE(smiles.at(smiles.size() - 2).isLowSurrogate());
}

} // namespace
