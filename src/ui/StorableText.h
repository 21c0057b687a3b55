#pragma once

#include <QString>
#include <QValidator>

class QWidget;

namespace ui {

// The station's database keeps text in the code page windows-1250. A character
// outside it would be stored as a question mark, and a control character
// pasted into a one-line field would reach printouts and exports. Edit fields
// therefore do not take such characters, the way a length limit does not take
// more: the field shows why in a tooltip, and what it holds is stored as typed.

// The text without the characters the database cannot store (control
// characters other than line ends of a multi-line field, characters outside
// windows-1250).
QString storableText(const QString& text, bool multiLine = false);

// The validator of a guarded one-line field: it removes what cannot be stored
// and then asks the field's own validator, if it had one.
class StorableTextValidator : public QValidator
{
    Q_OBJECT
public:
    StorableTextValidator(const QValidator* inner, QObject* parent);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    const QValidator* m_inner;
};

// Guards every editable one-line and multi-line text field of a window that
// shows normal text (password fields keep what is typed).
void guardStorableText(QWidget* window);

inline const QString kNotStorableTip = QStringLiteral("Tyto znaky nelze uložit do databáze, pole je nepřijme.");

} // namespace ui
