#pragma once

#include <QString>

namespace db {

// A search text matched with LIKE. The text is bound as a parameter, never
// spliced into the statement, and %, _ and the escape character are escaped
// so that they match themselves.
//
//   q.add("AND (" + LikePattern::condition("UPPER(lastname)", "hledat"));
//   q.add("OR " + LikePattern::condition("UPPER(email)", "hledat") + ")");
//   ...
//   q.setParam("hledat", LikePattern::contains(text.toUpper()));
//
// Firebird gives a LIKE parameter the type of the column it is compared with,
// so a pattern longer than a short column fails with "string right
// truncation" instead of finding nothing. The condition therefore casts the
// parameter to a width that every text column of the program fits in, and
// the patterns are cut to that width (a longer text could match no column).
class LikePattern
{
public:
    static constexpr int kWidth = 1000; // characters of the cast pattern

    // "expression LIKE CAST(:parameter AS VARCHAR(1000)) ESCAPE '\'"
    static QString condition(const QString& expression, const QString& parameter);

    // The pattern that finds the text anywhere: "%text%".
    static QString contains(const QString& text);
    // The pattern that finds the text at the start: "text%".
    static QString startsWith(const QString& text);

private:
    static QString build(const QString& text, bool leading);
};

} // namespace db
