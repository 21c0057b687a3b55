/*
 * Counts the sections of an upgrade against the maximum given to begin. When a callback is set,
 * each caption goes out as an indented "[position/maximum] caption" line; advance only moves the
 * count.
 */
#include "ProgressLog.h"

namespace stationdb {

ProgressLog::ProgressLog(std::function<void(const QString&)> log)
    : m_log(std::move(log))
{
}

void ProgressLog::begin(int maximum)
{
    m_maximum = maximum;
    m_position = 0;
}

void ProgressLog::section(const QString& caption)
{
    ++m_position;
    if (m_log)
        m_log(QStringLiteral("  [%1/%2] %3").arg(m_position).arg(m_maximum).arg(caption));
}

void ProgressLog::advance(int ticks)
{
    m_position += ticks;
}

void ProgressLog::end()
{
}

} // namespace stationdb
