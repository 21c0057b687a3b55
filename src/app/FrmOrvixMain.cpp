/*
 * Builds and runs the frameless main window, which has a caption bar, a menu bar with drop-down
 * panels, a work area that holds one work window at a time, and a row of status labels. The
 * constructor loads the configuration and creates the printing, payment-terminal and reading
 * services. The first show opens the database and starts a single-shot start timer, whose handler
 * picks one step: forced setup, a print-only run, ending on a fatal schema error, or login.
 * Database connect, disconnect and reconnect callbacks update the status row and rerun the schema
 * check, which leaves a fatal error or an upgraded flag for the start timer to read. Menu entries
 * carry command numbers that provestPrikaz dispatches, and every close goes through the
 * m_ukonceniPotvrzeno flag, which stop signals, the end of the desktop session and logins can set
 * ahead of time.
 */
#include "app/FrmOrvixMain.h"

#include "app/CaptionBar.h"
#include "app/FrmText.h"
#include "app/MenuPanel.h"
#include "app/NastaveniPripojeni.h"
#include "app/PanelyStavu.h"
#include "app/SignalStop.h"
#include "app/SingleInstance.h"

#include "admin/DodavatelVyber.h"
#include "admin/FrmPrihlaseni.h"
#include "admin/FrmUzivatele.h"
#include "common/BoolText.h"
#include "db/Firebird.h"
#include "db/schema/SchemaCheck.h"
#include "db/schema/Upgrade.h"
#include "documents/FrmFaktura.h"
#include "documents/FrmNovyDoklad.h"
#include "documents/FrmProvedeneUkony.h"
#include "documents/FrmVydaneDoklady.h"
#include "documents/FrmZakaznici.h"
#include "documents/IstpBrowserProtocol.h"
#include "documents/VycteniIstp.h"
#include "payments/TerminalRunner.h"
#include "pricelist/FrmCenik.h"
#include "printing/CupsPrinterSystem.h"
#include "printing/DialogPrintPrompts.h"
#include "printing/Error.h"
#include "printing/TiskovaSluzba.h"
#include "settings/DataModul.h"
#include "settings/Prava.h"
#include "setup/FrmNastaveni.h"
#include "statistics/FrmUzaverkaFiltr.h"
#include "statistics/FrmVykonTechniku.h"
#include "ui/BusyWindow.h"
#include "ui/WorkWindow.h"
#include "ui/Zpravy.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QSizeGrip>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

namespace {

// Height in pixels of the menu bar and of every menu entry, on the bar and in drop-downs alike; a
// drop-down is this height times its child count.
constexpr int kVyskaMenu = 45;

// For example, 0x00FF8000 gives red 0, green 128, blue 255.
QColor barva(std::uint32_t platform)
{
    // Colours of the configuration: red in the lowest byte, then green, then blue.
    return QColor(platform & 0xFF, (platform >> 8) & 0xFF, (platform >> 16) & 0xFF);
}

// Uses the primary screen's available area, which leaves out space the desktop reserves for its
// panels; when Qt reports no primary screen, it falls back to 1024x768 at the origin.
QRect plochaObrazovky()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

// The order of steps matters. The widgets exist before any status label is written. The printing
// services exist before the early return of a print-only run. The stop signal is connected before
// the settings are loaded, so a stop that is already pending marks the close as confirmed.
FrmOrvixMain::FrmOrvixMain(settings::DataModul& dataModul, db::Firebird& firebird, const CommandLine& commandLine,
                           SingleInstance* instance, SignalStop* signalStop, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_dataModul(dataModul)
    , m_firebird(firebird)
    , m_instance(instance)
    , m_zastaveni(signalStop)
{
    setObjectName(QStringLiteral("frmOrvixMain"));
    setWindowTitle(kTitulek);
    vytvoritOkno();

    // The start, reload, rights and geometry timers fire once and are restarted when needed;
    // restarting the geometry timer on every move or resize means the save runs 200 ms after the
    // last one.
    for (QTimer* t : {&m_tmrStart, &m_tmrReload, &m_tmrPrava, &m_tmrUlozitGeometrii})
        t->setSingleShot(true);
    m_tmrStart.setInterval(100);
    m_tmrReload.setInterval(100);
    m_tmrPrava.setInterval(100);
    m_tmrTiskSeznamu.setSingleShot(true);
    // A 1 ms single-shot lets the list-print request return to its window before the printing
    // starts.
    m_tmrTiskSeznamu.setInterval(1);
    connect(&m_tmrTiskSeznamu, &QTimer::timeout, this, &FrmOrvixMain::tmrTiskSeznamuTimer);
    m_tmrUlozitGeometrii.setInterval(200);
    // Both countdown timers repeat every second; poNacteni starts them and closeEvent stops them.
    m_tmrAktualizace.setInterval(1000);
    m_tmrKontrolaPlateb.setInterval(1000);
    connect(&m_tmrStart, &QTimer::timeout, this, &FrmOrvixMain::tmrStartTimer);
    connect(&m_tmrReload, &QTimer::timeout, this, &FrmOrvixMain::tmrReloadTimer);
    connect(&m_tmrPrava, &QTimer::timeout, this, &FrmOrvixMain::tmrPravaTimer);
    connect(&m_tmrUlozitGeometrii, &QTimer::timeout, this, &FrmOrvixMain::ulozitGeometrii);
    // A repeating 10 ms tick retries the forced exit until nothing stands in the way (see
    // tmrUkonceniTimer).
    m_tmrUkonceni.setInterval(10);
    connect(&m_tmrUkonceni, &QTimer::timeout, this, &FrmOrvixMain::tmrUkonceniTimer);
    // The two countdowns only count (the settings give minutes, a tick is a
    // second): their expiry starts nothing in this program.
    connect(&m_tmrAktualizace, &QTimer::timeout, this, [this] {
        if (m_zbyvaAktualizace > 0)
            --m_zbyvaAktualizace;
    });
    connect(&m_tmrKontrolaPlateb, &QTimer::timeout, this, [this] {
        if (m_zbyvaKontrolaPlateb > 0)
            --m_zbyvaKontrolaPlateb;
    });

    // The end of the desktop session is answered with consent: the close that
    // follows asks nothing.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { m_ukonceniPotvrzeno = true; });

    // The data module gets the desktop size and the system window colour, packed with red in the
    // low byte as barva expects; for example, RGB(240,240,240) becomes 0xF0F0F0.
    const QRect area = plochaObrazovky();
    m_dataModul.nastavitPracovniPlochu(area.width(), area.height());
    const QColor window = palette().color(QPalette::Window);
    m_dataModul.nastavitSystemovouBarvuOkna(
        static_cast<std::uint32_t>(window.red() | (window.green() << 8) | (window.blue() << 16)));

    // Also in print-only mode: a stop signal ends a print run in order too.
    if (m_zastaveni) {
        connect(m_zastaveni, &SignalStop::stopRequested, this, &FrmOrvixMain::vynutitUkonceni);
        // A stop requested before the connection was made is read from the stored state instead of
        // the signal.
        if (m_zastaveni->requested())
            m_ukonceniPotvrzeno = true;
    }

    // Only the command line decides whether this is a print-only run; nothing changes it
    // afterwards.
    m_jenTiskDokladu = commandLine.jenTiskDokladu;
    // The invisible window of a print-only run is no parent for the dialogs
    // (they would open where it stands, off the screen), and the run tells what
    // happened in the application log and its exit code, never in a window
    // that would keep it from ending.
    m_tiskarny = std::make_unique<printing::CupsPrinterSystem>();
    if (m_jenTiskDokladu) {
        // The lambda captures this, and m_parametrDokladID is filled in below before any print
        // runs, so logged prompts carry the real document argument.
        m_tiskoveDotazy = std::make_unique<printing::DialogPrintPrompts>(nullptr, [this](const QString& text) {
            m_dataModul.zapisLog(QString(), QStringLiteral("Tisk dokladu /PRINT %1: %2").arg(m_parametrDokladID, text),
                                 true);
        });
    } else {
        m_tiskoveDotazy = std::make_unique<printing::DialogPrintPrompts>(this);
    }
    // The print service gets reConn as its reconnect callback and the address of
    // m_tiskUzaverkyData, the same object that is handed to the closing-filter work window.
    m_tisk = std::make_unique<printing::TiskovaSluzba>(
        printing::KontextTisku{m_firebird, m_dataModul, [this] { reConn(); }, &m_tiskUzaverkyData}, *m_tiskarny,
        *m_tiskoveDotazy);
    m_terminal = std::make_unique<payments::TerminalRunner>(m_firebird, m_dataModul);
    m_vycteni = std::make_unique<documents::VycteniIstp>(m_firebird, m_dataModul);
    m_vycteni->nastavitReConn([this] { reConn(); });
    if (m_jenTiskDokladu) {
        m_parametrDokladID = commandLine.parametrDokladID;
        // Qt treats the window as shown without putting it on screen, so showEvent still starts
        // the print run through zobrazit and the start timer.
        setAttribute(Qt::WA_DontShowOnScreen);
        if (!nacistNastaveni()) {
            const QString fault = m_dataModul.chybaNacteni();
            ui::chyba(nullptr, fault.isEmpty() ? QStringLiteral("Nebyl nalezen konfigurační soubor !") : fault,
                      QStringLiteral("Výkony techniků"));
            // A missing or unreadable configuration marks the run to end at once; the return below
            // happens in both cases and skips the single-instance connections.
            m_ukoncitIhned = true;
        }
        return;
    }

    if (m_instance) {
        // Only a normal run answers another instance's requests to come to the front or to close.
        connect(m_instance, &SingleInstance::comeToFront, this, &FrmOrvixMain::popredi);
        connect(m_instance, &SingleInstance::forceClose, this, &FrmOrvixMain::vynutitUkonceni);
    }
    // If the load fails, the first start tick opens the setup window instead of login; the warning
    // shows the load error, or asks for the database connection first when there is no error text.
    const bool loaded = nacistNastaveni();
    m_vynuceniNastaveni = !loaded;
    if (loaded)
        poNacteni();
    else if (const QString fault = m_dataModul.chybaNacteni(); !fault.isEmpty())
        ui::varovani(nullptr, fault);
    else
        ui::varovani(nullptr, QStringLiteral("Nebyl nalezen konfigurační soubor. Nejprve nastavte připojení k databázi."));
}

// The callbacks capture this; clearing them keeps the database object, which is held by reference,
// from calling into a destroyed window.
FrmOrvixMain::~FrmOrvixMain()
{
    m_firebird.setAfterConnect({});
    m_firebird.setAfterDisconnect({});
    m_firebird.setReConn({});
    if (m_instance)
        m_instance->disconnect(this);
}

// Builds the widgets from top to bottom: caption bar, fixed-height menu bar, work area and status
// row. Only the work area has stretch factor 1, so it takes all spare height.
void FrmOrvixMain::vytvoritOkno()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_titulkovaLista = new CaptionBar(this);
    layout->addWidget(m_titulkovaLista);
    connect(m_titulkovaLista, &CaptionBar::minimizeClicked, this, [this] { showMinimized(); });
    connect(m_titulkovaLista, &CaptionBar::maximizeClicked, this, [this] { nastavitFormu(true); });
    connect(m_titulkovaLista, &CaptionBar::restoreClicked, this, [this] { nastavitFormu(false); });
    connect(m_titulkovaLista, &CaptionBar::closeClicked, this, &FrmOrvixMain::zavritTlacitkem);
    connect(m_titulkovaLista->supplierChoice(), &QComboBox::activated, this, &FrmOrvixMain::vybratDodavatele);
    // The supplier combo stays hidden until poNacteni shows it after a successful configuration
    // load.
    m_titulkovaLista->supplierChoice()->setVisible(false);

    m_pnlMenu = new QWidget(this);
    m_pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    m_pnlMenu->setFixedHeight(kVyskaMenu);
    m_pnlMenu->setAutoFillBackground(true);
    auto* menuLayout = new QHBoxLayout(m_pnlMenu);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuLayout->setSpacing(0);
    layout->addWidget(m_pnlMenu);

    m_pnlPracovniPlocha = new QWidget(this);
    m_pnlPracovniPlocha->setObjectName(QStringLiteral("pnlPracovniPlocha"));
    m_pnlPracovniPlocha->setAutoFillBackground(true);
    m_pnlPracovniPlocha->setMouseTracking(true);
    // The filters on the work area and the caption bar hide open drop-downs once the mouse leaves
    // the menu; mouse tracking makes moves arrive without a pressed button.
    m_pnlPracovniPlocha->installEventFilter(this);
    m_pracovniLayout = new QVBoxLayout(m_pnlPracovniPlocha);
    m_pracovniLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pnlPracovniPlocha, 1);
    m_titulkovaLista->installEventFilter(this);

