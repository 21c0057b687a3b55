/*
 * Fixed Qt patterns turn dates and times into text; an invalid value gives an empty string.
 */
#include "common/Formats.h"

namespace common {

QString formatDate(const QDate& date)
{
    // No leading zeros on day or month, unlike the log stamp.
    return date.toString(QStringLiteral("d.M.yyyy"));
}

QString formatTime(const QTime& time)
{
    return time.toString(QStringLiteral("hh:mm"));
}

QString formatLogStamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("dd.MM.yyyy H:mm:ss"));
}

QString formatDevLogDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace common
