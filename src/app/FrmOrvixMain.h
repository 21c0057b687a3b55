#pragma once

#include "app/CommandLine.h"
#include "app/MenuApp.h"

#include "db/schema/UctenkyDodavatel.h"
#include "printing/TiskovaSluzba.h"
#include "settings/Uzivatel.h"
#include "statistics/UzaverkaFiltr.h"
#include "ui/AppContext.h"

#include <QDate>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QSizeGrip;
class QVBoxLayout;

namespace db {
class Firebird;
}
namespace documents {
class VycteniIstp;
}
namespace payments {
class TerminalRunner;
}
namespace printing {
class PrinterSystem;
class PrintPrompts;
class TiskovaSluzba;
}
namespace settings {
class DataModul;
}
namespace setup {
class FrmNastaveni;
}
namespace ui {
class BusyWindow;
class WorkWindow;
}

namespace app {

class CaptionBar;
class MenuPanel;
class SignalStop;
class SingleInstance;

// The main window: the frame in which all work windows open, with its own
// caption bar, the menu built from the logged-in user's rights, the supplier
// choice, the status bar, the staged start and the orderly stop.
class FrmOrvixMain : public QWidget, public ui::AppContext
{
    Q_OBJECT
public:
    static inline const QString kTitulek = QStringLiteral("Orvix-Účtenky");

    // signalStop: the stop signals of the process (none in tests).
    FrmOrvixMain(settings::DataModul& dataModul, db::Firebird& firebird, const CommandLine& commandLine,
                 SingleInstance* instance, SignalStop* signalStop = nullptr, QWidget* parent = nullptr);
    ~FrmOrvixMain() override;

    // ui::AppContext
    db::Firebird& firebird() override { return m_firebird; }
    settings::DataModul& dataModul() override { return m_dataModul; }
    settings::Uzivatel& uzivatel() override { return m_uzivatel; }
    void reConn() override;
    bool exitConfirmed() const override { return m_ukonceniPotvrzeno; }
    bool closingAll() const override { return m_zavirajiSeVse; }
    void rightsChanged() override;
    bool tiskDokladu(int dokladId) override;
    bool tiskCeniku(printing::Report& cenik) override;

    // The process must end at once with this exit code (print-only run without
    // a configuration file); checked by the entry after construction.
    bool ukoncitIhned() const { return m_ukoncitIhned || m_ukonceniPotvrzeno; }
    // The ordered close has run (the window may close before the event loop starts).
    bool ukonceno() const { return m_ukonceno; }

    // The exit code of a print-only run: 0 printed, 1 nothing printed
    // (cancelled, refused, failed), 2 the id names no document.
    int navratovyKod() const { return m_navratovyKod; }

    bool jenTiskDokladu() const { return m_jenTiskDokladu; }
    QString parametrDokladID() const { return m_parametrDokladID; }
    bool vynuceniNastaveni() const { return m_vynuceniNastaveni; }
    QString kritickaChyba() const { return m_kritickaChyba; }
    int reConnNum() const { return m_reConnNum; }
    bool ulozitVelikostOkna() const { return m_ulozitVelikostOkna; }
    QString textPanelu(int panel) const;
    QString titulek() const;
    const std::vector<MenuApp>& menu() const { return m_menu; }
    QWidget* panelMenu() const { return m_pnlMenu; }
    QWidget* pracovniPlocha() const { return m_pnlPracovniPlocha; }
    ui::WorkWindow* pracovniOkno() const;
    const std::vector<db::schema::UctenkyDodavatel>& dodavatele() const { return m_dodavatele; }
    // The emission station number read at the last login; empty when the database has none.
    QString cisloEts() const { return m_cisloEts; }
    // What is left of the update and payment-check countdowns.
    int sekundDoAktualizace() const { return m_zbyvaAktualizace; }
    int sekundDoKontrolyPlateb() const { return m_zbyvaKontrolaPlateb; }

    // ZobrazMenu: rebuilds the menu bar for the current rights.
    void zobrazMenu();
    // Closes every work window (the closing-all flag is set meanwhile).
    void zavritVsechnaOkna();
    // Runs the command of a menu entry.
    void provestPrikaz(int command);
    // NactiSeznamDodavatelu: loads the suppliers of the logged-in user.
    void nactiSeznamDodavatelu();
    void vybratDodavatele(int index);
    void prihlasit();
    void odhlasit();
    // Arms the reload timer of the settings (tag 1: load again, tag 2: end).
    void znovuNacistNastaveni(int tag);
    // Closes after the exit confirmation of the caption bar's close button.
    void zavritTlacitkem();
    // A stop asked for by the system: closes without asking, in order, once
    // the code that runs has ended (a schema upgrade step commits first).
    void vynutitUkonceni();

    // actUctenkyTiskExecute: the print action of the menu command "Tisk".
    void actUctenkyTiskExecute();
    // The print dispatcher of the process.
    printing::TiskovaSluzba& tiskovaSluzba() { return *m_tisk; }
    statistics::UzaverkaFiltr& tiskUzaverkyData() { return m_tiskUzaverkyData; }
    // The card runner (PayTerminal, PlatbaKartou) and the reading from ISTP.
    payments::TerminalRunner& terminal() { return *m_terminal; }
    documents::VycteniIstp& vycteniIstp() { return *m_vycteni; }

