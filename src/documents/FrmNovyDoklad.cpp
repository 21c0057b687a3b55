/*
 * Shows the window that builds a new cash or card document from items. Items come from three
 * views: ticked inspection candidates priced through m_podklady, a quick-choice button, or a row
 * of all operations. A button or row loads m_seznamKategorii, the category field then picks the
 * price, and btnPridatClick turns the manual selection m_rucniVyber into an item. After every item
 * change prepocitat refreshes the grid, the total and, through nastavitTlacitka, the buttons. Cash
 * and "Zaplatit" save at once through ulozit, while a card payment starts the terminal and a timer
 * polls for its result. done refuses to close during button editing or a running payment.
 */
#include "documents/FrmNovyDoklad.h"

#include "documents/FrmVyberUkonu.h"
#include "documents/FrmVyberVozidla.h"
#include "documents/FrmVyberZakaznika.h"
#include "documents/FrmZadaniTextu.h"
#include "documents/FrmZmenaPlatby.h"
#include "documents/PanelRychleVolby.h"
#include "documents/PrvkyOken.h"
#include "documents/TabulkaModel.h"
#include "documents/TlacitkaRychleVolby.h"
#include "documents/VycteniIstp.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "payments/FrmPTerminalPrubeh.h"
#include "payments/PrubehPlatby.h"
#include "payments/TerminalRunner.h"
#include "settings/DataModul.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/Barva.h"
#include "ui/BusyWindow.h"
#include "ui/StorableText.h"
#include "ui/UpperCaseValidator.h"
#include "ui/Zpravy.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace documents {

namespace {

// Interval at which tmrPlatbaTimer polls the terminal's transaction result while a card payment
// runs.
constexpr int kTmrPlatbaMs = 200;
// The browser usually saves its page within a second; after this the
// operator may give up waiting.
constexpr int kZrusitVycteniPoMs = 3000;
// Maximum length of the note printed on the cash document.
constexpr int kMaxDelkaPoznamky = 45;

// Warning shown by prazdnySeznam when a payment is asked for with no items.
const QString kZadnaPolozka = QStringLiteral("Žádná položka k zaplacení...");

// Page indexes of m_pravyPanel. The price box is added first in sestavit, then
// sestavitUpravuTlacitek adds the edit, properties, placement and colour pages in this order, so
// the enum must keep that order.
enum Stranka { StrCena, StrUprava, StrVlastnosti, StrUmisteni, StrBarvy };

// Buttons get no auto-default, so Enter does not press a focused button; Enter is handled per
// widget in eventFilter.
QPushButton* tlacitko(QWidget* rodic, const QString& text, const QString& jmeno)
{
    auto* b = new QPushButton(text, rodic);
    b->setObjectName(jmeno);
    b->setAutoDefault(false);
    return b;
}

// Amount field starting at "0,00", right aligned. Only the price with VAT is editable; the other
// two are computed from it.
QLineEdit* castka(QWidget* rodic, const QString& jmeno, bool jenCteni)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), rodic);
    e->setObjectName(jmeno);
    e->setReadOnly(jenCteni);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QString sDvemaMisty(const common::Money& m)
{
    return m.toText();
}

// Text that does not parse as money counts as zero, so a field holding "abc" gives 0; the value is
// rounded to two decimal places.
common::Money zPole(const QLineEdit* pole)
{
    return common::Money::parse(pole->text()).value_or(common::Money{}).rounded(2);
}

// The fields an inspection item and its candidate share, one way and back.
PolozkaDokladu polozkaProhlidky(const KandidatProhlidky& k)
{
    PolozkaDokladu p;
    p.id = k.id;
    p.isSME = k.isSME;
    p.inspectionID = k.inspectionID;
    p.sme = k.sme;
    p.registrationNumber = k.registrationNumber;
    p.vehicleMark = k.vehicleMark;
    p.protocolNumber = k.protocolNumber;
    p.vehicleCategory = k.vehicleCategory;
    p.vin = k.vin;
    p.vehicleID = k.vehicleID;
    // Marks the item as made from a candidate, so btnOdebratClick can return it to the candidates.
    p.zOrvix = true;
    return p;
}

// Positional initialisation, so the values must follow the field order of KandidatProhlidky; the
// literal false is the only value not taken from the item.
KandidatProhlidky kandidatZPolozky(const PolozkaDokladu& p)
{
    return KandidatProhlidky{p.id,          p.isSME,          p.inspectionID,    p.sme, p.registrationNumber,
                             p.vehicleMark, p.protocolNumber, p.vehicleCategory, p.vin, false,
                             p.vehicleID};
}

// Copies the VAT rate, its id and the three amounts. A default CKategorie gives zero amounts.
void ocenit(PolozkaDokladu& p, const CKategorie& cena)
{
    p.sazbaDPH = cena.Sazba;
    p.sazbaID = cena.SazbaID;
    p.cenaBezDPH = cena.CenaBezDPH;
    p.dph = cena.DPH;
    p.cenaSDPH = cena.CenaSDPH;
}

} // namespace

