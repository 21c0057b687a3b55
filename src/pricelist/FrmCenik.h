#pragma once

#include "pricelist/VyberCeniku.h"

#include "ui/WorkWindow.h"

#include <memory>

class QComboBox;
class QPushButton;
class QTableView;

namespace printing {
class RptCenik;
}

namespace pricelist {

class TabulkaCeniku;

// The price-list browser "Ceník poskytnutých služeb", a work window of the
// main window: the descriptions of the current supplier's price list with
// their category, a category selector, the display filter of the settings
// record, and the ways to the item editor.
class FrmCenik : public ui::WorkWindow
{
    Q_OBJECT
public:
    inline static const QString kVsechnyKategorie = QStringLiteral("Všechny kategorie");
    inline static const QString kNelzeUpravit = QStringLiteral("Nelze upravit cenu neplatné/smazané položky.");

    explicit FrmCenik(ui::AppContext& context, QWidget* parent = nullptr);

    // Reloads the category selector and selects the category of that id
    // (the first entry for 0, none when the id is not offered).
    void nacistKategorie(int vybrat = 0);
    // Reloads the list for the chosen category, filter and order.
    void nacist();

    TabulkaCeniku* model() const { return m_model; }
    // What the list shows now.
    VyberCeniku vyber() const;
    // The printout of the list as it is shown.
    std::unique_ptr<printing::RptCenik> sestavaCeniku();

private:
    void dbgCenikTitleClick(int column);
    void radekZmenen();
    void btnPridatClick();
    void btnUpravitClick();
    void btnOdstranitClick();
    void btnFiltrClick();
    void btnTiskClick();
    bool smiUpravovat() const;

    TabulkaCeniku* m_model;
    VyberCeniku::Razeni m_razeni = VyberCeniku::Razeni::Zadne;
    bool m_sestupne = false;

    QComboBox* m_cbxKategorie;
    QPushButton* m_btnPridat;
    QPushButton* m_btnUpravit;
    QPushButton* m_btnOdstranit;
    QPushButton* m_btnFiltr;
    QPushButton* m_btnTisk;
    QPushButton* m_btnZavrit;
    QTableView* m_dbgCenik;
};

} // namespace pricelist