    m_stavovyRadek = new QWidget(this);
    m_stavovyRadek->setObjectName(QStringLiteral("sbStav"));
    auto* statusLayout = new QHBoxLayout(m_stavovyRadek);
    statusLayout->setContentsMargins(2, 1, 2, 1);
    statusLayout->setSpacing(2);
    // Fixed widths of the status labels in panel order; a panel added without a width here gets
    // width zero.
    const int widths[panel::kPocet] = {300, 60, 200, 250};
    for (int i = 0; i < panel::kPocet; ++i) {
        auto* label = new QLabel(m_stavovyRadek);
        label->setObjectName(QStringLiteral("sbPanel%1").arg(i));
        label->setFixedWidth(widths[i]);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusLayout->addWidget(label);
        m_panely.push_back(label);
    }
    m_panely[panel::kPripojeni]->setText(QStringLiteral(" DB Offline: odpojeno"));
    m_panely[panel::kOpakovanaPripojeni]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_panely[panel::kOpakovanaPripojeni]->setToolTip(QStringLiteral("Počet opakovaných navázání spojení s DB"));
    m_panely[panel::kOpakovanaPripojeni]->setText(QStringLiteral("      0"));
    // The progress bar follows the labels and stays hidden until used; the stretch pushes the size
    // grip to the right edge.
    m_prubehStavu = new QProgressBar(m_stavovyRadek);
    m_prubehStavu->setObjectName(QStringLiteral("sbPrubeh"));
    m_prubehStavu->setFixedWidth(50);
    m_prubehStavu->setTextVisible(false);
    m_prubehStavu->setVisible(false);
    statusLayout->addWidget(m_prubehStavu);
    statusLayout->addStretch(1);
    m_uchyt = new QSizeGrip(m_stavovyRadek);
    statusLayout->addWidget(m_uchyt, 0, Qt::AlignBottom | Qt::AlignRight);
    layout->addWidget(m_stavovyRadek);
}

// A panel number out of range returns an empty string instead of indexing past the label vector.
QString FrmOrvixMain::textPanelu(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(m_panely.size()))
        return {};
    return m_panely[static_cast<size_t>(panel)]->text();
}

QString FrmOrvixMain::titulek() const
{
    return m_titulkovaLista->title();
}

ui::WorkWindow* FrmOrvixMain::pracovniOkno() const
{
    return m_pracovniOkno.data();
}

// ---------------------------------------------------------------- start

bool FrmOrvixMain::nacistNastaveni()
{
    // A failed load leaves the connection settings untouched and returns false; chybaNacteni then
    // holds the reason, which may be empty.
    if (!m_dataModul.nacist())
        return false;
    nastavitPripojeni(m_firebird, m_dataModul.nastaveni());
    return true;
}