// Builds the widgets before PrubehPlatby, the timers and the reading signals. It then loads the
// supplier and the candidates inside a try block, so a database error still opens the window, with
// a default supplier record. It starts on the quick-choice view.
FrmNovyDoklad::FrmNovyDoklad(ui::AppContext& context, payments::TerminalRunner& runner, VycteniIstp& vycteni,
                             QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_runner(runner)
    , m_vycteni(vycteni)
    , m_podklady(context.firebird(), &context.dataModul())
    , m_dodavatelId(context.dataModul().nastaveni().Dodavatel)
{
    setObjectName(QStringLiteral("frmNovyDoklad"));
    setWindowTitle(QStringLiteral("Nový doklad"));

    // With the development log on, a blank untimed line and a header mark the start of a new
    // document in the log.
    if (context.dataModul().nastaveni().VyvojovyLog) {
        ladeni(QString(), false);
        ladeni(QStringLiteral("(FrmCreate):Vytvoření nového dokladu"));
        ladeni(QStringLiteral("===================================="));
    }

    // All widgets exist after this call; everything below uses them.
    sestavit();
    m_prubehPlatby = new payments::PrubehPlatby(m_runner, this);

    // The payment timer repeats, and tmrPlatbaTimer stops it once the terminal reports a result.
    m_tmrPlatba.setInterval(kTmrPlatbaMs);
    connect(&m_tmrPlatba, &QTimer::timeout, this, &FrmNovyDoklad::tmrPlatbaTimer);
    // Single-shot: kZrusitVycteniPoMs after a reading starts, the waiting window gets its "Zrušit"
    // text, if it still exists.
    m_tmrZrusitVycteni.setSingleShot(true);
    m_tmrZrusitVycteni.setInterval(kZrusitVycteniPoMs);
    connect(&m_tmrZrusitVycteni, &QTimer::timeout, this, [this] {
        if (m_cekaniVycteni)
            m_cekaniVycteni->setCancelText(QStringLiteral("Zrušit"));
    });
    // The reading reports asynchronously: dokonceno goes to poVycteni with its success flag, and
    // selhalo goes to vycteniSelhalo.
    connect(&m_vycteni, &VycteniIstp::dokonceno, this, &FrmNovyDoklad::poVycteni);
    connect(&m_vycteni, &VycteniIstp::selhalo, this, &FrmNovyDoklad::vycteniSelhalo);

    // Placed over the main window's working area.
    if (QWidget* hlavni = parentWidget() ? parentWidget()->window() : nullptr) {
        // The window sits 10 px in from the left and 65 px below the top of the main window and is
        // at least 900×600. A main window 1280 wide gives a width of 1260.
        const QRect g = hlavni->geometry();
        setGeometry(g.left() + 10, g.top() + 65, std::max(900, g.width() - 20), std::max(600, g.height() - 130));
    } else {
        resize(1180, 760);
    }

    // The supplier record decides the protocol-number rule and the invoice print, and the
    // candidates fill view 1.
    try {
        m_context.reConn();
        m_dodavatel = m_podklady.dodavatel(m_dodavatelId);
        nacistKandidaty();
    } catch (const db::Error& e) {
        zobrazitChybu(e.message());
    }
    // Column 3, the protocol number, is shown only for suppliers with hotCisloProtokol.
    m_dbgPolozky->setColumnHidden(3, !m_dodavatel.hotCisloProtokol);
    m_lblCelkem->setText(QStringLiteral("0 Kč"));
    m_btnPridat->setEnabled(false);
    prepocitat();
    m_btnPridat->setEnabled(false);
    // Opening on the quick-choice view loads the buttons the first time.
    zobrazitPohled(RychlyVyber);
    ui::guardStorableText(this);
}

// A reading still running is cancelled when the window goes.
FrmNovyDoklad::~FrmNovyDoklad()
{
    if (m_vycteni.bezi())
        m_vycteni.zrusit();
}

// Applies the font from the settings to the window, then builds the three views, the vehicle and
// price entry, the customer row, the item grid and the payment row.
void FrmNovyDoklad::sestavit()
{
    QFont pismo = font();
    pismo.setFamily(m_context.dataModul().nastaveni().Font.Name);
    pismo.setPointSize(m_context.dataModul().nastaveni().Font.Size);
    setFont(pismo);

    // The three views.
    m_btnVyberIsTp = tlacitko(this, QStringLiteral("Výběr z IS TP"), QStringLiteral("btnVyberIsTp"));
    m_btnRychlyVyber = tlacitko(this, QStringLiteral("Rychlý výběr"), QStringLiteral("btnRychlyVyber"));
    m_btnVsechnyUkony = tlacitko(this, QStringLiteral("Všechny úkony"), QStringLiteral("btnVsechnyUkony"));
    auto* levy = new QVBoxLayout;
    // The three view buttons are checkable; zobrazitPohled checks the one of the current view and
    // unchecks the others.
    for (QPushButton* b : {m_btnVyberIsTp, m_btnRychlyVyber, m_btnVsechnyUkony}) {
        b->setCheckable(true);
        b->setMinimumHeight(60);
        levy->addWidget(b);
    }
    levy->addStretch(1);
    connect(m_btnVyberIsTp, &QPushButton::clicked, this, [this] { zobrazitPohled(VyberIsTp); });
    connect(m_btnRychlyVyber, &QPushButton::clicked, this, [this] { zobrazitPohled(RychlyVyber); });
    connect(m_btnVsechnyUkony, &QPushButton::clicked, this, [this] { zobrazitPohled(VsechnyUkony); });

    // View 1: the candidates.
    m_modelKandidatu = new TabulkaModel(
        [this] { return static_cast<int>(m_kandidati.size()); },
        {
            {QStringLiteral("Vybrat"), {}, [this](int r) { return m_kandidati[size_t(r)].selected; }},
            {QStringLiteral("Linka"), [this](int r) { return m_kandidati[size_t(r)].sme; }, {}},
            {QStringLiteral("RZ"), [this](int r) { return m_kandidati[size_t(r)].registrationNumber; }, {}},
            {QStringLiteral("Vozidlo"), [this](int r) { return m_kandidati[size_t(r)].vehicleMark; }, {}},
            {QStringLiteral("Kategorie"), [this](int r) { return m_kandidati[size_t(r)].vehicleCategory; }, {}},
            {QStringLiteral("VIN"), [this](int r) { return m_kandidati[size_t(r)].vin; }, {}},
            {QStringLiteral("Číslo protokolu"), [this](int r) { return m_kandidati[size_t(r)].protocolNumber; }, {}},
        },
        this);
    // TabulkaModel reads its row count and cells from m_kandidati through these lambdas, so after
    // the vector changes, obnovit() must be called before the view shows it. The "Vybrat" column
    // gives a tick instead of text.
    m_dbgKandidati = mrizka(this, QStringLiteral("dbgKandidati"), m_modelKandidatu);
    // The filter gives this grid Space to toggle, Enter to add the ticked candidates and
    // Ctrl+Enter to pay.
    m_dbgKandidati->installEventFilter(this);
    // Only a click in the tick column toggles; clicks elsewhere just move the current row.
    connect(m_dbgKandidati, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            prepnoutVyber(i.row());
    });
    // The label reads "Přeskočit" while nothing is ticked and "Přidat" once something is
    // (prepnoutVyber).
    m_btnPridatProhlidky = tlacitko(this, QStringLiteral("Přeskočit"), QStringLiteral("btnPridatProhlidky"));
    connect(m_btnPridatProhlidky, &QPushButton::clicked, this, &FrmNovyDoklad::btnPridatProhlidkyClick);
    auto* pohled1 = new QWidget(this);
    auto* v1 = new QVBoxLayout(pohled1);
    v1->setContentsMargins(0, 0, 0, 0);
    v1->addWidget(m_dbgKandidati, 1);
    auto* p1 = new QHBoxLayout;
    p1->addStretch(1);
    p1->addWidget(m_btnPridatProhlidky);
    v1->addLayout(p1);

    // View 2: the quick-choice panel.
    m_pnlRychlaVolba = new PanelRychleVolby(this);
    m_pnlRychlaVolba->nastavitBarvyMenu(m_context.dataModul().nastaveni().Color.Menu);
    m_pnlRychlaVolba->nastavitVelikostPisma(m_context.dataModul().nastaveni().Font.Size);
    // Pressing or releasing a quick-choice button reports its index to pnlRychlaVolbaStisk, and a
    // negative index means released.
    connect(m_pnlRychlaVolba, &PanelRychleVolby::stisknutoZmeneno, this, &FrmNovyDoklad::pnlRychlaVolbaStisk);
    // A change of the selected button in edit mode shows the edit page and refreshes its enabled
    // states.
    connect(m_pnlRychlaVolba, &PanelRychleVolby::vyberZmenen, this, [this](int) {
        zobrazitStranku(StrUprava);
        nastavitStavUpravy();
    });
    m_btnEditButtons = obrazek(this, QStringLiteral("btnEditButtons"), QStyle::SP_FileDialogDetailedView,
                               QStringLiteral("Upravit rozložení tlačítek"));
    m_btnEndEditButtons = obrazek(this, QStringLiteral("btnEndEditButtons"), QStyle::SP_DialogSaveButton,
                                  QStringLiteral("Ukončit úpravu tlačítek"));
    connect(m_btnEditButtons, &QToolButton::clicked, this, &FrmNovyDoklad::btnEditButtonsClick);
    connect(m_btnEndEditButtons, &QToolButton::clicked, this, &FrmNovyDoklad::btnEndEditButtonsClick);
    auto* pohled2 = new QWidget(this);
    auto* h2 = new QHBoxLayout(pohled2);
    h2->setContentsMargins(0, 0, 0, 0);
    h2->addWidget(m_pnlRychlaVolba, 1);
    auto* obrazky = new QVBoxLayout;
    obrazky->addWidget(m_btnEditButtons);
    obrazky->addWidget(m_btnEndEditButtons);
    obrazky->addStretch(1);
    h2->addLayout(obrazky);

    // View 3: all operations of the supplier.
    m_modelUkonu = new TabulkaModel(
        [this] { return static_cast<int>(m_ukony.size()); },
        {
            {QStringLiteral("Kategorie ceníku"), [this](int r) { return m_ukony[size_t(r)].cenikKategorie; }, {}},
            {QStringLiteral("Popis úkonu / služby"), [this](int r) { return m_ukony[size_t(r)].popisUkonu; }, {}},
            {QStringLiteral("Palivo"), [this](int r) { return m_ukony[size_t(r)].fuelMain; }, {}},
            {QStringLiteral("Alt. palivo"), [this](int r) { return m_ukony[size_t(r)].fuelAlt; }, {}},
        },
        this);
    // A click on a row of all operations selects that operation and loads its categories
    // (vybratUkon).
    m_dbgUkony = mrizka(this, QStringLiteral("dbgUkony"), m_modelUkonu);
    m_dbgUkony->setStyleSheet(QStringLiteral("QTableView::item:selected { background: yellow; color: black; }"));
    connect(m_dbgUkony, &QTableView::clicked, this, [this](const QModelIndex& i) { vybratUkon(i.row()); });

    // zobrazitPohled selects page pohled - 1, so the view values must be one more than the page
    // indexes of these three widgets.
    m_pohledy = new QStackedWidget(this);
    m_pohledy->setObjectName(QStringLiteral("pohledy"));
    m_pohledy->addWidget(pohled1);
    m_pohledy->addWidget(pohled2);
    m_pohledy->addWidget(m_dbgUkony);

    // The vehicle and the price entry of views 2 and 3.
    m_btnVozidlo = tlacitko(this, QStringLiteral("Vozidlo"), QStringLiteral("btnVozidlo"));
    m_btnVycist = tlacitko(this, QStringLiteral("Vyčíst"), QStringLiteral("btnVycist"));
    m_lblVozidlo = new QLabel(this);
    m_lblVozidlo->setObjectName(QStringLiteral("lblVozidlo"));
    m_lblVozidlo->setTextFormat(Qt::RichText);
    connect(m_btnVozidlo, &QPushButton::clicked, this, &FrmNovyDoklad::btnVozidloClick);
    connect(m_btnVycist, &QPushButton::clicked, this, &FrmNovyDoklad::btnVycistClick);
    m_pnlVozidlo = new QWidget(this);
    auto* hv = new QHBoxLayout(m_pnlVozidlo);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->addWidget(m_btnVozidlo);
    hv->addWidget(m_btnVycist);
    hv->addWidget(m_lblVozidlo, 1);

    m_edtKategorie = new QLineEdit(this);
    m_edtKategorie->setObjectName(QStringLiteral("edtKategorie"));
    // The vehicle category is typed in upper case, so it can match the categories of the price
    // list.
    m_edtKategorie->setValidator(new ui::UpperCaseValidator(m_edtKategorie));
    m_edtCenaBezDPH = castka(this, QStringLiteral("edtCenaBezDPH"), true);
    m_edtDPH = castka(this, QStringLiteral("edtDPH"), true);
    // Only the price with VAT is editable. edtCenaSDPHChange computes the other two fields from
    // it, and the event filter turns Enter here into Přidat.
    m_edtCenaSDPH = castka(this, QStringLiteral("edtCenaSDPH"), false);
    m_edtCenaSDPH->installEventFilter(this);
    m_btnPridat = tlacitko(this, QStringLiteral("Přidat"), QStringLiteral("btnPridat"));
    connect(m_edtKategorie, &QLineEdit::textChanged, this, &FrmNovyDoklad::edtKategorieChange);
    connect(m_edtCenaSDPH, &QLineEdit::textChanged, this, &FrmNovyDoklad::edtCenaSDPHChange);
    connect(m_btnPridat, &QPushButton::clicked, this, &FrmNovyDoklad::btnPridatClick);
    auto* cena = new QGroupBox(QStringLiteral(" Cena úkonu "), this);
    cena->setObjectName(QStringLiteral("grpCena"));
    auto* fc = new QVBoxLayout(cena);
    for (const auto& [text, pole] :
         {std::pair<QString, QLineEdit*>{QStringLiteral("Kategorie vozidla:"), m_edtKategorie},
          {QStringLiteral("Cena bez DPH:"), m_edtCenaBezDPH},
          {QStringLiteral("DPH:"), m_edtDPH},
          {QStringLiteral("Cena s DPH:"), m_edtCenaSDPH}}) {
        fc->addWidget(new QLabel(text, cena));
        fc->addWidget(pole);
    }
    fc->addWidget(m_btnPridat);
    fc->addStretch(1);

    // Page 0 of the right panel is the price box; sestavitUpravuTlacitek adds pages 1 to 4.
    m_pravyPanel = new QStackedWidget(this);
    m_pravyPanel->setObjectName(QStringLiteral("pravyPanel"));
    m_pravyPanel->setFixedWidth(260);
    m_pravyPanel->addWidget(cena);
    sestavitUpravuTlacitek();

    // The customer.
    m_btnZakaznik = tlacitko(this, QStringLiteral("Zákazník"), QStringLiteral("btnZakaznik"));
    // Shows "neevidovaný" until btnZakaznikClick stores a customer in m_rucniVyber.
    m_lblZakaznik = new QLabel(QStringLiteral("   neevidovaný..."), this);
    m_lblZakaznik->setObjectName(QStringLiteral("lblZakaznik"));
    connect(m_btnZakaznik, &QPushButton::clicked, this, &FrmNovyDoklad::btnZakaznikClick);

    // The items and the payment.
    m_modelPolozek = new TabulkaModel(
        [this] { return static_cast<int>(m_polozky.size()); },
        {
            {QStringLiteral("Popis úkonu"), [this](int r) { return m_polozky[size_t(r)].popisUkonu; }, {}},
            {QStringLiteral("Kategorie"), [this](int r) { return m_polozky[size_t(r)].vehicleCategory; }, {}},
            {QStringLiteral("Sazba DPH"),
             [this](int r) { return QString::number(m_polozky[size_t(r)].sazbaDPH) + QStringLiteral(" %"); },
             {}},
            {QStringLiteral("Číslo protokolu"), [this](int r) { return m_polozky[size_t(r)].protocolNumber; }, {}},
            {QStringLiteral("Cena bez DPH"), [this](int r) { return m_polozky[size_t(r)].cenaBezDPH.toDisplay(); }, {}},
            {QStringLiteral("DPH"), [this](int r) { return m_polozky[size_t(r)].dph.toDisplay(); }, {}},
            {QStringLiteral("Cena s DPH"), [this](int r) { return m_polozky[size_t(r)].cenaSDPH.toDisplay(); }, {}},
        },
        this);
    // Enter on the item grid does nothing, and Ctrl+Enter pays (eventFilter).
    m_dbgPolozky = mrizka(this, QStringLiteral("dbgPolozky"), m_modelPolozek);
    m_dbgPolozky->installEventFilter(this);
    m_dbgPolozky->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    m_btnZavrit = tlacitko(this, QStringLiteral("Zavřít"), QStringLiteral("btnZavrit"));
    m_btnOdebrat = tlacitko(this, QStringLiteral("Odebrat"), QStringLiteral("btnOdebrat"));
    m_btnUpravit = tlacitko(this, QStringLiteral("Upravit"), QStringLiteral("btnUpravit"));
    m_btnZaplatit = tlacitko(this, QStringLiteral("Zaplatit"), QStringLiteral("btnZaplatit"));
    m_btnHotove = tlacitko(this, QStringLiteral("Hotově"), QStringLiteral("btnHotove"));
    m_btnKartou = tlacitko(this, QStringLiteral("Kartou"), QStringLiteral("btnKartou"));
    connect(m_btnZavrit, &QPushButton::clicked, this, &FrmNovyDoklad::reject);
    connect(m_btnOdebrat, &QPushButton::clicked, this, &FrmNovyDoklad::btnOdebratClick);
    connect(m_btnZaplatit, &QPushButton::clicked, this, &FrmNovyDoklad::btnZaplatitClick);
    connect(m_btnHotove, &QPushButton::clicked, this, &FrmNovyDoklad::btnHotoveClick);
    connect(m_btnKartou, &QPushButton::clicked, this, &FrmNovyDoklad::btnKartouClick);

    m_lblCelkem = new QLabel(this);
    m_lblCelkem->setObjectName(QStringLiteral("lblCelkem"));
    m_lblCelkem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblCelkem->setCursor(Qt::PointingHandCursor);
    // A click on the total is handled in eventFilter and pays like "Zaplatit" when that button is
    // enabled.
    m_lblCelkem->installEventFilter(this);
    QFont velke = m_lblCelkem->font();
    velke.setBold(true);
    // The total is shown bold at twice the window's font size.
    velke.setPointSize(velke.pointSize() * 2);
    m_lblCelkem->setFont(velke);
    m_lblCelkem->setStyleSheet(QStringLiteral("QLabel { background: black; color: #00ff00; padding: 4px; }"));
    m_lblCelkem->setMinimumWidth(220);

    m_edtPoznamka = new QLineEdit(this);
    m_edtPoznamka->setObjectName(QStringLiteral("edtPoznamka"));
    // The note field is limited to kMaxDelkaPoznamky characters.
    m_edtPoznamka->setMaxLength(kMaxDelkaPoznamky);
    m_edtPoznamka->setPlaceholderText(QStringLiteral("Text poznámky na hotovostní doklad"));
    m_edtPoznamka->setToolTip(m_edtPoznamka->placeholderText());

    auto* horni = new QHBoxLayout;
    horni->addLayout(levy);
    auto* stred = new QVBoxLayout;
    stred->addWidget(m_pohledy, 1);
    stred->addWidget(m_pnlVozidlo);
    horni->addLayout(stred, 1);
    horni->addWidget(m_pravyPanel);

    auto* zakaznik = new QHBoxLayout;
    zakaznik->addWidget(m_btnZakaznik);
    zakaznik->addWidget(m_lblZakaznik, 1);
    zakaznik->addWidget(new QLabel(QStringLiteral("Poznámka:"), this));
    zakaznik->addWidget(m_edtPoznamka, 1);

    auto* pata = new QHBoxLayout;
    for (QPushButton* b : {m_btnZavrit, m_btnOdebrat, m_btnUpravit})
        pata->addWidget(b);
    pata->addStretch(1);
    for (QPushButton* b : {m_btnZaplatit, m_btnHotove, m_btnKartou}) {
        b->setMinimumHeight(44);
        pata->addWidget(b);
    }
    pata->addWidget(m_lblCelkem);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(nadpisOkna(this, windowTitle()));
    hlavni->addLayout(horni, 3);
    hlavni->addLayout(zakaznik);
    hlavni->addWidget(m_dbgPolozky, 2);
    hlavni->addLayout(pata);
}

