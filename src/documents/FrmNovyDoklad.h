#pragma once

#include "documents/PodkladyDokladu.h"
#include "documents/PolozkaDokladu.h"
#include "documents/SlozeniDokladu.h"
#include "documents/UlozeniDokladu.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace payments {
class PrubehPlatby;
class TerminalRunner;
} // namespace payments
namespace ui {
class AppContext;
class BusyWindow;
} // namespace ui

namespace documents {

class PanelRychleVolby;
class TabulkaModel;
class VycteniIstp;

// "Nový doklad": the operator composes one document from finished
// inspections and price-list items and pays it in cash, by card or on
// account. Nothing is written before a payment button is pressed.
// MResult: 1 a document was saved, 2 closed without saving.
class FrmNovyDoklad : public QDialog
{
    Q_OBJECT
public:
    enum Pohled { VyberIsTp = 1, RychlyVyber = 2, VsechnyUkony = 3 };
    enum Vysledek { Ulozeno = 1, Zavreno = 2 };

    // The manual choice: customer, vehicle with its data and the current price.
    struct DataDoklad
    {
        int ZakaznikID = 0;
        int VozidloID = 0;
        CKategorie CenaUkonu;
        QString Kategorie;
        QString RZ;
        QString VIN;
        QString Znacka;
        QString Typ;
        QString Protokol;
    };

    // runner: the card runner of the process; vycteni: the reading of the
    // vehicle from the inspection system ("Vyčíst").
    FrmNovyDoklad(ui::AppContext& context, payments::TerminalRunner& runner, VycteniIstp& vycteni,
                  QWidget* parent = nullptr);
    ~FrmNovyDoklad() override;

    int MResult() const { return m_mResult; }
    int DokladID() const { return m_dokladId; }
    QString Doklad() const { return m_doklad; }
    const std::vector<KandidatProhlidky>& kandidati() const { return m_kandidati; }
    const std::vector<PolozkaDokladu>& polozky() const { return m_polozky; }
    const CelkovaCena& celkovaCena() const { return m_celkovaCena; }
    const DataDoklad& rucniVyberUkonu() const { return m_rucniVyber; }
    const std::vector<CKategorie>& seznamKategorii() const { return m_seznamKategorii; }
    PanelRychleVolby* panelRychleVolby() const { return m_pnlRychlaVolba; }
    bool upravaTlacitek() const { return m_upravaTlacitek; }

    void zobrazitPohled(int pohled);
    // Ticks or unticks a candidate.
    void prepnoutVyber(int radek);
    void btnPridatProhlidkyClick();
    // Chooses a description of the all-operations list (view 3).
    void vybratUkon(int radek);
    void btnPridatClick();
    void btnOdebratClick();
    void btnHotoveClick();
    void btnKartouClick();
    void btnZaplatitClick();
    void btnVozidloClick();
    void btnVycistClick();
    void btnZakaznikClick();
    // Takes a vehicle as after a choice in the vehicle search.
    void nastavitVozidlo(int vozidloId, const QString& protokol);

    // The quick-choice editing mode (asks its question first).
    void btnEditButtonsClick();
    void btnEndEditButtonsClick();

protected:
    void done(int r) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sestavit();
    QWidget* sestavitUpravuTlacitek();
    void nacistKandidaty();
    bool pridatKandidata(KandidatProhlidky& kandidat);
    void nacistKategorie(int popisUkonu);
    void poVyberuPopisu();
    void edtKategorieChange();
    void edtCenaSDPHChange();
    void pnlRychlaVolbaStisk(int index);
    void prepocitat();
    void nastavitTlacitka();
    void nacistTlacitka();
    void ulozitTlacitka();
    void nastavitStavUpravy();
    void zobrazitStranku(int stranka);
    void btnPopisClick();
    void btnUkonClick();
    // zvolit: a colour is chosen first; otherwise only the test button is repainted.
    void btnBarvaClick(bool pozadi, bool stisknute, bool zvolit);
    void poVycteni(bool ok);
    void vycteniSelhalo();
    void tmrPlatbaTimer();
    bool prazdnySeznam();
    void getDokladID();
    void ulozit(UlozeniDokladu::Platba platba, int zakaznik, bool uhrazenoTerminalem);
    void ladeni(const QString& text, bool casoveRazitko = true) const;
    void zobrazitChybu(const QString& text);
    int aktualniPolozka() const;