    // actUctenkyNovyDokladExecute: the modal "Nový doklad".
    void actUctenkyNovyDokladExecute();

    // The login runs through this function so that tests can replace it; it
    // returns true when a user is logged in.
    std::function<bool()> spustitPrihlaseni;

signals:
    // A new document was saved; the issued-documents window reloads its
    // data when it is the active work window.
    void novyDokladUlozen(int dokladId);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void vytvoritOkno();
    setup::FrmNastaveni* vytvoritNastaveni();
    bool nacistNastaveni();
    void poNacteni();
    void zobrazit();
    void pouzitGeometrii();
    void nastavitFormu(bool maximized);
    void ulozitGeometrii();
    void poPripojeni();
    void poOdpojeni();
    void kontrolaSchematu();
    void tmrStartTimer();
    void tmrReloadTimer();
    void tmrPravaTimer();
    void tmrUkonceniTimer();
    void skrytRozbalovaciMenu(int except = -1);
    void ukazatRozbalovaciMenu(int index);
    void mnuItemMouseEnter(MenuPanel* panel);
    void mnuItemClick(MenuPanel* panel);
    void otevritPracovniOkno(int command);
    ui::WorkWindow* vytvoritPracovniOkno(int command);
    // The register with its hand-overs to the print dispatcher and the
    // operations window; the period defaults to today.
    ui::WorkWindow* vytvoritVydaneDoklady(const QDate& od = {}, const QDate& do_ = {});
    // Puts window in the place of the active work window (after the caller's
    // slot has returned, as the caller is usually the window being replaced).
    void vymenitPracovniOkno(ui::WorkWindow* window, int command);
    void tmrTiskSeznamuTimer();
    bool zobrazPrihlaseni();
    void popredi();
    void nastavitBarvuPozadi(const QString& barva);
    void nepodporovanyPrikaz();
    void otevritNapovedu();
    void spustitVzdalenouPomoc();
    void zobrazitNovinky();
    void zobrazitOAplikaci();
    void ukoncitPripojeni();
    QString cestaDatabaze() const;
    QString cilPripojeni() const;
    bool tisknout(int dokladId, bool zOknaOperaci);
    // Runs a print of the dispatcher and shows its failure.
    bool tisknout(const std::function<bool()>& tisk);
    int tiskJenDokladu();

    settings::DataModul& m_dataModul;
    db::Firebird& m_firebird;
    SingleInstance* m_instance;
    SignalStop* m_zastaveni = nullptr;

    // Flags of the start and stop.
    bool m_jenTiskDokladu = false;
    QString m_parametrDokladID;
    bool m_vynuceniNastaveni = false;
    QString m_kritickaChyba;
    bool m_ulozitVelikostOkna = false;
    int m_reConnNum = 0;
    bool m_ukonceniPotvrzeno = false;
    bool m_zavirajiSeVse = false;
    bool m_ukoncitIhned = false;
    bool m_zobrazeno = false;
    bool m_aktualizovano = false;   // the start timer's mark: the schema check upgraded the database
    bool m_ukoncovani = false;
    bool m_ukonceno = false;
    bool m_kontrolaBezi = false;   // the schema check runs: a stop waits for its step
    QString m_cisloEts;
    int m_navratovyKod = 0;

    settings::Uzivatel m_uzivatel;
    std::vector<MenuApp> m_menu;
    std::vector<db::schema::UctenkyDodavatel> m_dodavatele;
    statistics::UzaverkaFiltr m_tiskUzaverkyData; // TiskUzaverkyData: the closing filter its reports read

    CaptionBar* m_titulkovaLista = nullptr;
    QWidget* m_pnlMenu = nullptr;
    std::map<int, QWidget*> m_rozbalovaci;   // drop-downs by the index of their menu-bar entry
    QWidget* m_pnlPracovniPlocha = nullptr;
    QVBoxLayout* m_pracovniLayout = nullptr;
    QPointer<ui::WorkWindow> m_pracovniOkno;
    int m_pracovniPrikaz = 0;
    QWidget* m_stavovyRadek = nullptr;
    std::vector<QLabel*> m_panely;
    QProgressBar* m_prubehStavu = nullptr;
    QSizeGrip* m_uchyt = nullptr;

    QTimer m_tmrStart;
    QTimer m_tmrReload;
    int m_tagNacteni = 0;
    QTimer m_tmrPrava;
    QTimer m_tmrTiskSeznamu;
    printing::SeznamDokladuFiltr m_seznamKTisku;
    QTimer m_tmrAktualizace;
    QTimer m_tmrKontrolaPlateb;
    int m_zbyvaAktualizace = 0;      // seconds
    int m_zbyvaKontrolaPlateb = 0;   // seconds
    QTimer m_tmrUlozitGeometrii;
    QTimer m_tmrUkonceni;   // a forced close waiting for the running code to end

    std::unique_ptr<printing::PrinterSystem> m_tiskarny;
    std::unique_ptr<printing::PrintPrompts> m_tiskoveDotazy;
    std::unique_ptr<printing::TiskovaSluzba> m_tisk;
    std::unique_ptr<payments::TerminalRunner> m_terminal;
    std::unique_ptr<documents::VycteniIstp> m_vycteni;
};

} // namespace app