// Builds the four quick-choice edit pages and adds them to the right panel after the price box.
QWidget* FrmNovyDoklad::sestavitUpravuTlacitek()
{
    // " Úprava tlačítek ": the grid's rows and columns, adding and deleting buttons.
    auto* uprava = new QGroupBox(QStringLiteral(" Úprava tlačítek "), this);
    uprava->setObjectName(QStringLiteral("grpUprava"));
    m_lblRadky = new QLabel(uprava);
    m_lblRadky->setObjectName(QStringLiteral("lblRadky"));
    m_lblSloupce = new QLabel(uprava);
    m_lblSloupce->setObjectName(QStringLiteral("lblSloupce"));
    m_btnPridatRadek = tlacitko(uprava, QStringLiteral("+"), QStringLiteral("btnPridatRadek"));
    m_btnOdebratRadek = tlacitko(uprava, QStringLiteral("−"), QStringLiteral("btnOdebratRadek"));
    m_btnPridatSloupec = tlacitko(uprava, QStringLiteral("+"), QStringLiteral("btnPridatSloupec"));
    m_btnOdebratSloupec = tlacitko(uprava, QStringLiteral("−"), QStringLiteral("btnOdebratSloupec"));
    m_btnPridatTlacitko = tlacitko(uprava, QStringLiteral("+"), QStringLiteral("btnPridatTlacitko"));
    m_btnOdebratTlacitko = tlacitko(uprava, QStringLiteral("−"), QStringLiteral("btnOdebratTlacitko"));
    m_btnVlastnosti = tlacitko(uprava, QStringLiteral("Vlastnosti tlačítka"), QStringLiteral("btnVlastnosti"));
    auto* fu = new QVBoxLayout(uprava);
    // One row of the edit page: a label stretching to the left, then its plus and minus buttons.
    const auto radek = [&](QLabel* popis, QPushButton* plus, QPushButton* minus) {
        auto* h = new QHBoxLayout;
        h->addWidget(popis, 1);
        h->addWidget(plus);
        h->addWidget(minus);
        fu->addLayout(h);
    };
    radek(m_lblRadky, m_btnPridatRadek, m_btnOdebratRadek);
    radek(m_lblSloupce, m_btnPridatSloupec, m_btnOdebratSloupec);
    radek(new QLabel(QStringLiteral("Tlačítko:"), uprava), m_btnPridatTlacitko, m_btnOdebratTlacitko);
    fu->addWidget(m_btnVlastnosti);
    fu->addStretch(1);
    // Wraps a panel action so that, after the grid changes, the edit page's labels and enabled
    // states are refreshed.
    const auto zmena = [this](auto akce) {
        return [this, akce] {
            akce(*m_pnlRychlaVolba);
            nastavitStavUpravy();
        };
    };
    // Rows and columns can only be added or removed while no button is selected;
    // nastavitStavUpravy enforces that.
    connect(m_btnPridatRadek, &QPushButton::clicked, this, zmena([](PanelRychleVolby& p) { p.pridatRadek(); }));
    connect(m_btnOdebratRadek, &QPushButton::clicked, this, zmena([](PanelRychleVolby& p) { p.odebratRadek(); }));
    connect(m_btnPridatSloupec, &QPushButton::clicked, this, zmena([](PanelRychleVolby& p) { p.pridatSloupec(); }));
    connect(m_btnOdebratSloupec, &QPushButton::clicked, this, zmena([](PanelRychleVolby& p) { p.odebratSloupec(); }));
    connect(m_btnPridatTlacitko, &QPushButton::clicked, this, zmena([](PanelRychleVolby& p) { p.pridatTlacitko(); }));
    connect(m_btnOdebratTlacitko, &QPushButton::clicked, this, zmena([](PanelRychleVolby& p) { p.odebratVybrane(); }));
    // zobrazitStranku falls back to the edit page when no button is selected.
    connect(m_btnVlastnosti, &QPushButton::clicked, this, [this] { zobrazitStranku(StrVlastnosti); });

    // " Vlastnosti tlačítka ".
    auto* vlastnosti = new QGroupBox(QStringLiteral(" Vlastnosti tlačítka "), this);
    vlastnosti->setObjectName(QStringLiteral("grpVlastnosti"));
    auto* fv = new QVBoxLayout(vlastnosti);
    auto* btnUmisteni = tlacitko(vlastnosti, QStringLiteral("Umístění a velikost"), QStringLiteral("btnUmisteni"));
    auto* btnPopis = tlacitko(vlastnosti, QStringLiteral("Popis"), QStringLiteral("btnPopis"));
    auto* btnBarvy = tlacitko(vlastnosti, QStringLiteral("Barvy a okraje"), QStringLiteral("btnBarvy"));
    auto* btnUkon = tlacitko(vlastnosti, QStringLiteral("Úkon / služba"), QStringLiteral("btnUkon"));
    auto* btnZavritVlastnosti
        = tlacitko(vlastnosti, QStringLiteral("Zavřít vlastnosti"), QStringLiteral("btnZavritVlastnosti"));
    for (QPushButton* b : {btnUmisteni, btnPopis, btnBarvy, btnUkon, btnZavritVlastnosti})
        fv->addWidget(b);
    fv->addStretch(1);
    // The placement page needs fresh enabled states for its arrows, so it refreshes them when
    // opened.
    connect(btnUmisteni, &QPushButton::clicked, this, [this] {
        zobrazitStranku(StrUmisteni);
        nastavitStavUpravy();
    });
    connect(btnPopis, &QPushButton::clicked, this, &FrmNovyDoklad::btnPopisClick);
    connect(btnBarvy, &QPushButton::clicked, this, [this] { zobrazitStranku(StrBarvy); });
    connect(btnUkon, &QPushButton::clicked, this, &FrmNovyDoklad::btnUkonClick);
    connect(btnZavritVlastnosti, &QPushButton::clicked, this, [this] { zobrazitStranku(StrUprava); });

    // Placement: four move arrows and four size arrows.
    auto* umisteni = new QGroupBox(QStringLiteral(" Umístění a velikost "), this);
    umisteni->setObjectName(QStringLiteral("grpUmisteni"));
    auto* fum = new QVBoxLayout(umisteni);
    // Moves as dx, dy in the order up, left, right, down. nastavitStavUpravy enables m_posun[i]
    // and m_velikost[i] in this same order.
    const struct
    {
        const char* sipka;
        int dx;
        int dy;
    } smery[] = {{"↑", 0, -1}, {"←", -1, 0}, {"→", 1, 0}, {"↓", 0, 1}};
    // Adds four arrow buttons to the given list: with posun they move the selected button, without
    // it they resize it by the same step.
    const auto sipky = [&](const QString& nazev, const QString& jmeno, std::vector<QPushButton*>& seznam, bool posun) {
        fum->addWidget(new QLabel(nazev, umisteni));
        auto* h = new QHBoxLayout;
        for (const auto& s : smery) {
            // The object names take the list size before push_back, which gives btnPosun0 to
            // btnPosun3 and btnVelikost0 to btnVelikost3.
            QPushButton* b = tlacitko(umisteni, QString::fromUtf8(s.sipka), jmeno + QString::number(seznam.size()));
            const int dx = s.dx;
            const int dy = s.dy;
            connect(b, &QPushButton::clicked, this, [this, dx, dy, posun] {
                if (posun)
                    m_pnlRychlaVolba->posunout(dx, dy);
                else
                    m_pnlRychlaVolba->zmenit(dx, dy);
                nastavitStavUpravy();
            });
            seznam.push_back(b);
            h->addWidget(b);
        }
        fum->addLayout(h);
    };
    sipky(QStringLiteral("Posun:"), QStringLiteral("btnPosun"), m_posun, true);
    sipky(QStringLiteral("Velikost:"), QStringLiteral("btnVelikost"), m_velikost, false);
    auto* btnZavritUmisteni = tlacitko(umisteni, QStringLiteral("Zavřít panel"), QStringLiteral("btnZavritUmisteni"));
    fum->addWidget(btnZavritUmisteni);
    fum->addStretch(1);
    connect(btnZavritUmisteni, &QPushButton::clicked, this, [this] { zobrazitStranku(StrVlastnosti); });

    // " Barvy a okraj tlačítka ".
    auto* barvy = new QGroupBox(QStringLiteral(" Barvy a okraj tlačítka "), this);
    barvy->setObjectName(QStringLiteral("grpBarvy"));
    auto* fb = new QVBoxLayout(barvy);
    // Four colour buttons: released and pressed state, each with background and font. The name is
    // btnBarva followed by the state digit and the background digit, so btnBarva10 is the pressed
    // state's font button.
    for (const bool stisknute : {false, true}) {
        fb->addWidget(
            new QLabel(stisknute ? QStringLiteral("Stisknuté tlačítko") : QStringLiteral("Uvolněné tlačítko"), barvy));
        auto* h = new QHBoxLayout;
        for (const bool pozadi : {true, false}) {
            QPushButton* b = tlacitko(barvy, pozadi ? QStringLiteral("Pozadí") : QStringLiteral("Písmo"),
                                      QStringLiteral("btnBarva%1%2").arg(stisknute ? 1 : 0).arg(pozadi ? 1 : 0));
            connect(b, &QPushButton::clicked, this,
                    [this, pozadi, stisknute] { btnBarvaClick(pozadi, stisknute, true); });
            h->addWidget(b);
        }
        fb->addLayout(h);
    }
    // The checkable Test button previews the colours of the selected button in its released or
    // pressed state, following its own checked state.
    m_btnTest = tlacitko(barvy, QStringLiteral("Test"), QStringLiteral("btnTest"));
    m_btnTest->setCheckable(true);
    // Toggling Test chooses no colour (zvolit false); it only refreshes the preview.
    connect(m_btnTest, &QPushButton::toggled, this, [this] { btnBarvaClick(false, false, false); });
    auto* btnZavritBarvy = tlacitko(barvy, QStringLiteral("Zavřít panel"), QStringLiteral("btnZavritBarvy"));
    fb->addWidget(m_btnTest);
    fb->addWidget(btnZavritBarvy);
    fb->addStretch(1);
    connect(btnZavritBarvy, &QPushButton::clicked, this, [this] { zobrazitStranku(StrVlastnosti); });

    // Adds the edit, properties, placement and colour pages as indexes 1 to 4, matching the page
    // enum.
    for (QWidget* w : {static_cast<QWidget*>(uprava), static_cast<QWidget*>(vlastnosti),
                       static_cast<QWidget*>(umisteni), static_cast<QWidget*>(barvy)})
        m_pravyPanel->addWidget(w);
    return uprava;
}

