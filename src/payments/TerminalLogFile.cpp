/*
 * Appends lines to one log file. Each line gets a timestamp, is passed through textDoLogu, is
 * converted to windows-1250 and is flushed at once.
 */
#include "payments/TerminalLogFile.h"

#include "payments/TextyTerminalu.h"

#include "common/TextEncoding.h"

#include <QDateTime>

namespace payments {

bool TerminalLogFile::open(const QString& path, bool emptyLineWhenExists)
{
    // Reopening closes the previous file first, so one object holds at most one file.
    close();
    m_file.setFileName(path);
    const bool existed = m_file.exists();
    if (!m_file.open(QIODevice::Append))
        return false;
    if (existed && emptyLineWhenExists)
        writeRaw(QString());
    return true;
}

void TerminalLogFile::write(const QString& text)
{
    writeRaw(QLatin1Char('[') + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
             + QStringLiteral("] ") + textDoLogu(text));
}

void TerminalLogFile::writeRaw(const QString& line)
{
    // Lines for a file that failed to open are dropped without error.
    if (!m_file.isOpen())
        return;
    m_file.write(common::toWin1250(line) + QByteArrayLiteral("\r\n"));
    m_file.flush();
}

void TerminalLogFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

} // namespace payments
