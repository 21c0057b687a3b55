#pragma once

#include "documents/Fakturace.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class AppContext;
}

namespace documents {

// "Vystavení faktury": the lines of the customer's waiting invoice bases with
// their choice and order, text lines, dates, symbols and the order number.
// Every change of the lines is stored at once; "Tisk" hands over the invoice
// data (data()) and closes with Accepted.
class FrmFaktura : public QDialog
{
    Q_OBJECT
public:
    static inline const QString kPlneniPoVystaveni
        = QStringLiteral("Datum zdanitelného plnění nemůže být později, než datum vystavení dokladu."
                         "Opravte datum plnění nebo datum vystavení.");

    FrmFaktura(ui::AppContext& context, int zakaznik, QWidget* parent = nullptr);

    const TiskFakturyData& data() const { return m_data; }

    // The window's parts, for the invoice's creation and for tests.
    QTableWidget* mrizka() const { return m_mrizka; }
    QPushButton* btnTisk() const { return m_btnTisk; }
    QCheckBox* chkOkamzitaPlatba() const { return m_chkOkamzita; }
    QDateEdit* datumVystaveni() const { return m_datumV; }
    QDateEdit* datumSplatnosti() const { return m_datumS; }
    QDateEdit* datumPlneni() const { return m_datumP; }

    void posunout(bool nahoru);
    void pridatPoznamku();
    void odebratPoznamku();
    void btnTiskClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void nacistRadky(std::optional<int> naRadek = std::nullopt);
    void bunkaKliknuta(int radek, int sloupec);
    void nadpisKliknut(int sloupec);
    void okamzitaPlatbaZmenena(bool zapnuto);
    int aktualniRadek() const;
    void bezpecne(const std::function<void()>& krok);

    ui::AppContext& m_context;
    Fakturace m_fakturace;
    int m_zakaznik;
    int m_splatnostDni = 14;
    bool m_platceDPH = false;
    Fakturace::Sloupec m_razeni = Fakturace::Sloupec::Poradi;
    bool m_vzestupne = true;
    std::vector<RadekFaktury> m_radky;
    QDate m_posledniSplatnost;
    TiskFakturyData m_data;

    QLabel* m_lblCislo;
    QLabel* m_lblVS;
    QLabel* m_lblCelkem;
    QLineEdit* m_edtText;
    QLineEdit* m_edtKS;
    QLineEdit* m_edtObjednavka;
    QComboBox* m_cbxForma;
    QDateEdit* m_datumV;
    QDateEdit* m_datumS;
    QDateEdit* m_datumP;
    QLabel* m_lblPlneni;
    QCheckBox* m_chkOkamzita;
    QTableWidget* m_mrizka;
    QPushButton* m_btnTisk;
};

// Invoicing from the main menu (zMenu: first the check that anything waits)
// or from the register: customer choice, invoice window, the invoice made in
// one go and printed. Returns the new invoice's id, or nothing when nothing
// was made (cancelled, nothing waiting, an error that was shown).
std::optional<int> vystavitFakturu(ui::AppContext& context, QWidget* parent, bool zMenu);

} // namespace documents
