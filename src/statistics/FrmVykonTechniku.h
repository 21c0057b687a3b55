#pragma once

#include "statistics/OknoObdobi.h"

class QComboBox;
class QLabel;
class QTableView;

namespace statistics {

class RadkyMrizky;

// The window "Výkony techniků": for a period, links the completed technical
// inspections to the billed items and shows what each technician's
// inspections brought in, with the grand total. It has no printout.
class FrmVykonTechniku : public OknoObdobi
{
    Q_OBJECT
public:
    static inline const QString kNacitani = QStringLiteral("Aktualizace seznamu dokladů");
    static inline const QString kParovani = QStringLiteral("Párování prohlídek a účetních dokladů...");

    explicit FrmVykonTechniku(ui::AppContext& context, QWidget* parent = nullptr);

    QString celkem() const;

private:
    void obnovit() override;

    QComboBox* m_cmbTechnik = nullptr;
    QTableView* m_grdVykony = nullptr;
    RadkyMrizky* m_mdVykony = nullptr;
    QLabel* m_lblCelkem = nullptr;
};

} // namespace statistics
