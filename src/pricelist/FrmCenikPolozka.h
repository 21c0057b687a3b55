#pragma once

#include "pricelist/FormData.h"
#include "pricelist/Palivo.h"
#include "pricelist/UkonOrvix.h"

#include "db/schema/UctenkySazbaDPH.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class AppContext;
}

namespace pricelist {

class TabulkaCen;

// The price item editor "Cena za provedený úkon": one description in one
// price-list category with its category, text, inspection, fuels, VAT rate
// and prices per vehicle category. Every change stays in memory until
// "Uložit" writes them all in one transaction. Without the right to edit the
// price list it only shows. exec() answers Ulozeno or Neulozeno (MResult).
class FrmCenikPolozka : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Ulozeno = 1;
    static constexpr int Neulozeno = 2;
    inline static const QString kOtazkaZavrit = QStringLiteral("Zavřít okno bez uložení změn ?");
    inline static const QString kNelzeEditovat
        = QStringLiteral("Položku ke smazání nelze editovat.\nPro editaci \"smažte\" položku znovu.");
    inline static const QString kBezAlternativy
        = QStringLiteral("Pro základní palivo 'vznět' není možné zvolit palivo alternativní.");

    // popisID: -1 for a new description; kategorieID: -1 for none.
    FrmCenikPolozka(ui::AppContext& context, int popisID, int kategorieID, QWidget* parent = nullptr);

    // Shows a failure of the loading instead and answers Neulozeno.
    int exec() override;

    // The category the description ended in.
    int kategorieID() const { return m_data.Kategorie.Novy.ID; }
    const FormData& formData() const { return m_data; }
    TabulkaCen* tabulkaCen() const { return m_tabulka; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct KategorieCeniku
    {
        int id = -1;
        QString PuvodniText;
        QString NovyText;
    };

    void vytvoritOvladani();
    void nacist();
    void naplnitKategorie();
    void zobrazitHodnoty();
    bool smiUpravovat() const;

    void cbxKategorieSelect(int index);
    void cbxKategorieEdit(const QString& text);
    void btnNovaKategorieClick();
    void cbxUkonSelect(int index);
    void cbxPalivoSelect(int index);
    void cbxPalivoAltSelect(int index);
    void cbxSazbaSelect(int index);
    void btnPridatCenuClick();
    void btnUpravitCenuClick();
    void btnSmazatCenuClick();
    void btnUlozitClick();

    int vybranaCena() const;
    void vybratCenu(int id);
    void aktualizovatRadky();

    ui::AppContext& m_context;
    FormData m_data;
    bool m_kategorieNapsana = false; // text typed into the selector: no entry is chosen
    bool m_zobrazeno = false;
    QString m_chybaNacteni;
    std::vector<KategorieCeniku> m_kategorie;
    std::vector<db::schema::UctenkySazbaDPH> m_sazby;
    std::vector<Palivo> m_paliva;
    std::vector<Palivo> m_palivaAlt;
    std::vector<UkonOrvix> m_ukony;

    QComboBox* m_cbxKategorie;
    QPushButton* m_btnNovaKategorie;
    QLineEdit* m_edtPopis;
    QComboBox* m_cbxUkon;
    QComboBox* m_cbxPalivo;
    QComboBox* m_cbxPalivoAlt;
    QComboBox* m_cbxSazba;
    TabulkaCen* m_tabulka;
    QTableView* m_dbgCeny;
    QPushButton* m_btnPridatCenu;
    QPushButton* m_btnUpravitCenu;
    QPushButton* m_btnSmazatCenu;
    QPushButton* m_btnUlozit;
    QPushButton* m_btnStorno;
};

} // namespace pricelist