// Applies a loaded configuration to the window: caption colours from the inactive highlight, the
// configured font for the whole application, the menu colours, and a new menu built for a user
// with no rights. It also starts the two countdowns in seconds; for example, 15 minutes gives 900
// ticks.
void FrmOrvixMain::poNacteni()
{
    m_kritickaChyba.clear();
    const QPalette pal = palette();
    m_titulkovaLista->setColors(pal.color(QPalette::Inactive, QPalette::Highlight),
                                pal.color(QPalette::Inactive, QPalette::HighlightedText));
    m_titulkovaLista->setTitle(kTitulek);
    auto& n = m_dataModul.nastaveni();
    // The application type is set on every load, whatever the configuration file says.
    n.Aplikace = settings::TypAplikace::appUctenky;
    m_titulkovaLista->supplierChoice()->setVisible(true);

    QFont font(n.Font.Name, n.Font.Size);
    QApplication::setFont(font);
    setFont(font);
    QPalette menuPal = m_pnlMenu->palette();
    menuPal.setColor(QPalette::Window, barva(n.Color.Menu.Background.Normal));
    m_pnlMenu->setPalette(menuPal);

    m_menu = tabulkaMenu();
    // Rights level 0 before login, so the menu is built as for a user without rights.
    m_uzivatel.Uroven = 0;
    zobrazMenu();
    // Geometry is not saved until a login succeeds; prihlasit turns saving back on.
    m_ulozitVelikostOkna = false;

    m_zbyvaAktualizace = n.CasAktualizace * 60;
    m_zbyvaKontrolaPlateb = n.CasKontrolyPlateb * 60;
    m_tmrAktualizace.start();
    m_tmrKontrolaPlateb.start();
}

// Only the first show runs the start sequence; later shows, for example after a minimise, stop
// here.
void FrmOrvixMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_zobrazeno)
        return;
    m_zobrazeno = true;
    zobrazit();
}

// There are three paths. A forced setup maximises the window and goes straight to the start timer
// without opening the database. A print-only run moves its invisible window off the screen. A
// normal run restores the saved geometry and installs the connection callbacks before the database
// is opened, so they are in place for the connection that follows.
void FrmOrvixMain::zobrazit()
{
    if (m_vynuceniNastaveni) {
        nastavitFormu(true);
        m_tmrStart.start();
        return;
    }
    if (m_jenTiskDokladu) {
        move(-10000, y());
    } else {
        pouzitGeometrii();
        m_firebird.setAfterConnect([this] { poPripojeni(); });
        m_firebird.setAfterDisconnect([this] { poOdpojeni(); });
        m_firebird.setReConn([this] { reConn(); });
    }
    const auto& db = m_dataModul.nastaveni().Databaze;
    m_firebird.settings(0).port = db.Port;
    m_firebird.settings(0).embedded = db.Vestavena;
    // A failed open is only logged; the start timer still runs, and login goes ahead without a
    // connection.
    if (m_firebird.openDatabase(db.Host, cestaDatabaze()) != db::Firebird::NoErrors)
        m_dataModul.zapisLog(QString(), QStringLiteral("Připojení k databázi se nezdařilo: ")
                                            + m_firebird.connectFailure(0).text(), true);
    m_tmrStart.start();
}

// Picks the next step in a fixed order: a confirmed exit, forced setup, a print-only run, a fatal
// schema error, the notice that the database was upgraded, then login. odhlasit also restarts this
// timer, so a logout leads back here and to login again.
void FrmOrvixMain::tmrStartTimer()
{
    m_tmrStart.stop();
    // A print-only run ignores a confirmed exit here; its branch below prints first and then
    // closes on its own.
    if (m_ukonceniPotvrzeno && !m_jenTiskDokladu) {
        close();
        return;
    }
    if (m_vynuceniNastaveni) {
        provestPrikaz(Prikaz::kNastaveniAplikace);
        return;
    }
    if (m_jenTiskDokladu) {
        // The exit code is kept in m_navratovyKod; closeEvent of a print-only run only closes the
        // database and accepts.
        m_navratovyKod = tiskJenDokladu();
        m_ukonceniPotvrzeno = true;
        close();
        return;
    }
    // A fatal error left by the schema check is shown, and then the application ends without
    // asking.
    if (!m_kritickaChyba.isEmpty()) {
        ui::chyba(this, m_kritickaChyba);
        m_ukonceniPotvrzeno = true;
        close();
        return;
    }
    if (m_aktualizovano) {
        m_aktualizovano = false;
        ui::informace(this, QStringLiteral("Databáze je aktualizována, aplikace je možné spustit."));
        // A stop that closed the information ends the start here.
        if (m_ukonceniPotvrzeno) {
            close();
            return;
        }
    }
    // The payment-check interval is read again from the database's user settings, with 60 as the
    // default argument; times 60 it gives the countdown in seconds, 3600 for that default.
    m_dataModul.nastaveni().CasKontrolyPlateb = m_firebird.getUserSetting(QStringLiteral("CheckPay_Interval"), 60);
    m_zbyvaKontrolaPlateb = m_dataModul.nastaveni().CasKontrolyPlateb * 60;
    prihlasit();
}

// The reload runs on a 100 ms timer, so the setup window that emitted the request finishes its
// handler before the configuration is replaced or the application exits.
void FrmOrvixMain::znovuNacistNastaveni(int tag)
{
    m_tagNacteni = tag;
    m_tmrReload.start();
}

// Tag 1 means a new configuration to load. On success, the user is told to finish the setup after
// login, and the start sequence runs again through poNacteni and zobrazit. Any other tag, or a
// failed load, ends the event loop with code 0 and skips the close question.
void FrmOrvixMain::tmrReloadTimer()
{
    m_tmrReload.stop();
    if (m_tagNacteni == 1) {
        // Cleared before the load, so zobrazit takes the normal path that opens the database.
        m_vynuceniNastaveni = false;
        if (nacistNastaveni()) {
            ui::varovani(this, QStringLiteral("Po přihlášení proveďte nastavení aplikace."));
            if (m_ukonceniPotvrzeno) {
                close();
                return;
            }
            poNacteni();
            zobrazit();
            return;
        }
        ui::varovani(this, QStringLiteral("Nepodařilo se načíst nastavení aplikace."));
    }
    m_ukonceniPotvrzeno = true;
    m_zavirajiSeVse = true;
    QCoreApplication::exit(0);
}

// ---------------------------------------------------------------- database

QString FrmOrvixMain::cestaDatabaze() const
{
    return app::cestaDatabaze(m_dataModul.nastaveni());
}

QString FrmOrvixMain::cilPripojeni() const
{
    // The embedded engine has no server: what the program is connected to is the file.
    const auto& d = m_dataModul.nastaveni().Databaze;
    return d.Vestavena ? cestaDatabaze() : d.Host;
}

// Called after each connection. The status text names the target unless it is exactly localhost
// (the comparison is case-sensitive). Every connection, first or repeated, reruns the schema
// check, and if an exit was confirmed meanwhile the start timer is restarted so it can close the
// window.
void FrmOrvixMain::poPripojeni()
{
    // The user panel keeps showing who is logged in: a re-connection does not
    // log anybody out.
    QString text = QStringLiteral(" Databáze: PŘIPOJENO");
    const QString cil = cilPripojeni();
    if (cil != u"localhost")
        text += QStringLiteral(" k ") + cil;
    m_panely[panel::kPripojeni]->setText(text);
    m_panely[panel::kPripojeni]->setToolTip(text.trimmed());
    kontrolaSchematu();
    if (m_ukonceniPotvrzeno)
        m_tmrStart.start();
}

namespace {

// The progress of a schema upgrade in the busy window "Aktualizace databáze...".
class BusyProgress : public db::schema::UpgradeProgress
{
public:
    // Keeps only the parent and the stop object; the busy window is created in begin, so section,
    // caption and advance calls that come before begin only report activity.
    BusyProgress(QWidget* parent, SignalStop* signalStop)
        : m_parent(parent)
        , m_zastaveni(signalStop)
    {
    }