// ---------------------------------------------------------------- views

void FrmNovyDoklad::zobrazitPohled(int pohled)
{
    // Switches the stacked views and the view buttons. The vehicle row and the right panel are
    // hidden in view 1. The edit icon shows only in quick choice outside edit mode, and the
    // end-edit icon shows while editing.
    m_pohled = pohled;
    m_btnVyberIsTp->setChecked(pohled == VyberIsTp);
    m_btnRychlyVyber->setChecked(pohled == RychlyVyber);
    m_btnVsechnyUkony->setChecked(pohled == VsechnyUkony);
    m_pohledy->setCurrentIndex(pohled - 1);
    m_pnlVozidlo->setVisible(pohled != VyberIsTp);
    m_pravyPanel->setVisible(pohled != VyberIsTp);
    m_btnEditButtons->setVisible(pohled == RychlyVyber && !m_upravaTlacitek);
    m_btnEndEditButtons->setVisible(m_upravaTlacitek);
    switch (pohled) {
    case VyberIsTp:
        ladeni(QStringLiteral("(Viditelnost): Výběr z IS-TP"));
        m_dbgKandidati->setFocus();
        break;
    case RychlyVyber:
        ladeni(QStringLiteral("(Viditelnost): Rychlá volba (tlačítka)"));
        // The quick-choice buttons are loaded once, when the view is first shown.
        if (!m_tlacitkaNactena) {
            ladeni(QStringLiteral("načtení rychlé volby"));
            nacistTlacitka();
        }
        break;
    case VsechnyUkony:
        ladeni(QStringLiteral("(Viditelnost): Seznam všech úkonů"));
        ladeni(QStringLiteral("načtení všech úkonů"));
        // All operations are reloaded on every switch to view 3; after an error the list is empty.
        try {
            m_context.reConn();
            m_ukony = m_podklady.vsechnyUkony(m_dodavatelId);
        } catch (const db::Error& e) {
            m_ukony.clear();
            zobrazitChybu(e.message());
        }
        // Resets the selection, so Přidat in this view finds no operation until a row is clicked.
        m_vybranyUkon = -1;
        m_modelUkonu->obnovit();
        prizpusobitSloupce(m_dbgUkony, m_context);
        break;
    default:
        break;
    }
}

void FrmNovyDoklad::showEvent(QShowEvent* event)
{
    // Once shown, the window comes to the front and the candidate columns are fitted to their
    // data.
    QDialog::showEvent(event);
    ladeni(QStringLiteral("(OnShow): nastavení okna do popředí"));
    raise();
    activateWindow();
    ladeni(QStringLiteral("(OnShow): zobrazení dat"));
    ladeni(QStringLiteral("(DBGrid): roztažení sloupců podle délky dat"));
    prizpusobitSloupce(m_dbgKandidati, m_context);
}

// ---------------------------------------------------------------- candidates

void FrmNovyDoklad::nacistKandidaty()
{
    // Replaces the candidate list with a fresh one from the database, so earlier ticks are gone.
    m_kandidati = m_podklady.nacistKandidaty();
    m_modelKandidatu->obnovit();
}

