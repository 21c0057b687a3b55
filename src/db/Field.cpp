/*
 * Converts a field's stored QVariant into the type the caller asks for. Every accessor returns an
 * empty or zero value for NULL and falls back to a default instead of throwing on an unexpected
 * type. Money is a custom metatype, so it is tested apart from the switch on built-in type ids.
 */
#include "db/Query.h"

#include "common/Formats.h"

#include <cmath>

namespace db {

namespace {

bool isMoney(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<common::Money>();
}

} // namespace

QString Field::asString() const
{
    if (isNull())
        return {};
    switch (m_value.metaType().id()) {
    case QMetaType::QString:
        return m_value.toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(m_value.toByteArray());
    case QMetaType::QDate:
        return common::formatDate(m_value.toDate());
    case QMetaType::QTime:
        return m_value.toTime().toString(QStringLiteral("H:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime when = m_value.toDateTime();
        return common::formatDate(when.date()) + u' ' + when.time().toString(QStringLiteral("H:mm:ss"));
    }
    case QMetaType::Double:
        // Up to 15 significant digits, with a comma as decimal separator: 2.5 becomes "2,5".
        return QString::number(m_value.toDouble(), 'g', 15).replace(u'.', u',');
    case QMetaType::Bool:
        return m_value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        // Money has no built-in type id, so it arrives here in the default branch.
        if (isMoney(m_value))
            return m_value.value<common::Money>().toText();
        return m_value.toString();
    }
}

qint64 Field::asInt64() const
{
    if (isNull())
        return 0;
    if (isMoney(m_value))
        return m_value.value<common::Money>().scaled(0);
    switch (m_value.metaType().id()) {
    case QMetaType::QString: {
        bool ok = false;
        // Text is trimmed first, so " 42 " gives 42. Text that does not parse gives 0 rather than
        // an error.
        const qint64 value = m_value.toString().trimmed().toLongLong(&ok);
        return ok ? value : 0;
    }
    case QMetaType::Double:
        // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return qint64(std::llround(m_value.toDouble()));
    default: {
        bool ok = false;
        const qint64 value = m_value.toLongLong(&ok);
        return ok ? value : 0;
    }
    }
}

int Field::asInt() const
{
    // Narrowed with a plain int cast of the 64-bit result.
    return int(asInt64());
}

common::Money Field::asMoney() const
{
    if (isNull())
        return {};
    if (isMoney(m_value))
        return m_value.value<common::Money>();
    switch (m_value.metaType().id()) {
    case QMetaType::QString:
        // Text that Money::parse rejects yields a default-constructed Money.
        return common::Money::parse(m_value.toString()).value_or(common::Money());
    case QMetaType::Double:
        // The double is multiplied by Money::kScale and rounded to the nearest whole unit, so any
        // finer fraction is rounded away.
        return common::Money::fromUnits(qint64(std::llround(m_value.toDouble() * common::Money::kScale)));
    default:
        // Any other type is read as a whole number through asInt64 and counted as crowns.
        return common::Money::fromCrowns(asInt64());
    }
}

QDate Field::asDate() const
{
    if (isNull())
        return {};
    // A timestamp gives its date part; every other type goes through QVariant::toDate.
    if (m_value.metaType().id() == QMetaType::QDateTime)
        return m_value.toDateTime().date();
    return m_value.toDate();
}

QTime Field::asTime() const
{
    if (isNull())
        return {};
    if (m_value.metaType().id() == QMetaType::QDateTime)
        return m_value.toDateTime().time();
    return m_value.toTime();
}

QDateTime Field::asDateTime() const
{
    if (isNull())
        return {};
    // A date alone becomes midnight of that day.
    if (m_value.metaType().id() == QMetaType::QDate)
        return QDateTime(m_value.toDate(), QTime(0, 0));
    return m_value.toDateTime();
}

QByteArray Field::asBytes() const
{
    if (isNull())
        return {};
    // Text is returned as UTF-8, the same encoding asString uses to decode byte arrays.
    if (m_value.metaType().id() == QMetaType::QString)
        return m_value.toString().toUtf8();
    return m_value.toByteArray();
}

} // namespace db
