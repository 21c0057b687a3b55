#pragma once

#include "documents/FindText.h"
#include "documents/TypRetezce.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace documents {

// A small scanner that picks form values and element texts out of an
// inspection page of ISTP. It is not an HTML parser: it looks for an element
// name in the raw source and reads what stands around it, which is what the
// station applications do, so that both read the same page the same way.
//
// Searches are registered per page address (addURL, addFind) and run for one
// address over the source (execute); getFind returns what a search found.
//
// trValue, the value of the form element named Text:
//  1. The first occurrence of Text in the source (exact, case-sensitive).
//     An occurrence followed directly by a letter, digit, "_" or "$" is part
//     of a longer name and is skipped. An occurrence inside a script counts
//     like any other: the result is then whatever the tag around it holds.
//  2. The tag is the text from the nearest "<" before the occurrence (the
//     start of the source when there is none) to the first ">" at or after
//     the occurrence (the end of the source when there is none). A ">" inside
//     a quoted attribute value does not end the tag; a quote not closed before
//     the next "<" is not a quoted value but runs to the first ">" after it.
//  3. In the tag the first attribute named "value" (any case, blanks allowed
//     around the "=") outside quoted attribute values. "data-value=" or
//     "x.value=" in a script are other names and are not taken.
//  4. A value in single or double quotes is the text up to the next quote of
//     the same kind (an empty pair gives an empty text); without a closing
//     quote it runs to the end of the tag. An unquoted value runs to the next
//     blank (space, tab, line break) or to the end of the tag, so
//     value=ABC DEF gives ABC.
//  5. No such attribute: the result stays empty.
//
// trText, the first text of the element whose attribute holds Text:
//  1. The first occurrence of Text followed by a quote, a blank, ">" or "/"
//     (so LabelTIT never matches LabelTITLE); other occurrences are skipped.
//  2. From there the first ">" outside quoted attribute values ends the tag;
//     the result is the text between it and the next "<", neither trimmed
//     nor otherwise changed.
//  3. When that text is empty or blank (the text sits inside a child element
//     such as <b>), the first text that is not blank before the element's own
//     end tag is taken instead; when there is none, the blank text stays.
//
// Both kinds decode character references in the result: &amp; &lt; &gt;
// &quot; &apos; &nbsp; (as U+00A0) and numeric ones such as &#268; and
// &#x10C;. A reference without its ";", an unknown name or a code that is no
// character stays as written.
class ISTPParser
{
public:
    explicit ISTPParser(QString source = {});

    const QString& source() const { return m_source; }
    void setSource(const QString& source) { m_source = source; }

    // Registers a page address and returns its index; an address that is
    // already registered keeps its index.
    int addURL(const QString& url);

    // Appends a search to the address's list and returns its index there, or
    // -1 for an empty name or an address index that is not registered. A
    // leading "<" and a trailing ">" are removed from the name first.
    int addFind(int AURLIndex, const QString& AValue, TypRetezce ATyp);

    // Runs every search registered for the address (compared exactly) over
    // the source, in order of registration. Nothing happens when the address
    // is not registered, no search is registered or the source is empty.
    void execute(const QString& AURLLocation);

    // What a search found; empty for indices that do not exist.
    QString getFind(int AURLIndex, int AIndex) const;

    const QStringList& findURL() const { return m_findURL; }
    const std::vector<FindText>& findText(int AURLIndex) const;

    // The character references of text decoded (see above).
    static QString decodeEntities(const QString& text);

private:
    QString m_source;
    QStringList m_findURL;
    std::vector<std::vector<FindText>> m_findText;
};

} // namespace documents