    ui::AppContext& m_context;
    payments::TerminalRunner& m_runner;
    VycteniIstp& m_vycteni;
    PodkladyDokladu m_podklady;
    int m_dodavatelId = 0;
    PodkladyDokladu::Dodavatel m_dodavatel;

    std::vector<KandidatProhlidky> m_kandidati;
    std::vector<PolozkaDokladu> m_polozky;
    std::vector<UkonCeniku> m_ukony;
    std::vector<CKategorie> m_seznamKategorii;
    DataDoklad m_rucniVyber;
    CelkovaCena m_celkovaCena;
    int m_dokladId = 0;
    QString m_doklad;
    bool m_dokladUlozen = false;
    bool m_pouzitTerminal = false;
    bool m_upravaTlacitek = false;
    bool m_tlacitkaNactena = false;
    bool m_platbaBezi = false;
    int m_mResult = Zavreno;
    int m_pohled = RychlyVyber;
    int m_vybranyUkon = -1; // row of the all-operations list

    QTimer m_tmrPlatba;
    QTimer m_tmrZrusitVycteni;
    QPointer<ui::BusyWindow> m_cekaniVycteni;
    payments::PrubehPlatby* m_prubehPlatby;

    TabulkaModel* m_modelKandidatu;
    TabulkaModel* m_modelPolozek;
    TabulkaModel* m_modelUkonu;
    QTableView* m_dbgKandidati;
    QTableView* m_dbgPolozky;
    QTableView* m_dbgUkony;
    QStackedWidget* m_pohledy;
    QWidget* m_pnlVozidlo;
    QStackedWidget* m_pravyPanel;
    PanelRychleVolby* m_pnlRychlaVolba;
    QPushButton* m_btnVyberIsTp;
    QPushButton* m_btnRychlyVyber;
    QPushButton* m_btnVsechnyUkony;
    QPushButton* m_btnPridatProhlidky;
    QPushButton* m_btnVozidlo;
    QPushButton* m_btnVycist;
    QLabel* m_lblVozidlo;
    QPushButton* m_btnZakaznik;
    QLabel* m_lblZakaznik;
    QLineEdit* m_edtKategorie;
    QLineEdit* m_edtCenaBezDPH;
    QLineEdit* m_edtDPH;
    QLineEdit* m_edtCenaSDPH;
    QPushButton* m_btnPridat;
    QPushButton* m_btnZavrit;
    QPushButton* m_btnOdebrat;
    QPushButton* m_btnUpravit;
    QPushButton* m_btnZaplatit;
    QPushButton* m_btnHotove;
    QPushButton* m_btnKartou;
    QLabel* m_lblCelkem;
    QLineEdit* m_edtPoznamka;
    QToolButton* m_btnEditButtons;
    QToolButton* m_btnEndEditButtons;

    // The editing mode's controls.
    QLabel* m_lblRadky;
    QLabel* m_lblSloupce;
    QPushButton* m_btnPridatRadek;
    QPushButton* m_btnOdebratRadek;
    QPushButton* m_btnPridatSloupec;
    QPushButton* m_btnOdebratSloupec;
    QPushButton* m_btnPridatTlacitko;
    QPushButton* m_btnOdebratTlacitko;
    QPushButton* m_btnVlastnosti;
    std::vector<QPushButton*> m_posun;    // up, left, right, down
    std::vector<QPushButton*> m_velikost; // up, left, right, down
    QPushButton* m_btnTest;
    // What the editing mode disabled, with the states to restore.
    std::vector<std::pair<QWidget*, bool>> m_zakazane;
};

} // namespace documents