    void begin(int maximum) override
    {
        // Each begin replaces any earlier window. end destroys it, and so does the destructor if
        // the upgrade throws before end.
        m_window = std::make_unique<ui::BusyWindow>(m_parent, db::schema::SchemaCheck::busyTitle());
        m_window->setProgressMaximum(maximum);
        m_window->showNow();
    }
    void section(const QString& caption) override
    {
        working();
        if (!m_window)
            return;
        m_window->setText(caption);
        m_window->advance(1);
    }
    void caption(const QString& caption) override
    {
        working();
        if (m_window)
            m_window->setText(caption);
    }
    void advance(int ticks) override
    {
        working();
        if (m_window)
            m_window->advance(ticks);
    }
    void end() override { m_window.reset(); }

private:
    // A stop that waits for the running step is kept from the watchdog as
    // long as the step makes progress.
    void working()
    {
        if (m_zastaveni)
            m_zastaveni->stillWorking();
    }

    QWidget* m_parent;
    SignalStop* m_zastaveni;
    std::unique_ptr<ui::BusyWindow> m_window;
};

// Marks the schema check as running for the time of its scope.
class RunningFlag
{
public:
    // Sets the flag when constructed and clears it when destroyed, also when an exception leaves
    // the scope; tmrUkonceniTimer waits while the flag is set, and copying is deleted so that only
    // one object clears it.
    explicit RunningFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& m_flag;
};

} // namespace

// Runs the schema check and upgrade on the open connection. The progress object and the running
// flag last for the whole call, so the exit timer closes nothing while the check runs. The results
// go into members that tmrStartTimer reads later: the fatal error text and the upgraded flag,
// while a non-fatal error only goes to the debug output. The last lambda lets the check stop
// between steps once an exit is confirmed.
void FrmOrvixMain::kontrolaSchematu()
{
    const auto& n = m_dataModul.nastaveni();
    // When the configuration has no support telephone, the check's default number is used.
    const QString telephone = n.TelefonPodpory.isEmpty() ? db::schema::SchemaCheck::defaultTelephone() : n.TelefonPodpory;
    BusyProgress progress(this, m_zastaveni);
    const RunningFlag running(m_kontrolaBezi);
    try {
        const auto result = db::schema::SchemaCheck::run(
            m_firebird, &progress, [this](const QString& line) { m_dataModul.zapisLog(QString(), line, true); },
            cilPripojeni(), kTitulek, telephone, [this] { return m_ukonceniPotvrzeno; });
        // Assigned on every check, so a later clean check clears an earlier fatal error.
        m_kritickaChyba = result.fatalError;
        if (!result.error.isEmpty())
            m_dataModul.ladeni(QStringLiteral("Aktualizace databáze: ") + result.error);
        if (result.upgraded)
            m_aktualizovano = true;
    } catch (const db::Error& e) {
        // A database exception becomes the fatal error, which ends the application the next time
        // the start timer runs.
        m_kritickaChyba = e.message();
    }
}

void FrmOrvixMain::poOdpojeni()
{
    m_panely[panel::kPripojeni]->setText(QStringLiteral(" Databáze: odpojeno"));
    m_panely[panel::kPripojeni]->setToolTip(QString());
    m_dataModul.zapisLog(QString(), QStringLiteral("Databáze OFFLINE-ORVIX odpojena."), true);
}

// Checks the connection, and only when the reconnect count has changed since the last call does it
// show the new count and log whether that reconnection worked. For example, a count going from 2
// to 3 logs the third reconnection to the target. An unchanged count returns quietly, so frequent
// calls add no log lines.
void FrmOrvixMain::reConn()
{
    m_firebird.checkDBConn(0);
    const int count = m_firebird.getReConnections(0);
    if (count == m_reConnNum)
        return;
    m_reConnNum = count;
    // The six-space padding matches the "      0" that the label starts with.
    m_panely[panel::kOpakovanaPripojeni]->setText(QStringLiteral("      ") + QString::number(count));
    const QString cil = cilPripojeni();
    m_dataModul.zapisLog(QString(),
                         m_firebird.lastError(0) == db::Firebird::NoErrors
                             ? QStringLiteral("-- !! %1. opakované připojení k %2 !! --").arg(count).arg(cil)
                             : QStringLiteral("-- !! %1. opakované připojení k %2 se nezdařilo: %3 !! --")
                                   .arg(count)
                                   .arg(cil, m_firebird.connectFailure(0).text()),
                         true);
}

void FrmOrvixMain::ukoncitPripojeni()
{
    try {
        m_firebird.closeDatabase(0);
    } catch (...) {
        // Errors while closing the database on exit are of no consequence.
    }
}

// ---------------------------------------------------------------- menu

