#pragma once

#include "statistics/UzaverkaFiltr.h"

#include "statistics/OknoObdobi.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace statistics {

class RadkyMrizky;

// The revenue-closing window "Přehled tržeb": the detailed list with its VAT
// breakdown, or the daily overview, of the current supplier for a period,
// payment kinds, a service category and an operator. It writes the closing
// filter that the two closing reports read.
class FrmUzaverkaFiltr : public OknoObdobi
{
    Q_OBJECT
public:
    FrmUzaverkaFiltr(ui::AppContext& context, UzaverkaFiltr& tiskUzaverkyData, QWidget* parent = nullptr);

    // -2 (the daily overview) while the daily view is shown, else -1.
    std::optional<TiskoveZadani> tiskoveZadani() const override;

    bool denniPrehled() const { return m_denniPrehled; }
    const QString& triditDle() const { return m_triditDle; }
    const QString& smerTrideni() const { return m_smerTrideni; }

private:
    void vytvoritOkno();
    void naplnitVybery();
    void cbxPlatbaClick();
    void cbxHotKartaClick();
    void grdUzaverkaTitleClick(int column);
    void btnDenniPrehledClick();
    void grdPrehledDblClick(const QModelIndex& index);
    void zobrazitPodrobny(bool podrobny);
    void obnovit() override;
    void zobrazitTrideni();

    UzaverkaFiltr& m_data;
    QCheckBox* m_cbxHotove = nullptr;
    QCheckBox* m_cbxKartou = nullptr;
    QCheckBox* m_cbxHotKarta = nullptr;
    QCheckBox* m_cbxFaktura = nullptr;
    QCheckBox* m_cbxNefakturovano = nullptr;
    QComboBox* m_cmbKategorie = nullptr;
    QComboBox* m_cmbOperator = nullptr;
    QLabel* m_lblOperator = nullptr;
    QPushButton* m_btnDenniPrehled = nullptr;
    QStackedWidget* m_pohledy = nullptr;
    QTableView* m_grdUzaverka = nullptr;
    QTableView* m_grdSoucet = nullptr;
    QTableView* m_grdPrehled = nullptr;
    RadkyMrizky* m_mdUzaverka = nullptr;
    RadkyMrizky* m_mdSoucet = nullptr;
    RadkyMrizky* m_mdPrehled = nullptr;

    QString m_triditDle;
    QString m_smerTrideni = QStringLiteral("ASC");
    bool m_denniPrehled = false;
};

} // namespace statistics
