#pragma once

#include "settings/Nastaveni.h"
#include "setup/NastaveniDodavatele.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace documents {
class VycteniDatARES;
struct SubjektAres;
} // namespace documents
namespace ui {
class AppContext;
}

namespace setup {

// The page "Provozovatel" of the settings window: one supplier at a time,
// its identity, series, print options, bank account, colour, logo, station
// numbers, card terminal and the payment-check display. The SQL is in
// NastaveniDodavatele; the window only shows and collects.
class StrankaProvozovatel : public QWidget
{
    Q_OBJECT
public:
    explicit StrankaProvozovatel(ui::AppContext& context, QWidget* parent = nullptr);

    // Fills the supplier choice and selects the entry with that id (the
    // first entry when there is none), then loads it.
    void naplnitSeznam(int vybranyId);
    // Loads the supplier of the chosen entry; unsaved edits are dropped.
    void nacist();

    QString nazev() const;
    void ukazatNazev();
    // The IČO and the series numbers; a failure shows its warning, shows
    // the field and returns false.
    bool zkontrolovat();
    // The payment-check logs of the tab "Logy" (kept in the configuration file).
    void nastavitLogy(const settings::LogPlateb& uspech, const settings::LogPlateb& chyba);
    settings::LogPlateb logUspech() const;
    settings::LogPlateb logChyba() const;
    bool kontrolaPlateb() const;
    bool platebniTerminal() const;

    // Saves the page (one transaction) and, when its terminal is in use,
    // writes the terminal settings into "EcrCfg.ini" of the program folder.
    // Returns the supplier id used. Throws db::Error,
    // NastaveniDodavatele::Odmitnuto and payments::Error.
    int ulozit();

    // A PNG or JPEG picture as the invoice logo (shown now, stored at the
    // save); false with a warning for anything else or a file over 4 MB.
    bool nacistLogo(const QString& soubor);
    // Ping of the terminal's address, for the button and the tests.
    void btnPingClick();

signals:
    // "Kontrolovat uhrazení faktur" switched: the settings window enables
    // its payment-check interval.
    void kontrolaPlatebZmenena(bool zapnuto);
    // "Průvodce nastavením": the settings window saves as with "Uložit".
    void pruvodceNastavenim();

private:
    QWidget* vytvoritIdentifikaci();
    QWidget* vytvoritHotovost();
    QWidget* vytvoritFakturu();
    QWidget* vytvoritUcet();
    QWidget* vytvoritOstatni();
    QWidget* vytvoritTerminal();
    QWidget* vytvoritPlatbyFaktur();

    void zobrazitTerminal(const db::schema::UctenkyTerminal& t);
    db::schema::UctenkyTerminal terminalZeStranky() const;
    db::schema::UctenkyDodavatel dodavatelZeStranky() const;
    void zobrazitKontroluPlateb(int id);
    void nastavitBarvu(const QColor& barva);
    void zobrazitLogo(const QByteArray& bajty);
    void aktualizovatNahledy();
    void povolitHotovost();
    void povolitFakturu();
    void povolitTerminal();

    void btnAresClick();
    void aresNalezeno(const documents::SubjektAres& subjekt);
    void aresSelhalo(const QString& duvod);
    void btnLogoVybratClick();

    ui::AppContext& m_context;
    NastaveniDodavatele m_sluzba;
    documents::VycteniDatARES* m_ares;

    db::schema::UctenkyDodavatel m_nacteny;
    db::schema::UctenkyTerminal m_terminal;
    QString m_nactenaRada[3];
    NastaveniDodavatele::LogoFaktury m_logoFaktury = NastaveniDodavatele::LogoFaktury::lfNic;
    QByteArray m_logoData;
    QString m_logoExt;
    QColor m_barva;