void FrmOrvixMain::zobrazMenu()
{
    // Rebuilds the whole menu from m_menu for the current rights. It deletes the old drop-downs
    // and bar entries, recounts submenus, measures widths, lays out the bar, and then builds one
    // hidden drop-down for each bar entry that has allowed children. The wait cursor covers the
    // whole rebuild, and no early return comes before it is restored.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_uzivatel.Prihlasen)
        m_titulkovaLista->setTitle(kTitulek);

    for (auto& [index, panel] : m_rozbalovaci)
        delete panel;
    m_rozbalovaci.clear();
    // Deleting a widget also removes it from its layout; the loop below then removes what is left,
    // such as the old stretch.
    for (QWidget* old : m_pnlMenu->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    auto* menuLayout = static_cast<QHBoxLayout*>(m_pnlMenu->layout());

    const auto& n = m_dataModul.nastaveni();
    const std::uint32_t rights = m_uzivatel.Uroven;
    if (m_menu.empty())
        m_menu = tabulkaMenu();
    // Recounts SubMenuItems for these rights; both the drop-down test and the drop-down height
    // below use the count.
    spocitejPodmenu(m_menu, rights);

    // Widths: the caption in the configured font, bold, plus the padding on both sides.
    QFont measure(n.Font.Name, n.Font.Size);
    measure.setBold(true);
    const QFontMetrics fm(measure);
    const int padding = odsazeni(n.Font.Size);
    // Every bar entry gets the width of the widest allowed bar caption, and each drop-down the
    // width of its own widest child; for example, captions 80 and 120 px wide with 10 px padding
    // give 140 px.
    auto sirka = [&](const MenuApp& e) { return fm.horizontalAdvance(e.Caption) + 2 * padding; };
    int barWidth = 0;
    std::map<int, int> dropWidth;
    for (const MenuApp& e : m_menu) {
        if (!povoleno(e, rights))
            continue;
        if (e.ParentMenu < 0)
            barWidth = std::max(barWidth, sirka(e));
        else
            dropWidth[e.ParentMenu] = std::max(dropWidth[e.ParentMenu], sirka(e));
    }

    QFont itemFont(n.Font.Name, n.Font.Size + 1);
    itemFont.setBold(true);
    const MenuPanel::Colors barvy{barva(n.Color.Menu.Background.Normal),   barva(n.Color.Menu.Background.Selected),
                                  barva(n.Color.Menu.Background.Disabled), barva(n.Color.Menu.Font.Normal),
                                  barva(n.Color.Menu.Font.Selected),       barva(n.Color.Menu.Font.Disabled)};

    // The menu bar: left entries in table order, the logout entry on the right.
    while (menuLayout->count() > 0)
        delete menuLayout->takeAt(0);
    // Right-aligned entries are held back and added after the stretch, so they sit at the right
    // end in table order.
    std::vector<MenuPanel*> rightEntries;
    for (MenuApp& e : m_menu) {
        if (e.ParentMenu >= 0 || !povoleno(e, rights))
            continue;
        // The entry ID becomes the panel's index, and the handlers use that index both as a
        // position in m_menu and as the drop-down key, so IDs match table positions.
        auto* panel = new MenuPanel(e.ID, cisloPrikazu(m_menu, e), e.Caption, barvy, e.Disabled, m_pnlMenu);
        panel->setFont(itemFont);
        panel->setFixedSize(barWidth, kVyskaMenu);
        connect(panel, &MenuPanel::hovered, this, &FrmOrvixMain::mnuItemMouseEnter);
        connect(panel, &MenuPanel::clicked, this, &FrmOrvixMain::mnuItemClick);
        if (e.Align == MenuApp::Zarovnani::Vpravo)
            rightEntries.push_back(panel);
        else
            menuLayout->addWidget(panel);
    }
    menuLayout->addStretch(1);
    for (MenuPanel* p : rightEntries)
        menuLayout->addWidget(p);
    // Activating the layout now gives the bar entries their final positions, which the drop-down
    // loop reads.
    menuLayout->activate();

    // Drop-downs for menu-bar entries with at least one allowed child.
    for (MenuApp& e : m_menu) {
        // IDs above 99 never get a drop-down, and neither do entries with no allowed child.
        if (e.ParentMenu >= 0 || e.ID > 99 || e.SubMenuItems == 0 || !povoleno(e, rights))
            continue;
        // The bar entry is found by its object name mnuItem_<ID>; if none matches, the stored
        // position falls back to 0,0.
        auto* bar = m_pnlMenu->findChild<MenuPanel*>(QStringLiteral("mnuItem_%1").arg(e.ID));
        e.Left = bar ? bar->x() : 0;
        e.Top = bar ? bar->y() : 0;
        e.Height = kVyskaMenu;
        auto* drop = new QWidget(this);
        drop->setObjectName(QStringLiteral("pnlMenu_%1").arg(e.ID));
        drop->setAutoFillBackground(true);
        drop->setPalette(m_pnlMenu->palette());
        const int width = dropWidth[e.ID];
        int top = 0;
        for (const MenuApp& child : m_menu) {
            if (child.ParentMenu != e.ID || !povoleno(child, rights))
                continue;
            auto* panel = new MenuPanel(child.ID, cisloPrikazu(m_menu, child), child.Caption, barvy,
                                        child.Disabled, drop);
            panel->setFont(itemFont);
            panel->setGeometry(0, top, width, kVyskaMenu);
            connect(panel, &MenuPanel::hovered, this, &FrmOrvixMain::mnuItemMouseEnter);
            connect(panel, &MenuPanel::clicked, this, &FrmOrvixMain::mnuItemClick);
            top += kVyskaMenu;
        }
        // The height is the child count times the entry height; for example, 3 children give 135
        // px.
        drop->resize(width, kVyskaMenu * e.SubMenuItems);
        drop->hide();
        m_rozbalovaci[e.ID] = drop;
    }
    QApplication::restoreOverrideCursor();
}

// Puts the drop-down under its bar entry, with x taken from the entry mapped into this window and
// y at the menu bar's bottom edge. An unknown index does nothing, and raise keeps the panel above
// the work area.
void FrmOrvixMain::ukazatRozbalovaciMenu(int index)
{
    auto it = m_rozbalovaci.find(index);
    if (it == m_rozbalovaci.end())
        return;
    auto* bar = m_pnlMenu->findChild<MenuPanel*>(QStringLiteral("mnuItem_%1").arg(index));
    const QPoint origin = bar ? bar->mapTo(this, QPoint(0, 0)) : QPoint(0, m_pnlMenu->y());
    it->second->move(origin.x(), m_pnlMenu->y() + m_pnlMenu->height());
    it->second->show();
    it->second->raise();
}

// Hides every drop-down whose key differs from except.
void FrmOrvixMain::skrytRozbalovaciMenu(int except)
{
    for (auto& [index, panel] : m_rozbalovaci)
        if (index != except)
            panel->hide();
}

// Hovering a bar entry switches to that entry's drop-down. Child entries and bar entries with
// commands above 100 change nothing, so an open drop-down stays open while its items are hovered.
void FrmOrvixMain::mnuItemMouseEnter(MenuPanel* panel)
{
    const MenuApp& e = m_menu[static_cast<size_t>(panel->index())];
    // Only the menu-bar entries that open a drop-down (command up to 100) switch them.
    if (e.ParentMenu >= 0 || panel->command() > 100)
        return;
    skrytRozbalovaciMenu(e.ID);
    ukazatRozbalovaciMenu(e.ID);
}

// Clicking a bar entry that owns a drop-down only opens it; any other entry hides all drop-downs
// and runs its command.
void FrmOrvixMain::mnuItemClick(MenuPanel* panel)
{
    const int command = panel->command();
    // A menu-bar entry with a drop-down only opens it.
    if (m_rozbalovaci.count(panel->index()) != 0 && m_menu[static_cast<size_t>(panel->index())].ParentMenu < 0) {
        ukazatRozbalovaciMenu(panel->index());
        return;
    }
    skrytRozbalovaciMenu();
    provestPrikaz(command);
}

// Hides the drop-downs when the mouse enters or moves over the work area or the caption bar,
// unless it is over a visible drop-down; the event is always passed on and never consumed.
bool FrmOrvixMain::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_pnlPracovniPlocha || watched == m_titulkovaLista)
        && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
        // The mouse is over the window outside the menus.
        bool overDrop = false;
        for (auto& [index, panel] : m_rozbalovaci)
            overDrop = overDrop || (panel->isVisible() && panel->underMouse());
        if (!overDrop)
            skrytRozbalovaciMenu();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- commands

void FrmOrvixMain::provestPrikaz(int command)
{
    // Every command starts with the drop-downs hidden. Commands that have a work window go through
    // otevritPracovniOkno, and an unknown number shows a not-available notice.
    skrytRozbalovaciMenu();
    switch (command) {
    case Prikaz::kTisk:
        actUctenkyTiskExecute();
        break;
    case Prikaz::kUzivatele:
    case Prikaz::kZakaznici:
    case Prikaz::kCenik:
    case Prikaz::kNastaveniAplikace:
    case Prikaz::kVydaneDoklady:
    case Prikaz::kUzaverka:
    case Prikaz::kVykonyTechniku:
        otevritPracovniOkno(command);
        break;
    case Prikaz::kFakturace:
        documents::vystavitFakturu(*this, this, true);
        break;
    case Prikaz::kNovyDoklad:
        actUctenkyNovyDokladExecute();
        break;
    case Prikaz::kNapovedaPdf:
        otevritNapovedu();
        break;
    case Prikaz::kVzdalenaPomoc:
        spustitVzdalenouPomoc();
        break;
    case Prikaz::kCoJeNoveho:
        zobrazitNovinky();
        break;
    case Prikaz::kOAplikaci:
        zobrazitOAplikaci();
        break;
    case Prikaz::kOdhlasit:
        odhlasit();
        break;
    default:
        nepodporovanyPrikaz();
        break;
    }
}

void FrmOrvixMain::actUctenkyNovyDokladExecute()
{
    const settings::Nastaveni& n = m_dataModul.nastaveni();
    // The reading options are taken from the configuration again for each new document, so setup
    // changes apply without a restart.
    m_vycteni->nastavitVolby(documents::istp::configuredOptions(n.IstpSoubor, n.IstpSocket));
    documents::FrmNovyDoklad okno(*this, *m_terminal, *m_vycteni, this);
    okno.exec();
    // Only a saved document emits novyDokladUlozen, which an open list of issued documents listens
    // to so it can refresh.
    if (okno.MResult() == documents::FrmNovyDoklad::Ulozeno)
        emit novyDokladUlozen(okno.DokladID());
}

// Invoicing makes and prints its invoice itself (documents::vystavitFakturu),
// so "Tisk" prints what the active work window shows.
void FrmOrvixMain::actUctenkyTiskExecute()
{
    // Nothing happens without an active work window, or when the window offers no print request.
    const ui::WorkWindow* window = pracovniOkno();
    if (!window)
        return;
    if (const auto zadani = window->tiskoveZadani())
        tisknout(zadani->dokladId, zadani->zOknaOperaci);
}

