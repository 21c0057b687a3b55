#include "ui/Zpravy.h"

#include "ui/ZpravaDialog.h"

#include <QMessageBox>

namespace ui {

QString radkyTextu(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    return lines;
}

void varovani(QWidget* parent, const QString& text, Ikona ikona)
{
    const auto druh = ikona == Ikona::Stop ? ZpravaDialog::Druh::Stop
        : ikona == Ikona::OK               ? ZpravaDialog::Druh::OK
                                           : ZpravaDialog::Druh::Varovani;
    ZpravaDialog dlg(parent, druh, text, QStringLiteral("OK"));
    dlg.exec();
}

void informace(QWidget* parent, const QString& text)
{
    ZpravaDialog dlg(parent, ZpravaDialog::Druh::Informace, text, QStringLiteral("OK"));
    dlg.exec();
}

int otazka(QWidget* parent, const QString& text, const QString& ano, const QString& ne)
{
    ZpravaDialog dlg(parent, ZpravaDialog::Druh::Otazka, text, ano, ne);
    dlg.exec();
    return dlg.vysledek();
}

void chyba(QWidget* parent, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Critical, caption, radkyTextu(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("frmChyba"));
    box.exec();
}

} // namespace ui
