/*
 * Filters text down to what its store can keep and wires that filter into edit fields.
 * storableText keeps each character that storable() accepts; one-line fields get a
 * StorableTextValidator that strips refused characters before their own validator runs, and
 * editable multi-line fields get a textChanged handler that rewrites the text. Both show a tooltip
 * under the field when something was dropped. The windows-1250 check decodes the code page's upper
 * half once and caches the result.
 */
#include "ui/StorableText.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QTextCursor>
#include <QToolTip>

#include <algorithm>

namespace ui {

namespace {

// The characters above ASCII that windows-1250 has a byte for.
bool inCodePage(QChar c)
{
    // Built on first use: the bytes 0x80 to 0xFF decoded as windows-1250 give every non-ASCII
    // character the code page can store.
    static const QString kUpperHalf = [] {
        QByteArray bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes.append(char(b));
        QString decoded = QStringDecoder("windows-1250", QStringConverter::Flag::Stateless).decode(bytes);
        // Bytes without a character decode to the replacement character.
        decoded.remove(QChar::ReplacementCharacter);
        return decoded;
    }();
    // ASCII passes here, control characters included; storable() refuses those by category before
    // asking.
    return c.unicode() < 0x80 || kUpperHalf.contains(c);
}

bool storable(QChar c, bool multiLine, TextStore store)
{
    // Line feed is tested first because it is also a control character and would otherwise always
    // be refused.
    if (c == u'\n')
        return multiLine;
    // Tab and carriage return are in this category too, so they never pass, not even into a file
    // or a multi-line field.
    if (c.category() == QChar::Other_Control)
        return false;
    return store == TextStore::File || inCodePage(c);
}

void tellRefused(QWidget* field, TextStore store = TextStore::Database)
{
    // A hidden field, or a validator whose parent is not a widget (field null), shows no tooltip.
    if (field && field->isVisible())
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                           store == TextStore::File ? kNotStorableInFileTip : kNotStorableTip, field);
}

void guardPlainText(QPlainTextEdit* edit)
{
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
        const QString text = edit->toPlainText();
        const QString kept = storableText(text, true);
        if (kept == text)
            return;
        // Moves the cursor back by the number of removed characters, clamped at 0: text of 10 with
        // 2 removed and the cursor at 6 puts it at 4.
        const int position = std::max(0, edit->textCursor().position() - int(text.size() - kept.size()));
        {
            // The field's own listeners hear of the corrected text only.
            const QSignalBlocker blocker(edit);
            edit->setPlainText(kept);
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(std::min(position, int(kept.size())));
            edit->setTextCursor(cursor);
        }
        // This emit runs the handler again, which finds nothing to remove and returns.
        emit edit->textChanged();
        tellRefused(edit);
    });
}

} // namespace

QString storableText(const QString& text, bool multiLine, TextStore store)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (storable(c, multiLine, store))
            kept.append(c);
    }
    return kept;
}

StorableTextValidator::StorableTextValidator(const QValidator* inner, QObject* parent, TextStore store)
    : QValidator(parent)
    , m_inner(inner)
    , m_store(store)
{
}

QValidator::State StorableTextValidator::validate(QString& input, int& pos) const
{
    const QString kept = storableText(input, false, m_store);
    if (kept.size() != input.size()) {
        // Same cursor shift, also clamped to the new length: input "ab", tab, "c" with pos 4
        // becomes "abc" with pos 3.
        pos = std::max(0, std::min(int(kept.size()), pos - int(input.size() - kept.size())));
        input = kept;
        tellRefused(qobject_cast<QWidget*>(parent()), m_store);
    }
    // Without an inner validator whatever remains is Acceptable.
    return m_inner ? m_inner->validate(input, pos) : Acceptable;
}

void StorableTextValidator::fixup(QString& input) const
{
    // fixup strips the same characters but shows no tooltip.
    input = storableText(input, false, m_store);
    if (m_inner)
        m_inner->fixup(input);
}

void guardStorableText(QWidget* window)
{
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        // A spin box or date field checks its own line with its own validator.
        if (edit->echoMode() != QLineEdit::Normal || qobject_cast<QAbstractSpinBox*>(edit->parent())
            || qobject_cast<const StorableTextValidator*>(edit->validator()))
            continue;
        // The field's current validator becomes the inner one; the new validator is parented to
        // the edit, which is how tellRefused finds the field.
        edit->setValidator(new StorableTextValidator(edit->validator(), edit));
    }
    for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>()) {
        // Read-only multi-line fields get no handler, since nobody types into them.
        if (!edit->isReadOnly())
            guardPlainText(edit);
    }
}

void guardFileText(QLineEdit* edit)
{
    // The same check as for windows keeps a field from being guarded twice.
    if (!qobject_cast<const StorableTextValidator*>(edit->validator()))
        edit->setValidator(new StorableTextValidator(edit->validator(), edit, TextStore::File));
}

} // namespace ui