bool FrmOrvixMain::tiskDokladu(int dokladId)
{
    return tisknout(dokladId, false);
}

// Both print entry points pass through the overload that takes a callable; it turns printing and
// database exceptions into a stop warning and a false result.
bool FrmOrvixMain::tisknout(int dokladId, bool zOknaOperaci)
{
    return tisknout([&] { return m_tisk->tiskDokladu(dokladId, zOknaOperaci); });
}

bool FrmOrvixMain::tiskCeniku(printing::Report& cenik)
{
    return tisknout([&] { return m_tisk->tiskCeniku(cenik); });
}

// Exceptions of any other type are not caught here and reach the caller.
bool FrmOrvixMain::tisknout(const std::function<bool()>& tisk)
{
    try {
        return tisk();
    } catch (const printing::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    return false;
}

// The exit code: 0 printed, 1 nothing printed (cancelled, refused, failed),
// 2 the argument names no document. The reason goes to the application log.
int FrmOrvixMain::tiskJenDokladu()
{
    // Every outcome is logged with the raw argument. For example, an argument abc is logged as no
    // document number and returns 2; a document missing in the database also returns 2, and other
    // print errors return 1.
    const auto log = [this](const QString& text) {
        m_dataModul.zapisLog(QString(), QStringLiteral("Tisk dokladu /PRINT %1: %2").arg(m_parametrDokladID, text), true);
    };
    const std::optional<int> id = dokladIdZTextu(m_parametrDokladID);
    if (!id) {
        log(QStringLiteral("není číslo dokladu, nic nebylo vytištěno."));
        return 2;
    }
    try {
        return m_tisk->tiskDokladu(*id) ? 0 : 1;
    } catch (const printing::Error& e) {
        log(e.message());
        return e.cause() == printing::Error::Cause::NoSuchDocument ? 2 : 1;
    } catch (const db::Error& e) {
        log(e.message());
    }
    return 1;
}

void FrmOrvixMain::nepodporovanyPrikaz()
{
    ui::informace(this, QStringLiteral("Tato část aplikace zatím není k dispozici."));
}

void FrmOrvixMain::otevritNapovedu()
{
    // The manual's file name carries the three build version parts joined by dots, and it is
    // appended to the configured help address.
    const QString file = QStringLiteral("Orvix-Vaduvod-%1.%2.%3.pdf")
                             .arg(PROJECT_VERSION_MAJOR)
                             .arg(PROJECT_VERSION_MINOR)
                             .arg(PROJECT_VERSION_PATCH);
    QString base = m_dataModul.nastaveni().NapovedaUrl;
    // A slash is added when the base address lacks one, so the base and the file name join without
    // a gap.
    if (!base.endsWith(u'/'))
        base += u'/';
    // The Unblocked guard lasts for the rest of the function, around the call that opens the
    // browser.
    const SignalStop::Unblocked forTheBrowser;
    QDesktopServices::openUrl(QUrl(base + file));
}

void FrmOrvixMain::spustitVzdalenouPomoc()
{
    const QString program = m_dataModul.nastaveni().VzdalenaPomoc;
    // A relative program path is resolved against the application folder from the configuration.
    const QString path = QFileInfo(program).isAbsolute() ? program : QDir(m_dataModul.nastaveni().Slozka.AppPath).filePath(program);
    const SignalStop::Unblocked forTheProgram;
    // An empty setting, a path that is not a regular file, and a failed detached start all give
    // the same warning.
    if (program.isEmpty() || !QFileInfo(path).isFile() || !QProcess::startDetached(path, {})) {
        ui::varovani(this, QStringLiteral("Nemohu spustit aplikaci TeamViewer."));
    }
}

void FrmOrvixMain::zobrazitNovinky()
{
    // A missing or unreadable file opens the dialog with empty text instead of showing an error.
    const QString path = QDir(m_dataModul.nastaveni().Slozka.AppPath).filePath(QStringLiteral("Co je noveho.txt"));
    QFile f(path);
    QString text;
    if (f.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(f.readAll());
    FrmText dlg(this, QStringLiteral("Co je nového ?"), text);
    dlg.exec();
}

void FrmOrvixMain::zobrazitOAplikaci()
{
    // The connection is checked first, so a dropped link is handled before the database version is
    // read.
    reConn();
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(PROJECT_VERSION_MAJOR)
                                .arg(PROJECT_VERSION_MINOR)
                                .arg(PROJECT_VERSION_PATCH);
    const QString dbVersion
        = m_firebird.getUserSetting(QString::fromLatin1(db::schema::kReceiptsVersionKey), QString());
    const QString text = kTitulek + QStringLiteral("\n\nVerze aplikace: ") + version
        + QStringLiteral("\nVerze databáze Účtenek: ")
        + (dbVersion.isEmpty() ? QStringLiteral("nedostupná") : dbVersion);
    FrmText dlg(this, QStringLiteral("O aplikaci..."), text);
    dlg.resize(420, 200);
    dlg.exec();
}

// ---------------------------------------------------------------- work windows

void FrmOrvixMain::otevritPracovniOkno(int command)
{
    // If the command's window is already open, it is kept. Otherwise every work window is closed
    // before the new one is built. Painting is paused in between. A command with no window leaves
    // the area empty and m_pracovniPrikaz at 0.
    m_pnlPracovniPlocha->setUpdatesEnabled(false);
    if (!(m_pracovniOkno && m_pracovniPrikaz == command)) {
        zavritVsechnaOkna();
        ui::WorkWindow* window = vytvoritPracovniOkno(command);
        if (window) {
            m_pracovniOkno = window;
            m_pracovniPrikaz = command;
            m_pracovniLayout->addWidget(window);
            window->show();
        }
    }
    skrytRozbalovaciMenu();
    m_pnlPracovniPlocha->setUpdatesEnabled(true);
    m_pnlPracovniPlocha->update();
}

void FrmOrvixMain::zavritVsechnaOkna()
{
    // The flag is set only while the loop closes the windows, newest first; resetting the command
    // makes the next open build a new window.
    m_zavirajiSeVse = true;
    const auto windows = m_pnlPracovniPlocha->findChildren<ui::WorkWindow*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
    m_zavirajiSeVse = false;
    m_pracovniPrikaz = 0;
}

// The rights timer delays the work, so the window that reported the change finishes before all
// windows close and the menu is rebuilt.
void FrmOrvixMain::rightsChanged()
{
    m_tmrPrava.start();
}

void FrmOrvixMain::tmrPravaTimer()
{
    m_tmrPrava.stop();
    zavritVsechnaOkna();
    zobrazMenu();
}

// ---------------------------------------------------------------- login and suppliers

bool FrmOrvixMain::zobrazPrihlaseni()
{
    // The value of cisloEts is kept only when the login succeeds.
    admin::FrmPrihlaseni dlg(*this, this);
    const bool prihlasen = dlg.exec() == admin::FrmPrihlaseni::kPrihlasen;
    if (prihlasen)
        m_cisloEts = dlg.cisloEts();
    return prihlasen;
}

// Reloads the supplier combo for the logged-in user. A database error shows a warning and leaves
// the list empty. The configured supplier is selected when it is in the list, otherwise the first
// one; if an ID appears twice, the last match wins.
void FrmOrvixMain::nactiSeznamDodavatelu()
{
    QComboBox* choice = m_titulkovaLista->supplierChoice();
    choice->clear();
    m_dodavatele.clear();
    reConn();
    try {
        m_dodavatele = admin::DodavatelVyber(m_firebird).nacist(m_uzivatel);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message());
    }
    for (const auto& d : m_dodavatele)
        choice->addItem(d.popis);
    if (m_dodavatele.empty())
        return;
    int index = 0;
    for (size_t i = 0; i < m_dodavatele.size(); ++i)
        if (m_dodavatele[i].id == m_dataModul.nastaveni().Dodavatel)
            index = static_cast<int>(i);
    vybratDodavatele(index);
}

// Returns a new work window whose parent is the work area, or null for commands without a window.
ui::WorkWindow* FrmOrvixMain::vytvoritPracovniOkno(int command)
{
    switch (command) {
    case Prikaz::kUzivatele:
        return new admin::FrmUzivatele(*this, m_pnlPracovniPlocha);
    case Prikaz::kZakaznici:
        return new documents::FrmZakaznici(*this, m_pnlPracovniPlocha);
    case Prikaz::kCenik:
        return new pricelist::FrmCenik(*this, m_pnlPracovniPlocha);
    case Prikaz::kNastaveniAplikace:
        return vytvoritNastaveni();
    case Prikaz::kVydaneDoklady:
        return vytvoritVydaneDoklady();
    case Prikaz::kUzaverka:
        return new statistics::FrmUzaverkaFiltr(*this, m_tiskUzaverkyData, m_pnlPracovniPlocha);
    case Prikaz::kVykonyTechniku:
        return new statistics::FrmVykonTechniku(*this, m_pnlPracovniPlocha);
    default:
        return nullptr;
    }
}

setup::FrmNastaveni* FrmOrvixMain::vytvoritNastaveni()
{
    // The setup window gets the forced-setup flag and the current printer list; its reload request
    // goes through the delayed reload timer.
    auto* okno = new setup::FrmNastaveni(*this, m_vynuceniNastaveni, m_tiskarny->printers(), m_pnlPracovniPlocha);
    connect(okno, &setup::FrmNastaveni::znovuNacist, this, &FrmOrvixMain::znovuNacistNastaveni);
    // After a save, the countdowns restart from the new minutes and the supplier list is reloaded;
    // a font change is applied to the whole application, and the menu is measured again.
    connect(okno, &setup::FrmNastaveni::ulozeno, this, [this](bool zmenaFontu) {
        const auto& n = m_dataModul.nastaveni();
        m_zbyvaAktualizace = n.CasAktualizace * 60;
        m_zbyvaKontrolaPlateb = n.CasKontrolyPlateb * 60;
        nactiSeznamDodavatelu();
        if (zmenaFontu) {
            const QFont font(n.Font.Name, n.Font.Size);
            QApplication::setFont(font);
            setFont(font);
            zobrazMenu();
        }
    });
    return okno;
}

// Builds the list of issued documents, set to a date range only when both dates are valid. It
// connects the list's requests: list printing through the 1 ms timer, a new document, an invoice,
// and the performed-tasks view that replaces the list.
ui::WorkWindow* FrmOrvixMain::vytvoritVydaneDoklady(const QDate& od, const QDate& do_)
{
    auto* window = new documents::FrmVydaneDoklady(*this, m_pnlPracovniPlocha);
    if (od.isValid() && do_.isValid())
        window->nastavitObdobi(od, do_);
    connect(window, &documents::FrmVydaneDoklady::tiskSeznamu, this, [this](const documents::ZadaniSeznamu& z) {
        // An empty sort key or DATUM sorts by the document column; the direction is DESC or ASC.
        m_seznamKTisku = printing::SeznamDokladuFiltr{
            z.od, z.do_, z.hledat,
            z.triditDle.isEmpty() || z.triditDle == QLatin1String("DATUM") ? QStringLiteral("ud.doklad") : z.triditDle,
            z.sestupne ? QStringLiteral("DESC") : QStringLiteral("ASC")};
        m_tmrTiskSeznamu.start();
    });
    connect(window, &documents::FrmVydaneDoklady::novyDoklad, this, &FrmOrvixMain::actUctenkyNovyDokladExecute);
    // The list window is the connection's context, so the connection ends when that window is
    // destroyed.
    connect(this, &FrmOrvixMain::novyDokladUlozen, window, [window] { window->obnovit(true); });
    connect(window, &documents::FrmVydaneDoklady::vystaveniFaktury, this, [this, window] {
        if (documents::vystavitFakturu(*this, this, false))
            window->obnovit(true);
    });
    connect(window, &documents::FrmVydaneDoklady::provedeneUkony, this,
            [this](int dokladId, const QDate& od_, const QDate& do2, bool povoleniUprav) {
                // The tasks window replaces the list; its back signal builds a new list set to the
                // dates it returns and swaps that list back in.
                auto* ukony
                    = new documents::FrmProvedeneUkony(*this, dokladId, od_, do2, povoleniUprav, m_pnlPracovniPlocha);
                connect(ukony, &documents::FrmProvedeneUkony::zpet, this, [this](const QDate& o, const QDate& d) {
                    vymenitPracovniOkno(vytvoritVydaneDoklady(o, d), Prikaz::kVydaneDoklady);
                });
                vymenitPracovniOkno(ukony, Prikaz::kVydaneDoklady);
            });
    return window;
}

// Swaps in a window created inside a handler of the current one. A zero timer delays the swap, so
// the emitting window is not closed while its signal is still being handled. The new window is the
// timer's context, so the swap is dropped if that window is deleted first.
void FrmOrvixMain::vymenitPracovniOkno(ui::WorkWindow* window, int command)
{
    window->hide();
    QTimer::singleShot(0, window, [this, window, command] {
        m_pnlPracovniPlocha->setUpdatesEnabled(false);
        m_zavirajiSeVse = true;
        for (ui::WorkWindow* w :
             m_pnlPracovniPlocha->findChildren<ui::WorkWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w != window)
                w->close();
        }
        m_zavirajiSeVse = false;
        m_pracovniOkno = window;
        m_pracovniPrikaz = command;
        m_pracovniLayout->addWidget(window);
        window->show();
        m_pnlPracovniPlocha->setUpdatesEnabled(true);
    });
}

