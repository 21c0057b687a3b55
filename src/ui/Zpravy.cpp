/*
 * Runs the shared message windows modally, each through one function that also hands the window to
 * a test hook when one is set. The hook lives in a function-local static that the two exported
 * functions set and read. varovani, informace and otazka build an OknoZpravy; chyba and upozorneni
 * build a QMessageBox.
 */
#include "ui/Zpravy.h"

#include "ui/OknoZpravy.h"

#include <QMessageBox>
#include <QTimer>

namespace ui {

namespace {

OdpovedNaZpravu& odpoved()
{
    // Starts as an empty std::function, which leaves every window to a person.
    static OdpovedNaZpravu hook;
    return hook;
}

// The hook runs inside the window's own event loop: the window is shown, and
// the timer dies with the window, so an answer never reaches another window.
int zobrazit(QDialog& okno)
{
    // The hook is copied into the timer, so replacing it while a window waits does not change that
    // window's answer.
    if (const OdpovedNaZpravu hook = odpoved())
        QTimer::singleShot(0, &okno, [&okno, hook] { hook(okno); });
    return okno.exec();
}

} // namespace

int zobrazitZpravu(QDialog& okno)
{
    return zobrazit(okno);
}

void nastavitOdpovedNaZpravy(OdpovedNaZpravu hook)
{
    odpoved() = std::move(hook);
}

OdpovedNaZpravu odpovedNaZpravy()
{
    return odpoved();
}

QString radkyTextu(const QString& text)
{
    QString lines = text;
    // CR LF is replaced first; otherwise each pair would become two LFs and an empty line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    return lines;
}

void varovani(QWidget* parent, const QString& text, Ikona ikona)
{
    // Ikona::Varovani, and any other value, maps to the warning kind.
    const auto druh = ikona == Ikona::Stop ? OknoZpravy::Druh::Stop
        : ikona == Ikona::OK               ? OknoZpravy::Druh::OK
                                           : OknoZpravy::Druh::Varovani;
    OknoZpravy dlg(parent, druh, text, QStringLiteral("OK"));
    zobrazit(dlg);
}

void informace(QWidget* parent, const QString& text)
{
    OknoZpravy dlg(parent, OknoZpravy::Druh::Informace, text, QStringLiteral("OK"));
    zobrazit(dlg);
}

int otazka(QWidget* parent, const QString& text, const QString& ano, const QString& ne)
{
    OknoZpravy dlg(parent, OknoZpravy::Druh::Otazka, text, ano, ne);
    zobrazit(dlg);
    // The answer is the button result, not exec()'s value, so Esc and the close box give 2 here.
    return dlg.vysledek();
}

void chyba(QWidget* parent, const QString& text, const QString& caption)
{
    // Only the error box normalises line breaks and forces plain text; upozorneni hands its text
    // to QMessageBox unchanged.
    QMessageBox box(QMessageBox::Critical, caption, radkyTextu(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("frmChyba"));
    zobrazit(box);
}

void upozorneni(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
    zobrazit(box);
}

} // namespace ui