void FrmNovyDoklad::prepnoutVyber(int radek)
{
    // An index outside the list is ignored; for example Space with no current row gives -1.
    if (radek < 0 || radek >= static_cast<int>(m_kandidati.size()))
        return;
    m_kandidati[size_t(radek)].selected = !m_kandidati[size_t(radek)].selected;
    m_modelKandidatu->obnovit();
    m_dbgKandidati->selectRow(radek);
    const bool nejaky
        = std::any_of(m_kandidati.begin(), m_kandidati.end(), [](const KandidatProhlidky& k) { return k.selected; });
    m_btnPridatProhlidky->setText(nejaky ? QStringLiteral("Přidat") : QStringLiteral("Přeskočit"));
}

void FrmNovyDoklad::btnPridatProhlidkyClick()
{
    try {
        m_context.reConn();
        // After every addition the scan starts again from the first
        // candidate; it ends with a scan that adds nothing. A ticked
        // candidate without any description stays ticked.
        bool pridano = true;
        // The scan repeats until it adds nothing: each addition erases an element and breaks out,
        // because the indexes after it have shifted.
        while (pridano) {
            pridano = false;
            for (size_t i = 0; i < m_kandidati.size(); ++i) {
                // A candidate whose pricing fails (pridatKandidata returns false) stays in the
                // list, ticked.
                if (!m_kandidati[i].selected || !pridatKandidata(m_kandidati[i]))
                    continue;
                // With ticked candidates at 0 and 2, the one at 0 is added and erased; the next
                // scan finds the other one at index 1.
                m_kandidati.erase(m_kandidati.begin() + static_cast<std::ptrdiff_t>(i));
                m_modelKandidatu->obnovit();
                pridano = true;
                break;
            }
        }
    } catch (const db::Error& e) {
        zobrazitChybu(e.message());
    }
    m_modelKandidatu->obnovit();
    // The model is refreshed and the label reset to "Přeskočit", also after an error.
    m_btnPridatProhlidky->setText(QStringLiteral("Přeskočit"));
}

bool FrmNovyDoklad::pridatKandidata(KandidatProhlidky& kandidat)
{
    // Looks up the descriptions and the category for the candidate's inspection.
    const OceneniProhlidky o = m_podklady.oceneniProhlidky(kandidat);
    if (o.popisy.empty()) {
        ui::varovani(this, QStringLiteral("Nebyla nalezena cena pro danou prohlídku."));
        return false;
    }
    OceneniProhlidky::Popis popis = o.popisy.front();
    // With more than one description the operator picks one, and with exactly one it is taken
    // without asking.
    if (o.popisy.size() > 1) {
        FrmVyberUkonu vyber(
            FrmVyberUkonu::popisVozidla(kandidat.vehicleMark, kandidat.registrationNumber, kandidat.vin),
            kandidat.protocolNumber, o.popisy, this);
        vyber.exec();
        popis = vyber.vybrany();
    }
    // The chosen description's categories are loaded and then searched for the candidate's
    // category.
    nacistKategorie(popis.id);
    // When no price is found, the item is still added with zero amounts after a warning, and its
    // price can be corrected later.
    const std::optional<CKategorie> cena = slozeni::najitCenu(m_seznamKategorii, o.kategorie);
    if (!cena)
        ui::varovani(this, QStringLiteral("Pro kategorii vozidla nebyla nalezena cena. Upravte ručně."));

    // The item carries the candidate's vehicle and inspection fields and today's date.
    PolozkaDokladu p = polozkaProhlidky(kandidat);
    p.datum = QDate::currentDate();
    p.inspType = o.inspType;
    p.inspRange = o.inspRange;
    p.popisUkonuID = popis.id;
    p.popisUkonu = slozeni::textProhlidky(popis.popis, o.registrationNumber, o.vin);
    // Without a price the item has zero amounts, never those of the item before.
    ocenit(p, cena.value_or(CKategorie{}));
    // prepocitat refreshes the grid, the total and the buttons.
    m_polozky.push_back(p);
    prepocitat();
    return true;
}

// ---------------------------------------------------------------- price-list items

void FrmNovyDoklad::nacistKategorie(int popisUkonu)
{
    // Replaces the categories for one description of the current supplier.
    m_seznamKategorii = m_podklady.nacistKategorie(popisUkonu, m_dodavatelId);
}

void FrmNovyDoklad::pnlRychlaVolbaStisk(int index)
{
    // A negative index means the button was released, which clears the categories and the price
    // and disables Přidat.
    if (index < 0) {
        m_seznamKategorii.clear();
        m_edtCenaSDPH->setText(QStringLiteral("0,00"));
        m_btnPridat->setEnabled(false);
        return;
    }
    // With hotCisloProtokol, adding is allowed only while the document has no items yet; otherwise
    // a typed category is the only other condition.
    const bool poradi = !m_dodavatel.hotCisloProtokol || m_polozky.empty();
    m_btnPridat->setEnabled(!m_edtKategorie->text().isEmpty() && poradi);
    try {
        m_context.reConn();
        // The pressed button's Ukon is the description id whose categories are loaded.
        nacistKategorie(m_pnlRychlaVolba->rozlozeni().tlacitka[size_t(index)].Ukon);
    } catch (const db::Error& e) {
        m_seznamKategorii.clear();
        zobrazitChybu(e.message());
    }
    poVyberuPopisu();
}

void FrmNovyDoklad::vybratUkon(int radek)
{
    // Out-of-range rows are ignored.
    if (radek < 0 || radek >= static_cast<int>(m_ukony.size()))
        return;
    // The chosen row is kept, because btnPridatClick takes the description id from it.
    m_vybranyUkon = radek;
    m_dbgUkony->selectRow(radek);
    try {
        m_context.reConn();
        nacistKategorie(m_ukony[size_t(radek)].id);
    } catch (const db::Error& e) {
        m_seznamKategorii.clear();
        zobrazitChybu(e.message());
    }
    poVyberuPopisu();
}

void FrmNovyDoklad::poVyberuPopisu()
{
    // A description priced for every category alike needs no vehicle.
    if (m_seznamKategorii.size() == 1 && m_seznamKategorii.front().Kategorie == slozeni::kBezKategorie
        && m_rucniVyber.Kategorie.isEmpty())
        m_edtKategorie->setText(slozeni::kBezKategorie);
    // Re-prices for the category already in the field, because setting the same text would not
    // emit textChanged.
    if (!m_edtKategorie->text().isEmpty())
        edtKategorieChange();
}

void FrmNovyDoklad::edtKategorieChange()
{
    // Searches the loaded categories for the typed category. With no match, the price is reset so
    // it can be typed by hand.
    const std::optional<CKategorie> cena = slozeni::najitCenu(m_seznamKategorii, m_edtKategorie->text());
    if (cena) {
        m_rucniVyber.CenaUkonu = *cena;
        // The signal blocker keeps edtCenaSDPHChange from re-splitting the price: all three fields
        // come from the price list as they are.
        const QSignalBlocker blokovat(m_edtCenaSDPH);
        m_edtCenaBezDPH->setText(sDvemaMisty(cena->CenaBezDPH));
        m_edtDPH->setText(sDvemaMisty(cena->DPH));
        m_edtCenaSDPH->setText(sDvemaMisty(cena->CenaSDPH));
        nastavitTlacitka();
    } else {
        m_btnPridat->setEnabled(false);
        // Setting "0,00" is not blocked, so edtCenaSDPHChange also sets the other two fields to
        // zero.
        m_edtCenaSDPH->setText(QStringLiteral("0,00"));
        m_edtCenaSDPH->setFocus();
    }
}

void FrmNovyDoklad::edtCenaSDPHChange()
{
    // The VAT rate comes from the first loaded category, or 0 when none is loaded, and is also
    // stored in the manual selection.
    const int sazba = m_seznamKategorii.empty() ? 0 : m_seznamKategorii.front().Sazba;
    if (!m_seznamKategorii.empty()) {
        m_rucniVyber.CenaUkonu.Sazba = m_seznamKategorii.front().Sazba;
        m_rucniVyber.CenaUkonu.SazbaID = m_seznamKategorii.front().SazbaID;
    }
    // The typed price with VAT is split by that rate into the price without VAT and the VAT.
    const common::VatSplit rozpad = common::splitVat(zPole(m_edtCenaSDPH), sazba);
    m_edtCenaBezDPH->setText(sDvemaMisty(rozpad.withoutVat));
    m_edtDPH->setText(sDvemaMisty(rozpad.vat));
}

