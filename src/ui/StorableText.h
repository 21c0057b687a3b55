#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;
class QWidget;

namespace ui {

// The station's database keeps text in the code page windows-1250. A character
// outside it would be stored as a question mark, and a control character
// pasted into a one-line field would reach printouts and exports. Edit fields
// therefore do not take such characters, the way a length limit does not take
// more: the field shows why in a tooltip, and what it holds is stored as typed.

// Where a field's text is kept: the database, in windows-1250, or a file of
// the program folder (the configuration), which holds any letter but whose
// one-line values must not break into lines.
enum class TextStore {
    Database,
    File,
};

// The text without the characters its store cannot keep (control characters
// other than line ends of a multi-line field; for the database also the
// characters outside windows-1250).
QString storableText(const QString& text, bool multiLine = false, TextStore store = TextStore::Database);

// The validator of a guarded one-line field: it removes what cannot be stored
// and then asks the field's own validator, if it had one.
class StorableTextValidator : public QValidator
{
    Q_OBJECT
public:
    StorableTextValidator(const QValidator* inner, QObject* parent, TextStore store = TextStore::Database);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    const QValidator* m_inner;
    TextStore m_store;
};

// Guards every editable one-line and multi-line text field of a window that
// shows normal text (password fields keep what is typed).
void guardStorableText(QWidget* window);
// Guards a one-line field whose text goes to a file: it takes any letter, but
// no control character.
void guardFileText(QLineEdit* edit);

inline const QString kNotStorableTip = QStringLiteral("Tyto znaky nelze uložit do databáze, pole je nepřijme.");
inline const QString kNotStorableInFileTip = QStringLiteral("Řídicí znaky nelze uložit, pole je nepřijme.");

} // namespace ui
