#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class AppContext;
}

namespace documents {

class PanelZakazniku;

// "Výběr zákazníka": the customer of a document or of an invoice. MResult:
// Vybrano (1) with ZakaznikID, or Zavreno (2).
class FrmVyberZakaznika : public QDialog
{
    Q_OBJECT
public:
    enum Vysledek { Vybrano = 1, Zavreno = 2 };

    explicit FrmVyberZakaznika(ui::AppContext& context, QWidget* parent = nullptr);

    // The invoicing's chooser: its heading, and only the customers with
    // waiting account documents of the supplier. Call before exec().
    void setNadpis(const QString& nadpis);
    void setProFakturaciDodavatele(int dodavatel);

    int ZakaznikID() const { return m_zakaznikId; }
    int MResult() const { return m_mResult; }
    PanelZakazniku* panel() const { return m_panel; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void btnVybratClick();
    void imgPridatClick();
    void ukoncit(int vysledek);

    ui::AppContext& m_context;
    PanelZakazniku* m_panel;
    QLabel* m_lblNadpis;
    QPushButton* m_btnVybrat;
    int m_zakaznikId = 0;
    int m_mResult = Zavreno;
    bool m_nacteno = false;
};

} // namespace documents
