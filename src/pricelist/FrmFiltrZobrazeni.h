#pragma once

#include "settings/Nastaveni.h"

#include <QDialog>

class QCheckBox;

namespace pricelist {

// "Filtr zobrazení ceníku služeb": the three switches of the browser's
// display filter. Accepted with "Uložit", rejected with "Zpět".
class FrmFiltrZobrazeni : public QDialog
{
    Q_OBJECT
public:
    inline static const QString kZobrazit = QStringLiteral("  Zobrazit");
    inline static const QString kSkryt = QStringLiteral("  Skrýt");

    explicit FrmFiltrZobrazeni(const settings::ZobrazeniCenik& zobrazeni, QWidget* parent = nullptr);

    // The switches as they stand; RozsahProhlidky is passed through.
    settings::ZobrazeniCenik zobrazeni() const;

private:
    QCheckBox* prepinac(const char* jmeno, bool zapnuto);

    settings::ZobrazeniCenik m_zobrazeni;
    QCheckBox* m_ckbKategorie;
    QCheckBox* m_ckbUkony;
    QCheckBox* m_ckbDodavatele;
};

} // namespace pricelist
