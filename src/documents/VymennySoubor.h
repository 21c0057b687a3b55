#pragma once

#include "documents/VyctenaDataOrvix.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace documents {

// The exchange file that the station application's browser writes when it is
// asked to save its page: "<URL>", the page's address, "</URL>", then the
// page's HTML source.
class VymennySoubor
{
public:
    // Larger files are refused: a saved page is a few hundred kilobytes.
    static constexpr qint64 kNejvetsiVelikost = 16 * 1024 * 1024;
    // The date of a registration-date text that gives none.
    static inline const QDate kNeznameDatum{1753, 1, 1};

    // The file's bytes as text: a byte-order mark selects UTF-8, UTF-16 LE or
    // UTF-16 BE, anything else is windows-1250. Lines end with CR LF, the
    // last one too.
    static QString textSouboru(const QByteArray& bytes);

    // The address between the first "<URL>" and the first "</URL>", and the
    // source after the first "</URL>". Without "</URL>" the address is empty
    // and the whole text is the source.
    static QString adresa(const QString& text);
    static QString zdroj(const QString& text);

    // The vehicle of the page text (the whole file's text).
    static VyctenaDataOrvix rozebrat(const QString& text);

    // Reads the file into the record; false when it is missing, cannot be
    // read or is larger than kNejvetsiVelikost.
    static bool vycteniDatOrvix(const QString& path, VyctenaDataOrvix& AVyctenaData);

    // "20100315" (exactly eight characters, no ".") and "15.3.2010" give
    // 15 March 2010; every other text, and one that gives no valid date,
    // gives kNeznameDatum. Blanks around the text are ignored.
    static QDate datumRegistrace(const QString& text);
};

} // namespace documents