    QComboBox* m_cbDodavatel = nullptr;
    QTabWidget* m_zalozky = nullptr;
    // Identification
    QLineEdit* m_edtNazev = nullptr;
    QLineEdit* m_edtIco = nullptr;
    QCheckBox* m_chbDic = nullptr;
    QLineEdit* m_edtDic = nullptr;
    QLineEdit* m_edtAdresa = nullptr;
    QLineEdit* m_edtPsc = nullptr;
    QLineEdit* m_edtObec = nullptr;
    QLineEdit* m_edtTelefon = nullptr;
    QLineEdit* m_edtEmail = nullptr;
    QLineEdit* m_edtPopis = nullptr;
    // Series: prefix, number, suffix, preview (receipts, bases, invoices)
    QLineEdit* m_edtPrefix[3] = {};
    QLineEdit* m_edtCislo[3] = {};
    QLineEdit* m_edtSufix[3] = {};
    QLabel* m_lblNahled[3] = {};
    QCheckBox* m_chbHotPovoleno = nullptr;
    QCheckBox* m_chbFakPovoleno = nullptr;
    QLineEdit* m_edtNeplatce[2] = {};
    QCheckBox* m_chbCisloProtokol = nullptr;
    QRadioButton* m_rbCeleKoruny = nullptr;
    QRadioButton* m_rbDveDesetinna = nullptr;
    QSpinBox* m_spnKopie = nullptr;
    QCheckBox* m_chbJmenoOperatora = nullptr;
    QCheckBox* m_chbTisk2Doklady = nullptr;
    QCheckBox* m_chbTiskPodkladFa = nullptr;
    QCheckBox* m_chbTisk2PodkladyFa = nullptr;
    QWidget* m_hotovostOvladace = nullptr;
    QWidget* m_fakturaOvladace = nullptr;
    // Bank account
    QLineEdit* m_edtUstav = nullptr;
    QLineEdit* m_edtUcetPrefix = nullptr;
    QLineEdit* m_edtUcetCislo = nullptr;
    QLineEdit* m_edtBanka = nullptr;
    QLineEdit* m_edtKonstSymbol = nullptr;
    QSpinBox* m_spnSplatnost = nullptr;
    QLineEdit* m_edtTextOR = nullptr;
    QWidget* m_ucet = nullptr;
    // Other
    QLabel* m_lblBarva = nullptr;
    QLabel* m_imgLogo = nullptr;
    QCheckBox* m_chbDuplIco = nullptr;
    QLineEdit* m_edtStk = nullptr;
    QLineEdit* m_edtSme = nullptr;
    // Terminal
    QCheckBox* m_chbTerminal = nullptr;
    QWidget* m_terminalOvladace = nullptr;
    QRadioButton* m_rbCom = nullptr;
    QRadioButton* m_rbTcp = nullptr;
    QStackedWidget* m_komunikace = nullptr;
    QCheckBox* m_chbSimulace = nullptr;
    QLineEdit* m_edtComPort = nullptr;
    QComboBox* m_cbRychlost = nullptr;
    QComboBox* m_cbDatoveBity = nullptr;
    QComboBox* m_cbStopBity = nullptr;
    QComboBox* m_cbParita = nullptr;
    QLineEdit* m_edtEthHost = nullptr;
    QLineEdit* m_edtEthPort = nullptr;
    QComboBox* m_cbKodovaStranka = nullptr;
    QComboBox* m_cbTiskDokladu = nullptr;
    QLineEdit* m_edtTimeConfirm = nullptr;
    QLineEdit* m_edtTimeResponse = nullptr;
    QCheckBox* m_chbLogovani = nullptr;
    QWidget* m_logOvladace = nullptr;
    QRadioButton* m_rbWarning = nullptr;
    QRadioButton* m_rbError = nullptr;
    QLineEdit* m_edtLogPath = nullptr;
    QLineEdit* m_edtLogMaxSize = nullptr;
    QLineEdit* m_edtLogHistory = nullptr;
    // Payment check
    QCheckBox* m_chbKontrolaPlateb = nullptr;
    QTabWidget* m_platbyZalozky = nullptr;
    QLabel* m_lblKontrola[9] = {};
    QCheckBox* m_chbLog[2] = {};
    QLabel* m_lblLog[2] = {};
    QWidget* m_btnLog[2] = {};
};

} // namespace setup
