#pragma once

#include "documents/Zakaznik.h"
#include "documents/ZakaznikEditace.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class AppContext;
class BusyWindow;
}

namespace documents {

class VycteniDatARES;
struct SubjektAres;

// The customer editor: "Editace zákazníka" for CustomerID ≠ 0, "Nový
// zákazník" for 0. MResult: Ulozeno (1, also when there was nothing to
// save) with CustomerID the id of the stored version, or Zruseno (2).
class FrmZakaznik : public QDialog
{
    Q_OBJECT
public:
    enum Vysledek { Ulozeno = 1, Zruseno = 2 };

    FrmZakaznik(ui::AppContext& context, int customerId, QWidget* parent = nullptr);
    ~FrmZakaznik() override;

    int CustomerID() const { return m_customerId; }
    int MResult() const { return m_mResult; }
    bool aresBezi() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void btnUlozitClick();
    void btnAresClick();
    void aresNalezeno(const SubjektAres& subjekt);
    void aresSelhalo(const QString& duvod);
    void aresKonec();
    Zakaznik zadany() const;
    void ukoncit(int vysledek);

    ui::AppContext& m_context;
    ZakaznikEditace m_editace;
    int m_customerId;
    int m_mResult = Zruseno;
    Zakaznik m_nacteny;
    VycteniDatARES* m_ares;
    ui::BusyWindow* m_cekej = nullptr;

    QLineEdit* m_edtNazev;
    QLineEdit* m_edtAdresa;
    QLineEdit* m_edtPSC;
    QLineEdit* m_edtObec;
    QLineEdit* m_edtICO;
    QLineEdit* m_edtDIC;
    QLineEdit* m_edtEmail;
    QPushButton* m_btnAres;
    QPushButton* m_btnUlozit;
    QPushButton* m_btnStorno;
};

} // namespace documents
