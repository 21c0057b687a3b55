#pragma once

#include "printing/KontextTisku.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace printing {

class Document;

// The PDF archive of the prints: a copy of every printout in the folder of
// the settings (ArchivPdf), named <supplier id>_<document number>_<date>.pdf,
// or <supplier id>_<what>_<from>_<to>.pdf for the lists and closings. A file
// is never replaced: a reprint adds <name>_2.pdf, <name>_3.pdf, … and each
// file is created exclusively, so two workstations sharing the folder never
// write into the same one. The supplier id, not the IČO, names the supplier:
// two suppliers of one company share their IČO, and an IČO can be corrected
// after documents were printed.
class ArchivTisku
{
public:
    // The part of a name that no document gives (the suffix of the list of an
    // invoice's bases, the kind of a list or closing).
    static inline const QString kPodklady = QStringLiteral("podklady");

    explicit ArchivTisku(const KontextTisku& kontext);

    bool zapnuto() const;
    // The absolute path of the archive folder.
    QString slozka() const;

    // One part of a name. Everything but letters, digits, "-" and "." becomes
    // "-": no separator can lead out of the folder and no "_" can shift the
    // parts; a leading "." (a hidden file, "..") becomes "-" too. Empty: "-".
    static QString cast(const QString& text);
    // The parts, each made safe, joined by "_" (without ".pdf").
    static QString nazev(const QStringList& casti);

    // The name of a document's print, with an extra part when one is given;
    // nothing when no document has that id. Throws db::Error.
    std::optional<QString> nazevDokladu(int dokladId, const QString& pripona = {}) const;
    // The name of a print of the current supplier over a period (a single
    // day when do_ is not valid).
    QString nazevObdobi(const QString& druh, const QDate& od, const QDate& do_ = {}) const;

    // Writes the report as a new file of the name and returns its path.
    // Throws printing::Error (Cause::ArchiveFailed) with the reason in Czech.
    QString ulozit(const Document& document, const QString& nazev) const;

    // The archived files of a name, the oldest first.
    QStringList soubory(const QString& nazev) const;
    // The newest archived print of a document; empty when there is none.
    // Throws db::Error.
    QString nejnovejsiDokladu(int dokladId) const;

private:
    KontextTisku m_kontext;
};

} // namespace printing
