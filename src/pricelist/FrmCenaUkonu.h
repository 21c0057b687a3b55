#pragma once

#include "pricelist/CastkyCeny.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace ui {
class AppContext;
}

namespace pricelist {

// "Cena úkonu / služby": the price of the description for one vehicle
// category. The price typed in (without or with VAT) drives the other two at
// four decimals; the fields show two. exec() answers Ulozeno when the price
// was taken.
class FrmCenaUkonu : public QDialog
{
    Q_OBJECT
public:
    enum CinnostPolozky { Nova = 1, Uprava = 2 };
    static constexpr int Ulozeno = QDialog::Accepted;
    inline static const QString kVyberteKategorii = QStringLiteral("Vyberte platnou kategorii vozidla.");

    // pouziteKategorie: the vehicle categories of the other prices, which are not offered.
    FrmCenaUkonu(ui::AppContext& context, CinnostPolozky cinnost, int sazbaDPH, const QString& popis,
                 const QString& kategorie, const CastkyCeny& castky, const QStringList& pouziteKategorie,
                 QWidget* parent = nullptr);

    QString kategorie() const { return m_kategorie; }
    const CastkyCeny& castky() const { return m_castky; }

public slots:
    void accept() override;

private:
    void nacistKategorie(const QString& vybrat);
    void edtCenaBezDPHChange(const QString& text);
    void edtCenaSDPHChange(const QString& text);
    void zobrazit(bool bezDPH, bool sDPH);
    void btnNovaKategorieClick();

    ui::AppContext& m_context;
    int m_sazbaDPH;
    QStringList m_pouzite;
    QString m_kategorie;
    CastkyCeny m_castky;

    QComboBox* m_cbxKategorie;
    QLineEdit* m_edtCenaBezDPH;
    QLineEdit* m_edtDPH;
    QLineEdit* m_edtCenaSDPH;
};

} // namespace pricelist
