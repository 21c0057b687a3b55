#pragma once

#include "ui/Zpravy.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {

// The message window behind ui::varovani, ui::informace and ui::otazka: an
// icon, the text and one or two buttons. The first button is the default
// (Enter); Esc and closing the window give the last button's result.
class OknoZpravy : public QDialog
{
    Q_OBJECT
public:
    enum class Druh { Varovani, Stop, OK, Informace, Otazka };

    OknoZpravy(QWidget* parent, Druh druh, const QString& text, const QString& prvni, const QString& druhe = QString());

    // 1 for the first button, 2 for the second (or Esc / close).
    int vysledek() const { return m_vysledek; }
    QString text() const;

protected:
    void reject() override;

private:
    QLabel* m_text;
    int m_vysledek = 2;
};

} // namespace ui