void FrmNovyDoklad::btnPridatClick()
{
    if (!m_btnPridat->isEnabled())
        return;
    // The description id comes from the pressed quick-choice button in view 2 or from the chosen
    // row in view 3. Without either, nothing is added.
    int popisUkonu = -1;
    if (m_pohled == RychlyVyber) {
        const int i = m_pnlRychlaVolba->stisknute();
        if (i >= 0)
            popisUkonu = m_pnlRychlaVolba->rozlozeni().tlacitka[size_t(i)].Ukon;
    } else if (m_vybranyUkon >= 0) {
        popisUkonu = m_ukony[size_t(m_vybranyUkon)].id;
    }
    // -1 remains when no button is pressed or no operation is chosen.
    if (popisUkonu < 0)
        return;
    std::pair<QString, int> popis;
    try {
        m_context.reConn();
        // Returns the description's text and its price-list category; a database error adds
        // nothing.
        popis = m_podklady.popisUkonu(popisUkonu);
    } catch (const db::Error& e) {
        zobrazitChybu(e.message());
        return;
    }
    DataDoklad& r = m_rucniVyber;
    // The amounts are read back from the fields, so a price typed by hand is what goes into the
    // item.
    r.CenaUkonu.CenaBezDPH = zPole(m_edtCenaBezDPH);
    r.CenaUkonu.DPH = zPole(m_edtDPH);
    r.CenaUkonu.CenaSDPH = zPole(m_edtCenaSDPH);
    r.Kategorie = m_edtKategorie->text().trimmed();

    // The vehicle fields come from the last nastavitVozidlo; an item added by hand is never a
    // candidate item.
    PolozkaDokladu p;
    p.registrationNumber = r.RZ;
    p.vehicleCategory = r.Kategorie;
    p.vehicleMark = r.Znacka;
    p.vehicleType = r.Typ;
    p.vin = r.VIN;
    p.zOrvix = false;
    p.vehicleID = r.VozidloID;
    p.datum = QDate::currentDate();
    p.popisUkonuID = popisUkonu;
    // The item's text is built from the description and the vehicle's registration number, VIN,
    // make and type.
    p.popisUkonu = slozeni::textCeniku(popis.first, r.RZ, r.VIN, r.Znacka, r.Typ);
    ocenit(p, r.CenaUkonu);
    p.kategorieCeniku = popis.second;
    p.protocolNumber = r.Protokol;
    m_polozky.push_back(p);

    // The log receives the new item's fields, each line without a timestamp.
    ladeni(QStringLiteral("Přidání položky k platbě"));
    ladeni(QStringLiteral("Registr.značka: ") + p.registrationNumber, false);
    ladeni(QStringLiteral("Kategorie     : ") + p.vehicleCategory, false);
    ladeni(QStringLiteral("Značka vozidla: ") + p.vehicleMark, false);
    ladeni(QStringLiteral("Typ vozidla   : ") + p.vehicleType, false);
    ladeni(QStringLiteral("VIN vozidla   : ") + p.vin, false);
    ladeni(QStringLiteral("Vozidlo ID    : ") + QString::number(p.vehicleID), false);
    ladeni(QStringLiteral("Popis úkonu ID: ") + QString::number(p.popisUkonuID), false);
    ladeni(QStringLiteral("Popis úkonu   : ") + p.popisUkonu, false);
    ladeni(QStringLiteral("Sazba DPH ID  : ") + QString::number(p.sazbaID), false);
    ladeni(QStringLiteral("Sazba DPH [%] : ") + QString::number(p.sazbaDPH), false);
    ladeni(QStringLiteral("Cena bez DPH  : ") + p.cenaBezDPH.toText(), false);
    ladeni(QStringLiteral("DPH           : ") + p.dph.toText(), false);
    ladeni(QStringLiteral("Cena s DPH    : ") + p.cenaSDPH.toText(), false);
    ladeni(QStringLiteral("Kateg. ceníku : ") + QString::number(p.kategorieCeniku), false);
    ladeni(QStringLiteral("Protokol číslo: ") + p.protocolNumber, false);

    prepocitat();
    // The focus returns to the price with its text selected, ready for the next item.
    m_edtCenaSDPH->setFocus();
    m_edtCenaSDPH->selectAll();
}

void FrmNovyDoklad::btnOdebratClick()
{
    // The current item, or the last one when no row is current.
    const int i = aktualniPolozka();
    if (i < 0)
        return;
    const PolozkaDokladu& p = m_polozky[size_t(i)];
    // A candidate item goes back among the candidates before the erase, because p refers into
    // m_polozky and is invalid after it.
    if (p.zOrvix) {
        // Back among the candidates, unticked.
        m_kandidati.push_back(kandidatZPolozky(p));
        m_modelKandidatu->obnovit();
    }
    m_polozky.erase(m_polozky.begin() + i);
    prepocitat();
}

int FrmNovyDoklad::aktualniPolozka() const
{
    // Only a row inside the list counts as current.
    const int i = m_dbgPolozky->currentIndex().row();
    if (i >= 0 && i < static_cast<int>(m_polozky.size()))
        return i;
    // With no valid current row the last item is taken, so 3 items give 2; an empty list gives -1.
    return m_polozky.empty() ? -1 : static_cast<int>(m_polozky.size()) - 1;
}

void FrmNovyDoklad::prepocitat()
{
    // After the refresh the last row is selected, so Odebrat acts on the newest item by default.
    m_modelPolozek->obnovit();
    if (!m_polozky.empty())
        m_dbgPolozky->selectRow(static_cast<int>(m_polozky.size()) - 1);
    // The total is recomputed from all items.
    m_celkovaCena = slozeni::celkovaCena(m_polozky);
    m_lblCelkem->setText(slozeni::textCelkem(m_celkovaCena));
    nastavitTlacitka();
}

void FrmNovyDoklad::nastavitTlacitka()
{
    // slozeni::stavTlacitek decides from the items and the protocol-number rule what may be
    // removed, paid or added.
    const StavTlacitek stav = slozeni::stavTlacitek(m_polozky, m_dodavatel.hotCisloProtokol);
    // While buttons are being edited or a card payment runs, removing and paying stay disabled
    // whatever the items allow.
    const bool volno = !m_upravaTlacitek && !m_platbaBezi;
    m_btnOdebrat->setEnabled(stav.odebrat && volno);
    m_btnUpravit->setEnabled(stav.odebrat && volno);
    for (QPushButton* b : {m_btnZaplatit, m_btnHotove, m_btnKartou})
        b->setEnabled(stav.zaplatit && volno);
    // Přidat follows only the item rule, not the editing or payment state.
    m_btnPridat->setEnabled(stav.pridat);
}

// ---------------------------------------------------------------- vehicle and customer

void FrmNovyDoklad::btnVozidloClick()
{
    // Opens the vehicle chooser, and only a confirmed choice changes the vehicle.
    ladeni(QStringLiteral("volání okna pro výběr vozidla"));
    FrmVyberVozidla vyber(m_context, this);
    vyber.exec();
    const bool vybrano = vyber.MResult() == FrmVyberVozidla::Vybrano;
    ladeni(QStringLiteral("vozidlo vybráno: ") + (vybrano ? QStringLiteral("ANO") : QStringLiteral("NE")));
    if (vybrano)
        nastavitVozidlo(vyber.VozidloID(), vyber.Protokol());
}

void FrmNovyDoklad::nastavitVozidlo(int vozidloId, const QString& protokol)
{
    // The id and the protocol are stored before the database read, so after an error they stay set
    // while the label and the other fields keep the previous vehicle.
    m_rucniVyber.VozidloID = vozidloId;
    m_rucniVyber.Protokol = protokol;
    ladeni(QStringLiteral("VozidloID: ") + QString::number(vozidloId), false);
    ladeni(QStringLiteral("Protokol : ") + protokol, false);
    // The vehicle data are read from the database, and the label and the manual selection are
    // filled from them.
    std::optional<VybraneVozidlo> v;
    try {
        m_context.reConn();
        v = m_podklady.vozidlo(vozidloId);
    } catch (const db::Error& e) {
        zobrazitChybu(e.message());
        return;
    }
    // A vehicle that is not found gives empty fields and an empty category.
    if (!v)
        v = VybraneVozidlo{};
    // The label shows rich text, so every value is HTML-escaped before it is put between the bold
    // tags.
    QString popis = (v->vehicleMark + QLatin1Char(' ') + v->vehicleType).toHtmlEscaped() + QStringLiteral(", (kat. <b>")
        + v->vehicleCategory.toHtmlEscaped() + QStringLiteral("</b>)");
    if (!v->registrationNumber.isEmpty())
        popis += QStringLiteral(", RZ: <b>") + v->registrationNumber.toHtmlEscaped() + QStringLiteral("</b>");
    if (!v->vin.isEmpty())
        popis += QStringLiteral(", VIN: <b>") + v->vin.toHtmlEscaped() + QStringLiteral("</b>");
    m_lblVozidlo->setText(popis);
    m_rucniVyber.Znacka = v->vehicleMark;
    m_rucniVyber.Typ = v->vehicleType;
    m_rucniVyber.Kategorie = v->vehicleCategory;
    m_rucniVyber.RZ = v->registrationNumber;
    m_rucniVyber.VIN = v->vin;
    // The same category text emits no textChanged, so the price lookup is called directly; a new
    // text triggers it through the signal.
    if (m_edtKategorie->text() == v->vehicleCategory)
        edtKategorieChange();
    else
        m_edtKategorie->setText(v->vehicleCategory);
}

void FrmNovyDoklad::btnVycistClick()
{
    ladeni(QStringLiteral("Požadavek na vyčtení vozidla"));
    // vyctiData false means the reading could not start, and the user is told.
    if (!m_vycteni.vyctiData()) {
        ui::varovani(this, QStringLiteral("EdgeView není spuštěn."));
        return;
    }
    // The waiting window deletes itself on close. m_cekaniVycteni is checked before each use,
    // because cancelling closes the window.
    auto* cekani = new ui::BusyWindow(this);
    cekani->setObjectName(QStringLiteral("frmCekaniVycteni"));
    // The window deletes itself when closed.
    cekani->setAttribute(Qt::WA_DeleteOnClose);
    cekani->setWindowModality(Qt::WindowModal);
    // Cancelling stops the timer and the reading.
    connect(cekani, &ui::BusyWindow::cancelled, this, [this] {
        m_tmrZrusitVycteni.stop();
        m_vycteni.zrusit();
    });
    m_cekaniVycteni = cekani;
    cekani->showNow();
    // The cancel text appears once kZrusitVycteniPoMs has passed.
    m_tmrZrusitVycteni.start();
}

void FrmNovyDoklad::poVycteni(bool ok)
{
    // The timer is stopped and the waiting window removed before the outcome is handled.
    m_tmrZrusitVycteni.stop();
    // deleteLater removes the waiting window once control returns to the event loop.
    if (m_cekaniVycteni)
        m_cekaniVycteni->deleteLater();
    if (ok) {
        nastavitVozidlo(m_vycteni.msgVozidloID(), m_vycteni.msgProtokol());
        return;
    }
    // An unsuccessful result is handled like a failed reading.
    vycteniSelhalo();
}