// Prints the filter saved when the request came in; print and database errors become a stop
// warning.
void FrmOrvixMain::tmrTiskSeznamuTimer()
{
    try {
        m_tisk->tiskSeznamuDokladu(m_seznamKTisku);
    } catch (const printing::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
}

// Clears the previous user, then logs in through the spustitPrihlaseni hook when it is set, or
// through the login dialog otherwise. A refused login ends the application without asking. After
// login, the menu and the suppliers are rebuilt. A user with no supplier is logged out, which
// starts login again through the start timer. Saving the geometry is turned on only at the end.
void FrmOrvixMain::prihlasit()
{
    m_uzivatel.odhlasit();
    const bool loggedIn = spustitPrihlaseni ? spustitPrihlaseni() : zobrazPrihlaseni();
    if (!loggedIn) {
        m_uzivatel.Prihlasen = false;
        m_ukonceniPotvrzeno = true;
        close();
        return;
    }
    m_panely[panel::kUzivatel]->setText(QStringLiteral("Uživatel: ") + m_uzivatel.Jmeno);
    zobrazMenu();
    nactiSeznamDodavatelu();
    // ID 0 (the administrator row, the emergency administrator, the first-start
    // user) and a user with all rights set the suppliers up themselves.
    const bool spravce = m_uzivatel.ID == 0 || m_uzivatel.Uroven == settings::pravo::kVsechna;
    if (!spravce && m_dodavatele.empty()) {
        ui::varovani(this,
                     QStringLiteral("Váš účet nepatří k žádnému dodavateli služeb !\n\n"
                                    "Požádejte administrátora aplikace o přiřazení k některému dodavateli služeb.\n\n"
                                    "Budete odhlášen z aplikace."),
                     ui::Ikona::Stop);
        odhlasit();
        return;
    }
    m_ulozitVelikostOkna = true;
}

// Logs the user out, clears the work area, rebuilds the menu for no rights, and restarts the start
// timer, which leads back to login.
void FrmOrvixMain::odhlasit()
{
    m_uzivatel.odhlasit();
    m_titulkovaLista->setTitle(kTitulek);
    m_panely[panel::kUzivatel]->setText(QStringLiteral(" Uživatel: nepřihlášen"));
    zavritVsechnaOkna();
    zobrazMenu();
    m_tmrStart.start();
}

// Out-of-range indices are ignored, including -1 from an empty combo. Choosing a supplier closes
// all work windows and writes the supplier's ID, protocol number and payment-check switch into the
// settings; for example, supplier 7 reads the setting CheckPay7_Enabled, which defaults to False.
void FrmOrvixMain::vybratDodavatele(int index)
{
    if (index < 0 || index >= static_cast<int>(m_dodavatele.size()))
        return;
    // The combo is updated only when it shows another index; setCurrentIndex does not emit
    // activated, so this does not call the method again.
    if (m_titulkovaLista->supplierChoice()->currentIndex() != index)
        m_titulkovaLista->supplierChoice()->setCurrentIndex(index);
    const db::schema::UctenkyDodavatel& d = m_dodavatele[static_cast<size_t>(index)];
    zavritVsechnaOkna();
    auto& n = m_dataModul.nastaveni();
    n.Dodavatel = d.id;
    n.CisloProtokol = d.hotCisloProtokol;
    n.KontrolaPlateb = common::textToBool(
        m_firebird.getUserSetting(QStringLiteral("CheckPay%1_Enabled").arg(d.id), QStringLiteral("False")));
    nastavitBarvuPozadi(d.barva);
}

// Accepts exactly six hex digits in RRGGBB order, the opposite of barva's byte order; for example,
// FF8000 gives red 255, green 128, blue 0. Any other text gives white.
void FrmOrvixMain::nastavitBarvuPozadi(const QString& barvaText)
{
    QColor c(Qt::white);
    if (barvaText.size() == 6) {
        bool ok = false;
        const uint rgb = barvaText.toUInt(&ok, 16);
        if (ok)
            c = QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    QPalette p = m_pnlPracovniPlocha->palette();
    p.setColor(QPalette::Window, c);
    m_pnlPracovniPlocha->setPalette(p);
}

// ---------------------------------------------------------------- geometry

void FrmOrvixMain::pouzitGeometrii()
{
    // A saved rectangle equal to the whole available area at 0,0 counts as maximised; any other
    // value is restored as saved.
    const auto& v = m_dataModul.nastaveni().VelikostOkna;
    const QRect area = plochaObrazovky();
    const bool restored = v.Left != 0 || v.Top != 0 || v.Width != area.width() || v.Height != area.height();
    nastavitFormu(!restored);
}

// Maximised fills the available area and hides the size grip. Restored uses the saved rectangle,
// with three quarters of the area for a zero width or height; for example, 1920 wide gives 1440.
void FrmOrvixMain::nastavitFormu(bool maximized)
{
    m_titulkovaLista->setMaximizedForm(maximized);
    m_uchyt->setVisible(!maximized);
    if (maximized) {
        setGeometry(plochaObrazovky());
    } else {
        const auto& v = m_dataModul.nastaveni().VelikostOkna;
        const QRect area = plochaObrazovky();
        const int w = v.Width > 0 ? v.Width : area.width() * 3 / 4;
        const int h = v.Height > 0 ? v.Height : area.height() * 3 / 4;
        setGeometry(v.Left, v.Top, w, h);
    }
}

// Each resize or move restarts the 200 ms timer, so only the final geometry of a drag gets saved.
void FrmOrvixMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_ulozitVelikostOkna)
        m_tmrUlozitGeometrii.start();
}

