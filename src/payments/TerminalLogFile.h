#pragma once

#include <QFile>
#include <QString>

namespace payments {

// One log file of the card runner ("Kestrel.log", "TransLog_<id>.log"): lines
// "[dd.MM.yyyy hh:mm:ss] text" in windows-1250 with CR LF, appended and
// flushed one by one, card numbers masked.
class TerminalLogFile
{
public:
    // Opens the file for appending, creating it; a file that existed gets an
    // empty line first when emptyLineWhenExists. False when it cannot be
    // opened: the lines are then dropped, a log never stops a payment.
    bool open(const QString& path, bool emptyLineWhenExists);
    void write(const QString& text);
    void close();

    QString path() const { return m_file.fileName(); }

private:
    void writeRaw(const QString& line);

    QFile m_file;
};

} // namespace payments
