#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// The shared message windows of the program. All are modal and use the
// program's font; texts are shown exactly as given, with their line breaks
// in any of the usual forms (CR LF, LF or a lone CR).
namespace ui {

// The text with every line break as LF, the one form a label breaks lines at.
QString radkyTextu(const QString& text);

enum class Ikona { Varovani, Stop, OK };

// The warning window with a warning, stop or OK icon and one "OK" button.
void varovani(QWidget* parent, const QString& text, Ikona ikona = Ikona::Varovani);

// The information window ("OK").
void informace(QWidget* parent, const QString& text);

// The two-button question. Returns 1 for the first button (also Enter) and 2
// for the second (also Esc and closing the window).
int otazka(QWidget* parent, const QString& text, const QString& ano = QStringLiteral("Ukončit"),
           const QString& ne = QStringLiteral("Storno"));

// A message box with the error icon: the fatal-error box "Kritická chyba aplikace"
// and the other error boxes with their own captions.
void chyba(QWidget* parent, const QString& text,
           const QString& caption = QStringLiteral("Kritická chyba aplikace"));

// A message box with the warning icon, a caption of its own and "OK".
void upozorneni(QWidget* parent, const QString& caption, const QString& text);

// Runs a message window built by the caller (a caption of its own, say) the
// way the functions above run theirs, through the hook below; the result of exec().
int zobrazitZpravu(QDialog& okno);

// Tests answer message windows through this hook instead of a person: when
// set, it gets every message window above (a OknoZpravy or a QMessageBox)
// as soon as the window runs, and answers it. Set it before the action that
// shows the windows; an empty hook leaves them to the person again.
using OdpovedNaZpravu = std::function<void(QDialog& okno)>;
void nastavitOdpovedNaZpravy(OdpovedNaZpravu odpoved);
OdpovedNaZpravu odpovedNaZpravy();

} // namespace ui