void FrmOrvixMain::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_ulozitVelikostOkna)
        m_tmrUlozitGeometrii.start();
}

// Saves only after a login and never in a print-only run, and writes only the window-size node.
void FrmOrvixMain::ulozitGeometrii()
{
    if (!m_ulozitVelikostOkna || m_jenTiskDokladu)
        return;
    auto& v = m_dataModul.nastaveni().VelikostOkna;
    v.Left = x();
    v.Top = y();
    v.Width = width();
    v.Height = height();
    m_dataModul.ulozitUzel(QStringLiteral("velikostOkna"));
}

// ---------------------------------------------------------------- stop

void FrmOrvixMain::popredi()
{
    // Before the first show, a request to come forward is ignored, so the start sequence is left
    // alone.
    if (!m_zobrazeno)
        return;
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void FrmOrvixMain::vynutitUkonceni()
{
    m_ukonceniPotvrzeno = true;
    // The close waits for the code that is running to end: the check starts no
    // further schema step once the flag is set, and code that waits in a
    // window gets that window closed (tmrUkonceniTimer).
    if (!m_tmrUkonceni.isActive())
        m_tmrUkonceni.start();
}

void FrmOrvixMain::tmrUkonceniTimer()
{
    // Work that lets events through its busy window, the schema upgrade among
    // it, is not cut short: the next tick after it looks again.
    if (m_kontrolaBezi || ui::BusyWindow::duringWork())
        return;
    // Windows waiting for an answer are closed one at a time, innermost
    // first; whatever their callers do next runs before the close.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->close();
        // A dialog that refuses to close (a question without a cancel button) ends all the same.
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
        return;
    }
    // A loop of something else still runs below the main one: closing now would
    // pull the database from under it.
    if (QThread::currentThread()->loopLevel() > 1)
        return;
    // With nothing in the way, the timer stops, the work windows close, and the window closes with
    // the flag set, so no question is asked. Before the first show there is nothing to close, and
    // the start timer later reads the confirmed flag.
    m_tmrUkonceni.stop();
    zavritVsechnaOkna();
    if (m_zobrazeno)
        close();
}

void FrmOrvixMain::zavritTlacitkem()
{
    // Asks only if the exit is not yet confirmed, for example by a stop signal; any answer other
    // than 1 keeps the window open.
    if (!m_ukonceniPotvrzeno)
        m_ukonceniPotvrzeno = ui::otazka(this, QStringLiteral("Ukončit aplikaci Orvix-Účtenky ?")) == 1;
    if (!m_ukonceniPotvrzeno)
        return;
    zavritVsechnaOkna();
    close();
}

void FrmOrvixMain::closeEvent(QCloseEvent* event)
{
    // A print-only run skips the question and the busy window and only closes the database.
    if (m_jenTiskDokladu) {
        ukoncitPripojeni();
        m_ukonceno = true;
        event->accept();
        return;
    }
    skrytRozbalovaciMenu();
    // A normal close asks unless the exit is already confirmed, and a refusal ignores the event.
    if (!m_ukonceniPotvrzeno)
        m_ukonceniPotvrzeno = ui::otazka(this, QStringLiteral("Ukončit aplikaci Orvix-Účtenky ?")) == 1;
    if (!m_ukonceniPotvrzeno) {
        event->ignore();
        return;
    }
    // A close that arrives while the shutdown is already under way is accepted at once, without
    // running the shutdown again.
    if (m_ukoncovani) {
        event->accept();
        return;
    }
    m_ukoncovani = true;
    m_zavirajiSeVse = true;
    zavritVsechnaOkna();
    m_zavirajiSeVse = true;
    ui::BusyWindow busy(this, QStringLiteral("Ukončuji aplikaci..."));
    busy.showNow();
    m_tmrStart.stop();
    m_tmrAktualizace.stop();
    m_tmrKontrolaPlateb.stop();
    // The chosen supplier is saved unless setup is still forced.
    if (!m_vynuceniNastaveni)
        m_dataModul.ulozitUzel(QStringLiteral("dodavatel"));
    // Clearing the connect callback keeps a reconnection during shutdown from running the schema
    // check; the disconnect callback stays installed.
    m_firebird.setAfterConnect({});
    ukoncitPripojeni();
    busy.hide();
    m_ukonceno = true;
    event->accept();
}

} // namespace app
