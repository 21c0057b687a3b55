#pragma once

#include <QString>

namespace admin {

// The stored form of passwords, shared with the station application, which
// checks the same column of User_: the MD5 digest of the trimmed UTF-8
// password as 32 upper-case hexadecimal digits. MD5 is kept only for that
// compatibility.
class Heslo
{
public:
    // Removes leading and trailing characters up to the space (U+0020), as the
    // station application trims before it hashes.
    static QString orezat(const QString& text);

    static QString ulozenyTvar(const QString& heslo);
};

} // namespace admin