void FrmNovyDoklad::vycteniSelhalo()
{
    m_tmrZrusitVycteni.stop();
    if (m_cekaniVycteni)
        m_cekaniVycteni->deleteLater();
    ui::varovani(this, QStringLiteral("Vyčtení IS TP se nezdařilo."));
    // After a failed reading the vehicle chooser opens, so the vehicle can be picked by hand.
    btnVozidloClick();
}

void FrmNovyDoklad::btnZakaznikClick()
{
    FrmVyberZakaznika vyber(m_context, this);
    vyber.exec();
    // Only a confirmed choice changes the customer.
    if (vyber.MResult() != FrmVyberZakaznika::Vybrano)
        return;
    // The id is stored before the database read, so after an error it is kept while the label
    // shows the previous customer.
    m_rucniVyber.ZakaznikID = vyber.ZakaznikID();
    try {
        m_context.reConn();
        m_lblZakaznik->setText(m_podklady.popisZakaznika(vyber.ZakaznikID()));
    } catch (const db::Error& e) {
        zobrazitChybu(e.message());
    }
}

// ---------------------------------------------------------------- quick-choice buttons

void FrmNovyDoklad::nacistTlacitka()
{
    // The flag is set first, so a failed load is not repeated on every switch to the view.
    m_tlacitkaNactena = true;
    TlacitkaRychleVolby soubor(m_context.dataModul().nastaveni().Slozka.AppPath);
    // Loads the current user's layout from the application folder, using the menu colours from the
    // settings.
    const RozlozeniTlacitek r = soubor.nacist(m_context.uzivatel().ID, m_context.dataModul().nastaveni().Color.Menu);
    // A load error is only written to the log, and the panel gets whatever layout nacist returned.
    if (!soubor.chyba().isEmpty())
        m_context.dataModul().ladeni(soubor.cesta() + QStringLiteral(": ") + soubor.chyba());
    m_pnlRychlaVolba->nastavitRozlozeni(r);
}

void FrmNovyDoklad::ulozitTlacitka()
{
    const RozlozeniTlacitek& r = m_pnlRychlaVolba->rozlozeni();
    ui::BusyWindow cekani(this, QStringLiteral("Uložení tlačítek rychlé volby..."));
    // The progress maximum is the button count plus one; the bar starts at 1 and jumps to full
    // after the save.
    cekani.setProgressMaximum(static_cast<int>(r.tlacitka.size()) + 1);
    cekani.setProgress(1);
    cekani.showNow();
    TlacitkaRychleVolby soubor(m_context.dataModul().nastaveni().Slozka.AppPath);
    const bool ok = soubor.ulozit(m_context.uzivatel().ID, r);
    cekani.setProgress(cekani.progressMaximum());
    cekani.close();
    // A failed save is shown, and the layout stays in the panel.
    if (!ok)
        ui::varovani(this, soubor.chyba(), ui::Ikona::Stop);
}

void FrmNovyDoklad::btnEditButtonsClick()
{
    // Editing starts only after a confirmation; while editing is on, a further click does nothing.
    if (m_upravaTlacitek
        || ui::otazka(this, QStringLiteral("Upravit rozložení ovládacích tlačítek ?"), QStringLiteral("Ano"),
                      QStringLiteral("Ne"))
            != 1)
        return;
    m_upravaTlacitek = true;
    m_zakazane.clear();
    // The enabled state of these 14 widgets is remembered and they are disabled;
    // btnEndEditButtonsClick restores each state as it was.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_btnZakaznik, m_btnVozidlo, m_btnVycist, m_dbgPolozky, m_btnZavrit,
                                         m_btnOdebrat, m_btnUpravit, m_btnZaplatit, m_btnHotove, m_btnKartou,
                                         m_lblCelkem, m_btnVyberIsTp, m_btnRychlyVyber, m_btnVsechnyUkony}) {
        m_zakazane.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    // Clearing the categories drops the prices of the button pressed before editing.
    m_seznamKategorii.clear();
    // Puts the panel into edit mode.
    m_pnlRychlaVolba->nastavitUpravu(true);
    m_btnEditButtons->hide();
    m_btnEndEditButtons->show();
    zobrazitStranku(StrUprava);
    nastavitStavUpravy();
}

void FrmNovyDoklad::btnEndEditButtonsClick()
{
    if (!m_upravaTlacitek
        || ui::otazka(this, QStringLiteral("Ukončit úpravu ovládacích tlačítek ?"), QStringLiteral("Ano"),
                      QStringLiteral("Ne"))
            != 1)
        return;
    // The flag is cleared before the states are restored, so the buttons refreshed after this see
    // editing as over.
    m_upravaTlacitek = false;
    // Each widget gets back the state it had before editing, not simply enabled.
    for (const auto& [w, stav] : m_zakazane)
        w->setEnabled(stav);
    m_zakazane.clear();
    m_pnlRychlaVolba->nastavitUpravu(false);
    m_btnEndEditButtons->hide();
    m_btnEditButtons->show();
    zobrazitStranku(StrCena);
    // The layout is written to the file only when editing ends.
    ulozitTlacitka();
}

void FrmNovyDoklad::zobrazitStranku(int stranka)
{
    // Without a selected button only the grid editing is offered.
    if (stranka != StrCena && m_pnlRychlaVolba->stisknute() < 0)
        stranka = StrUprava;
    // The stacked panel switches to the requested page.
    m_pravyPanel->setCurrentIndex(stranka);
}

void FrmNovyDoklad::nastavitStavUpravy()
{
    const PanelRychleVolby& p = *m_pnlRychlaVolba;
    // The current selection decides which edit controls apply. With a button selected only
    // removing it, its properties and the arrows apply; without one, only changes to the grid
    // shape.
    const bool vybrano = p.stisknute() >= 0;
    m_lblRadky->setText(QStringLiteral("Řádky: ") + QString::number(p.rozlozeni().radku));
    m_lblSloupce->setText(QStringLiteral("Sloupce: ") + QString::number(p.rozlozeni().sloupcu));
    // Rows and columns can be added only while no button is selected.
    m_btnPridatRadek->setEnabled(!vybrano);
    m_btnPridatSloupec->setEnabled(!vybrano);
    m_btnOdebratRadek->setEnabled(!vybrano && p.lzeOdebratRadek());
    m_btnOdebratSloupec->setEnabled(!vybrano && p.lzeOdebratSloupec());
    m_btnPridatTlacitko->setEnabled(!vybrano && p.lzePridatTlacitko());
    m_btnOdebratTlacitko->setEnabled(vybrano);
    m_btnVlastnosti->setEnabled(vybrano);
    // Same direction order as the arrow buttons made in sestavitUpravuTlacitek: up, left, right,
    // down.
    const int smery[][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (size_t i = 0; i < 4; ++i) {
        m_posun[i]->setEnabled(p.lzePosunout(smery[i][0], smery[i][1]));
        m_velikost[i]->setEnabled(p.lzeZmenit(smery[i][0], smery[i][1]));
    }
}

void FrmNovyDoklad::btnPopisClick()
{
    // Needs a selected button, whose current text opens the dialog.
    const int i = m_pnlRychlaVolba->stisknute();
    if (i < 0)
        return;
    FrmZadaniTextu zadani(QStringLiteral("Popis tlačítka"), QStringLiteral("Zadejte popis tlačítka"),
                          m_pnlRychlaVolba->rozlozeni().tlacitka[size_t(i)].Popis, this);
    zadani.exec();
    // MResult 1 means the text was confirmed.
    if (zadani.MResult() == 1)
        m_pnlRychlaVolba->nastavitPopis(zadani.Text());
}

void FrmNovyDoklad::btnUkonClick()
{
    if (m_pnlRychlaVolba->stisknute() < 0)
        return;
    // Loads every operation description, so the selected button can be given one of them.
    std::vector<CPopis> popisy;
    try {
        m_context.reConn();
        popisy = m_podklady.popisyUkonu();
    } catch (const db::Error& e) {
        zobrazitChybu(e.message());
        return;
    }
    FrmZadaniTextu zadani(QStringLiteral("Výběr úkonu / služby"), QStringLiteral("Vyberte úkon tlačítka"),
                          std::move(popisy), this);
    zadani.exec();
    // A confirmed choice sets the button's description id, category and text.
    if (zadani.MResult() == 1)
        m_pnlRychlaVolba->nastavitUkon(zadani.ID(), zadani.Kategorie(), zadani.Text());
}

void FrmNovyDoklad::btnBarvaClick(bool pozadi, bool stisknute, bool zvolit)
{
    // Needs a selected button, whose colours are copied, changed and written back through
    // nastavitBarvy.
    const int i = m_pnlRychlaVolba->stisknute();
    if (i < 0)
        return;
    // Works on a copy of the button's colours.
    settings::BarvyMenu barvy = m_pnlRychlaVolba->rozlozeni().tlacitka[size_t(i)].Barva;
    if (zvolit) {
        settings::BarvyStavu& stav = pozadi ? barvy.Background : barvy.Font;
        std::uint32_t& hodnota = stisknute ? stav.Selected : stav.Normal;
        // A cancelled colour dialog returns an invalid colour, and then nothing changes and the
        // preview is not refreshed.
        const QColor zvolena = QColorDialog::getColor(ui::barvaNastaveni(hodnota), this);
        if (!zvolena.isValid())
            return;
        // The setting keeps red in the low byte, green in the next and blue above; red 0x12, green
        // 0x34 and blue 0x56 give 0x563412.
        hodnota = std::uint32_t(zvolena.red()) | (std::uint32_t(zvolena.green()) << 8)
            | (std::uint32_t(zvolena.blue()) << 16);
        m_pnlRychlaVolba->nastavitBarvy(barvy);
    }
    // The test button previews the colours of the state it is in.
    const bool dole = m_btnTest->isChecked();
    const std::uint32_t p = dole ? barvy.Background.Selected : barvy.Background.Normal;
    const std::uint32_t f = dole ? barvy.Font.Selected : barvy.Font.Normal;
    m_btnTest->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; }")
                                 .arg(ui::barvaNastaveni(p).name(), ui::barvaNastaveni(f).name()));
}

