#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Texts of dates and times in the Czech form the program uses regardless of the
// machine's locale.
namespace common {

QString formatDate(const QDate& date);          // d.M.yyyy
QString formatTime(const QTime& time);          // hh:mm
QString formatLogStamp(const QDateTime& when);  // dd.MM.yyyy H:mm:ss (short date, long time)
QString formatDevLogDate(const QDate& date);    // yyyy-MM-dd

} // namespace common