// ---------------------------------------------------------------- payment

bool FrmNovyDoklad::prazdnySeznam()
{
    // Any item in the list lets the payment go on; an empty list warns and stops it.
    if (!m_polozky.empty())
        return false;
    ui::varovani(this, kZadnaPolozka);
    return true;
}

void FrmNovyDoklad::getDokladID()
{
    // Fills m_dokladId before saving. The card payment also sends it to the terminal.
    m_context.reConn();
    // The id is obtained for the current supplier.
    UlozeniDokladu(m_context.firebird().connection(), &m_context.dataModul()).getDokladID(m_dokladId, m_dodavatelId);
}

void FrmNovyDoklad::btnHotoveClick()
{
    // A disabled button or an empty list stops the payment.
    if (!m_btnHotove->isEnabled() || prazdnySeznam())
        return;
    ladeni(QStringLiteral("uNovyDoklad - tisk účtenky"));
    try {
        getDokladID();
    } catch (const db::Error& e) {
        zobrazitChybu(e.message());
        return;
    }
    ladeni(QStringLiteral("uNovyDoklad - platba v hotovosti"));
    // A cash payment has no customer (0) and no terminal.
    ulozit(UlozeniDokladu::Platba::Hotove, 0, false);
}

void FrmNovyDoklad::btnKartouClick()
{
    if (!m_btnKartou->isEnabled() || prazdnySeznam())
        return;
    // The terminal is asked to charge the total's ProKartu value, cast to a 32-bit integer, under
    // this document's id.
    payments::TerminalRunner::Zahajeni zahajeni;
    try {
        getDokladID();
        // A database error on getting the id or starting the purchase stops the payment.
        zahajeni = m_runner.zahajitNakup(static_cast<std::int32_t>(m_celkovaCena.ProKartu), m_dokladId, m_dodavatelId);
    } catch (const db::Error& e) {
        zobrazitChybu(e.message());
        return;
    }
    switch (zahajeni) {
    // Without a terminal the document is saved at once as a card payment not settled by the
    // terminal.
    case payments::TerminalRunner::Zahajeni::BezTerminalu:
        m_pouzitTerminal = false;
        ulozit(UlozeniDokladu::Platba::Kartou, 0, false);
        break;
    case payments::TerminalRunner::Zahajeni::Zahajeno:
        // Until the terminal has settled, no other payment may start: the
        // card could be charged while the document is saved as cash.
        m_pouzitTerminal = true;
        m_platbaBezi = true;
        nastavitTlacitka();
        m_btnZavrit->setEnabled(false);
        m_tmrPlatba.start();
        break;
    // When the terminal is busy, nothing starts and the items stay.
    case payments::TerminalRunner::Zahajeni::Obsazeno:
        break;
    }
}

void FrmNovyDoklad::tmrPlatbaTimer()
{
    // A pending result keeps the timer running; any other result ends the wait.
    const std::int32_t vysledek = m_runner.payTerminal().TrxResult;
    if (vysledek == payments::PayTerminal::kPending)
        return;
    // The buttons are unlocked before saving, so a declined payment leaves the window ready for
    // another try.
    m_tmrPlatba.stop();
    m_platbaBezi = false;
    m_btnZavrit->setEnabled(true);
    nastavitTlacitka();
    // Only an approved transaction saves the document; any other result leaves the items unsaved.
    if (vysledek == payments::PayTerminal::kApproved)
        ulozit(UlozeniDokladu::Platba::Kartou, 0, m_pouzitTerminal);
}

void FrmNovyDoklad::btnZaplatitClick()
{
    // A disabled button or an empty list stops the payment.
    if (!m_btnZaplatit->isEnabled() || prazdnySeznam())
        return;
    FrmZmenaPlatby dokonceni(m_context, this);
    dokonceni.exec();
    // kZpet means the dialog was left without choosing a payment.
    if (dokonceni.DruhPlatby() == FrmZmenaPlatby::kZpet)
        return;
    try {
        getDokladID();
    } catch (const db::Error& e) {
        zobrazitChybu(e.message());
        return;
    }
    // A card chosen here is paid without the terminal: the terminal gets
    // the document's total and id only through "Kartou".
    ulozit(static_cast<UlozeniDokladu::Platba>(dokonceni.DruhPlatby()), dokonceni.ZakaznikID(), false);
}

void FrmNovyDoklad::ulozit(UlozeniDokladu::Platba platba, int zakaznik, bool uhrazenoTerminalem)
{
    // Gathers everything the saving needs; the items are copied into it.
    UlozeniDokladu::Zadani zadani;
    zadani.dodavatel = m_dodavatelId;
    zadani.operatorId = m_context.uzivatel().ID;
    zadani.platba = platba;
    zadani.customer = zakaznik;
    zadani.poznamka = m_edtPoznamka->text().trimmed();
    zadani.uhrazenoTerminalem = uhrazenoTerminalem;
    zadani.cisloProtokol = m_dodavatel.hotCisloProtokol;
    // The save receives its own copy of the items.
    zadani.polozky = m_polozky;
    try {
        m_context.reConn();
        ui::BusyWindow cekani(this, QStringLiteral("Zápis dokladu"));
        cekani.showNow();
        // A database error keeps the window open with its items, and nothing counts as saved.
        m_doklad = UlozeniDokladu(m_context.firebird().connection(), &m_context.dataModul()).uloz(m_dokladId, zadani);
        cekani.close();
    } catch (const db::Error& e) {
        zobrazitChybu(e.message());
        return;
    }
    // The document is stored; a print that fails or is cancelled does not undo it.
    bool tisk = platba != UlozeniDokladu::Platba::Faktura;
    // An invoice payment prints its document only when the supplier's tiskPodkladFa is set; if
    // reading it fails, nothing is printed.
    if (!tisk) {
        try {
            tisk = m_podklady.dodavatel(m_dodavatelId).tiskPodkladFa;
        } catch (const db::Error& e) {
            zobrazitChybu(e.message());
        }
    }
    // Prints the saved document by its id.
    if (tisk)
        m_context.tiskDokladu(m_dokladId);
    ladeni(QStringLiteral("(FrmClose):Ukončení okna dokladu"));
    ladeni(QStringLiteral("================================"));
    // Marked as saved, so done asks no question.
    m_dokladUlozen = true;
    m_mResult = Ulozeno;
    // Calls the base done directly, skipping this class's checks and questions.
    QDialog::done(Accepted);
}

// ---------------------------------------------------------------- closing, keys, logs

void FrmNovyDoklad::done(int r)
{
    // A forced close of the program asks nothing; nothing was saved.
    if (m_context.exitConfirmed() || m_context.closingAll()) {
        // A running reading is cancelled before the forced close.
        if (m_vycteni.bezi())
            m_vycteni.zrusit();
        QDialog::done(r);
        return;
    }
    // The window cannot close while buttons are being edited.
    if (m_upravaTlacitek) {
        ui::varovani(this, QStringLiteral("Nejprve ukončete editaci tlačítek."));
        return;
    }
    // During a card payment a close request is silently ignored.
    if (m_platbaBezi)
        return;
    // Unsaved items need a confirmation, while an empty list closes at once.
    if (!m_dokladUlozen && !m_polozky.empty()
        && ui::otazka(this, QStringLiteral("Ukončit tvorbu dokladu bez uložení ?"), QStringLiteral("Ukončit"),
                      QStringLiteral("Pokračovat"))
            != 1)
        return;
    // The result tells whether a document was saved.
    m_mResult = m_dokladUlozen ? Ulozeno : Zavreno;
    QDialog::done(r);
}

bool FrmNovyDoklad::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse release on the total pays when "Zaplatit" is enabled, and the event is consumed
    // either way.
    if (event->type() == QEvent::MouseButtonRelease && watched == m_lblCelkem) {
        if (m_btnZaplatit->isEnabled())
            btnZaplatitClick();
        // The event is always consumed.
        return true;
    }
    // Other events, and keys of other widgets, get the dialog's default handling.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* klavesa = static_cast<QKeyEvent*>(event);
    const bool enter = klavesa->key() == Qt::Key_Return || klavesa->key() == Qt::Key_Enter;
    // On the candidate grid, Space toggles the current row, Ctrl+Enter pays and Enter adds the
    // ticked candidates.
    if (watched == m_dbgKandidati) {
        if (klavesa->key() == Qt::Key_Space) {
            prepnoutVyber(m_dbgKandidati->currentIndex().row());
            return true;
        }
        // Ctrl+Enter is checked before plain Enter, because both match the enter test.
        if (enter && klavesa->modifiers().testFlag(Qt::ControlModifier)) {
            btnZaplatitClick();
            return true;
        }
        if (enter) {
            btnPridatProhlidkyClick();
            return true;
        }
    }
    if (watched == m_dbgPolozky && enter) {
        // Enter alone is "Upravit", which does nothing.
        if (klavesa->modifiers().testFlag(Qt::ControlModifier))
            btnZaplatitClick();
        return true;
    }
    // Enter in the price with VAT adds the item, subject to Přidat's enabled check.
    if (watched == m_edtCenaSDPH && enter) {
        btnPridatClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Writes to the log through m_podklady, with or without a timestamp.
void FrmNovyDoklad::ladeni(const QString& text, bool casoveRazitko) const
{
    m_podklady.ladeni(text, casoveRazitko);
}

// Database errors of this window are shown with a stop icon.
void FrmNovyDoklad::zobrazitChybu(const QString& text)
{
    ui::varovani(this, text, ui::Ikona::Stop);
}

} // namespace documents
