/*
 * A Qt settings page for editing one supplier record and the card-terminal settings that belong to
 * it. The constructor builds nested tab pages through the vytvorit* builders, and naplnitSeznam
 * fills the supplier combo from the service and calls nacist. nacist copies the loaded
 * UctenkyDodavatel and UctenkyTerminal into the widgets and keeps both rows as m_nacteny and
 * m_terminal, which later serve as the base for saving. Button handlers for ARES lookup, logo,
 * colour and ping change widgets or the pending logo state, and the povolit* methods keep enabled
 * states in step with the checkboxes. zkontrolovat validates IČO and the three number series;
 * ulozit turns the widgets back into rows through dodavatelZeStranky and terminalZeStranky and
 * hands them to the service.
 */
#include "setup/StrankaProvozovatel.h"

#include "setup/DostupnostTerminalu.h"

#include "common/BoolText.h"
#include "common/Validators.h"
#include "db/Error.h"
#include "db/Firebird.h"
#include "documents/CiselnaRada.h"
#include "documents/SubjektAres.h"
#include "documents/VycteniDatARES.h"
#include "payments/KestrelTerminal.h"
#include "payments/TerminalMapping.h"
#include "settings/DataModul.h"
#include "ui/AppContext.h"
#include "ui/StorableText.h"
#include "ui/UpperCaseValidator.h"
#include "ui/Zpravy.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace setup {

namespace {

using db::schema::UctenkyDodavatel;
using db::schema::UctenkyTerminal;
using Logo = NastaveniDodavatele::LogoFaktury;

// Largest accepted logo file, 4 * 1024 * 1024 = 4,194,304 bytes. nacistLogo rejects a bigger file
// by its size before it reads any byte.
constexpr qint64 kMaxVelikostLoga = 4 * 1024 * 1024;
// Names of the three number series, indexed the same way as m_edtPrefix, m_edtCislo, m_edtSufix
// and m_lblNahled: 0 cash receipts, 1 invoicing base, 2 invoice variable symbol. zkontrolovat uses
// them in its messages, so the order must match those arrays.
const char* const kNazvyRad[3]
    = {"Pořadové číslo účtenek", "Pořadové číslo podkladu pro fakturaci", "Variabilní symbol faktury"};
// Baud rates offered for the serial line. zobrazitTerminal selects one by its text, and
// terminalZeStranky turns the selected text back into an int.
const QStringList kRychlosti
    = {"150", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};

// Creates a named line edit with a length limit and appends it as a labelled row, so builders can
// create a field and lay it out in one call. The layout gives the edit a parent once its form sits
// on a widget.
QLineEdit* pole(QFormLayout* form, const QString& popisek, int delka, const QString& jmeno)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(jmeno);
    edit->setMaxLength(delka);
    form->addRow(popisek, edit);
    return edit;
}

// Builds a validator that accepts from zero up to pocet decimal digits. For pocet 5 it accepts "",
// "123" and "12345" but not "123456" or "12a". The parent object owns the validator.
QValidator* cislice(int pocet, QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(pocet)), parent);
}

// Creates a checkbox with an object name. Some callers pass an empty name for boxes that need
// none.
QCheckBox* zaskrtavatko(const QString& text, const QString& jmeno)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(jmeno);
    return box;
}

// Parses trimmed text as an int and falls back to vychozi when that fails. " 2051 " gives 2051,
// while "" or "abc" gives vychozi. Used for optional numeric fields when saving and pinging.
int celeCislo(const QString& text, int vychozi)
{
    bool ok = false;
    const int cislo = text.trimmed().toInt(&ok);
    return ok ? cislo : vychozi;
}

// Selects the combo item whose text is the number. If there is none, it selects the fallback text.
// For example, comSpeed 14400 is not in kRychlosti, so "9600" is chosen. If the fallback is also
// missing, findText gives -1 and the selection is cleared.
void vybratCislo(QComboBox* seznam, int cislo, const QString& vychozi)
{
    const int index = seznam->findText(QString::number(cislo));
    seznam->setCurrentIndex(index >= 0 ? index : seznam->findText(vychozi));
}

} // namespace

// The supplier combo, the tab tree and the ARES client are wired here. Nothing is loaded until
// naplnitSeznam is called.
StrankaProvozovatel::StrankaProvozovatel(ui::AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_sluzba(context.firebird())
    , m_ares(new documents::VycteniDatARES(context.dataModul().nastaveni().AresUrl, this))
{
    setObjectName(QStringLiteral("tsProvozovatel"));
    auto* layout = new QVBoxLayout(this);
    auto* vyber = new QHBoxLayout;
    vyber->addWidget(new QLabel(QStringLiteral("Popis:")));
    m_cbDodavatel = new QComboBox;
    m_cbDodavatel->setObjectName(QStringLiteral("cbDodavatel"));
    m_cbDodavatel->setMinimumWidth(300);
    vyber->addWidget(m_cbDodavatel, 1);
    layout->addLayout(vyber);

    // Tab order matters: index 0 is identification and index 1 is accounting documents.
    // ukazatNazev and zkontrolovat switch to these indices.
    m_zalozky = new QTabWidget;
    m_zalozky->setObjectName(QStringLiteral("pcProvozovatel"));
    // vytvoritHotovost must run before vytvoritFakturu, because vytvoritFakturu names and
    // configures all three series, including index 0 created by vytvoritHotovost.
    m_zalozky->addTab(vytvoritIdentifikaci(), QStringLiteral("Identifikace"));
    auto* doklady = new QTabWidget;
    doklady->setObjectName(QStringLiteral("pcUcetniDoklady"));
    doklady->addTab(vytvoritHotovost(), QStringLiteral("Platba v hotovosti / kartou"));
    doklady->addTab(vytvoritFakturu(), QStringLiteral("Platba na fakturu"));
    m_zalozky->addTab(doklady, QStringLiteral("Účetní doklady"));
    m_zalozky->addTab(vytvoritUcet(), QStringLiteral("Bankovní účet"));
    m_zalozky->addTab(vytvoritOstatni(), QStringLiteral("Ostatní"));
    layout->addWidget(m_zalozky, 1);

    // activated fires only on the user's choice, not on setCurrentIndex, so naplnitSeznam has to
    // call nacist itself. A db::Error during reload is shown as a stop warning; other exceptions
    // are not caught here.
    connect(m_cbDodavatel, &QComboBox::activated, this, [this] {
        try {
            nacist();
        } catch (const db::Error& e) {
            ui::varovani(this, e.message(), ui::Ikona::Stop);
        }
    });
    // The ARES lookup is asynchronous: vyhledat starts it, and the result arrives later through
    // one of these two signals.
    connect(m_ares, &documents::VycteniDatARES::nalezeno, this, &StrankaProvozovatel::aresNalezeno);
    connect(m_ares, &documents::VycteniDatARES::selhalo, this, &StrankaProvozovatel::aresSelhalo);
    ui::guardStorableText(this);
}

QWidget* StrankaProvozovatel::vytvoritIdentifikaci()
{
    auto* stranka = new QWidget;
    stranka->setObjectName(QStringLiteral("tsIdentifikace"));
    auto* form = new QFormLayout(stranka);
    // Identification tab. The IČO field sits next to the ARES button, and the DIČ edit is enabled
    // by its checkbox.
    m_edtNazev = pole(form, QStringLiteral("Název:"), 100, QStringLiteral("edtNazev"));
    auto* ico = new QHBoxLayout;
    m_edtIco = new QLineEdit;
    m_edtIco->setObjectName(QStringLiteral("edtICO"));
    m_edtIco->setMaxLength(8);
    // IČO is limited to 8 digits. zkontrolovat checks the value itself before saving.
    m_edtIco->setValidator(cislice(8, this));
    auto* btnAres = new QPushButton(QStringLiteral("ARES"));
    btnAres->setObjectName(QStringLiteral("btnAres"));
    ico->addWidget(m_edtIco);
    ico->addWidget(btnAres);
    form->addRow(QStringLiteral("IČO:"), ico);
    m_chbDic = zaskrtavatko(QStringLiteral("DIČ:"), QStringLiteral("chbDIC"));
    m_edtDic = new QLineEdit;
    m_edtDic->setObjectName(QStringLiteral("edtDIC"));
    m_edtDic->setMaxLength(12);
    m_edtDic->setValidator(new ui::UpperCaseValidator(m_edtDic));
    form->addRow(m_chbDic, m_edtDic);
    m_edtAdresa = pole(form, QStringLiteral("Adresa:"), 100, QStringLiteral("edtAdresa"));
    m_edtPsc = pole(form, QStringLiteral("PSČ:"), 5, QStringLiteral("edtPSC"));
    m_edtPsc->setValidator(cislice(5, this));
    m_edtObec = pole(form, QStringLiteral("Obec:"), 60, QStringLiteral("edtObec"));
    m_edtTelefon = pole(form, QStringLiteral("Telefon:"), 13, QStringLiteral("edtTelefon"));
    m_edtEmail = pole(form, QStringLiteral("E-mail:"), 50, QStringLiteral("edtEmail"));
    m_edtPopis = pole(form, QStringLiteral("Popis:"), 80, QStringLiteral("edtPopis"));

    connect(btnAres, &QPushButton::clicked, this, &StrankaProvozovatel::btnAresClick);
    // Copies the name into the description only while the description is empty, so a description
    // the user typed is kept.
    connect(m_edtNazev, &QLineEdit::editingFinished, this, [this] {
        if (m_edtPopis->text().isEmpty())
            m_edtPopis->setText(m_edtNazev->text());
    });
    // textEdited fires only on user edits, not on setText, so rewriting the text here does not
    // call this handler again.
    connect(m_edtTelefon, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_edtTelefon->setText(t.toLower()); });
    connect(m_edtEmail, &QLineEdit::textEdited, this, [this](const QString& t) { m_edtEmail->setText(t.toLower()); });
    // clicked fires only on a user click, not on setChecked in nacist, so loading never overwrites
    // a stored DIČ. Checking the box proposes "CZ" plus the IČO (IČO 12345678 gives CZ12345678),
    // and unchecking it clears the DIČ. povolitHotovost then updates the non-payer text fields,
    // which depend on this box.
    connect(m_chbDic, &QCheckBox::clicked, this, [this](bool zapnuto) {
        m_edtDic->setText(zapnuto ? QStringLiteral("CZ") + m_edtIco->text() : QString());
        povolitHotovost();
    });
    // toggled fires for programmatic changes too, so the DIČ edit's enabled state also follows
    // loading.
    connect(m_chbDic, &QCheckBox::toggled, m_edtDic, &QWidget::setEnabled);
    return stranka;
}

// Cash/card payment page holding series 0, rounding, printing and the card terminal subtabs.
QWidget* StrankaProvozovatel::vytvoritHotovost()
{
    auto* zalozky = new QTabWidget;
    zalozky->setObjectName(QStringLiteral("pcHotovost"));

    auto* oznaceni = new QWidget;
    auto* form = new QFormLayout(oznaceni);
    m_chbHotPovoleno = zaskrtavatko(QStringLiteral("Platební metoda povolena"), QStringLiteral("chbHotPovoleno"));
    form->addRow(m_chbHotPovoleno);
    // Container that povolitHotovost enables or disables as a whole. The protocol checkbox is
    // added outside it and is not switched with it.
    m_hotovostOvladace = new QWidget;
    auto* hot = new QFormLayout(m_hotovostOvladace);
    hot->setContentsMargins(0, 0, 0, 0);
    auto* rada = new QHBoxLayout;
    m_edtPrefix[0] = new QLineEdit;
    m_edtCislo[0] = new QLineEdit;
    m_edtSufix[0] = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(m_edtPrefix[0]), static_cast<QWidget*>(m_edtCislo[0]),
                       static_cast<QWidget*>(m_edtSufix[0])})
        rada->addWidget(w);
    hot->addRow(QStringLiteral("Prefix / Pořadové číslo / Sufix:"), rada);
    m_lblNahled[0] = new QLabel;
    hot->addRow(QStringLiteral("Aktuální číslo dokladu:"), m_lblNahled[0]);
    m_edtNeplatce[0] = pole(hot, QStringLiteral("Text pro neplátce DPH:"), 30, QStringLiteral("edtNeplatceDPHHot"));
    m_chbCisloProtokol = zaskrtavatko(QStringLiteral("Pro prohlídky TK/ME použít číslo protokolu IS TP"),
                                      QStringLiteral("chbCisloProtokol"));
    form->addRow(m_hotovostOvladace);
    form->addRow(m_chbCisloProtokol);
    zalozky->addTab(oznaceni, QStringLiteral("Označení dokladu"));

    auto* zaokrouhleni = new QWidget;
    auto* z = new QVBoxLayout(zaokrouhleni);
    // The two rounding radios share a parent widget and so are mutually exclusive without a button
    // group. nacist sets both explicitly.
    m_rbCeleKoruny = new QRadioButton(QStringLiteral("Na celé koruny (331,- Kč + 69,- Kč = 400,- Kč)"));
    m_rbDveDesetinna = new QRadioButton(QStringLiteral("Na 2 desetinná místa (330,58 Kč + 69,42 Kč = 400,- Kč)"));
    m_rbDveDesetinna->setObjectName(QStringLiteral("rbDveDesetinna"));
    z->addWidget(m_rbCeleKoruny);
    z->addWidget(m_rbDveDesetinna);
    z->addStretch(1);
    zalozky->addTab(zaokrouhleni, QStringLiteral("Zaokrouhlení ceny"));

    auto* tisk = new QWidget;
    auto* t = new QFormLayout(tisk);
    m_spnKopie = new QSpinBox;
    // Copy count is limited to 1..99, so the stored value is clamped into that range when shown.
    m_spnKopie->setRange(1, 99);
    t->addRow(QStringLiteral("Počet kopií:"), m_spnKopie);
    m_chbJmenoOperatora = zaskrtavatko(QStringLiteral("Tisknout jméno vystavitele (operátora)"), {});
    m_chbTisk2Doklady = zaskrtavatko(QStringLiteral("Tisknout 2 účtenky na list A4"), {});
    t->addRow(m_chbJmenoOperatora);
    t->addRow(m_chbTisk2Doklady);
    zalozky->addTab(tisk, QStringLiteral("Tisk účtenek"));
    // The terminal tab lives under cash payment, and povolitHotovost disables m_chbTerminal when
    // cash payment is off.
    zalozky->addTab(vytvoritTerminal(), QStringLiteral("Platební terminál"));

    connect(m_chbHotPovoleno, &QCheckBox::toggled, this, [this] { povolitHotovost(); });
    return zalozky;
}

// Invoice payment page holding series 2 (invoice number) and series 1 (invoicing base), printing,
// and the payment-checking tabs.
QWidget* StrankaProvozovatel::vytvoritFakturu()
{
    auto* zalozky = new QTabWidget;
    zalozky->setObjectName(QStringLiteral("pcFaktura"));
    m_fakturaOvladace = new QWidget;

    auto* cislo = new QWidget;
    auto* form = new QFormLayout(cislo);
    m_chbFakPovoleno = zaskrtavatko(QStringLiteral("Platební metoda povolena"), QStringLiteral("chbFakPovoleno"));
    form->addRow(m_chbFakPovoleno);
    // Creates the prefix/number/suffix edits and a preview label, places them as two rows, and
    // returns them through the out-pointers into the member arrays.
    const auto radaFaktur = [](QFormLayout* f, int r, const QString& popisek, const QString& nahled, QLineEdit** prefix,
                               QLineEdit** cislo_, QLineEdit** sufix, QLabel** lbl) {
        auto* h = new QHBoxLayout;
        *prefix = new QLineEdit;
        *cislo_ = new QLineEdit;
        *sufix = new QLineEdit;
        h->addWidget(*prefix);
        h->addWidget(*cislo_);
        h->addWidget(*sufix);
        f->addRow(popisek, h);
        *lbl = new QLabel;
        f->addRow(nahled, *lbl);
        Q_UNUSED(r);
    };
    // The invoice's variable-symbol series is index 2 and the invoicing base on the next tab is
    // index 1, which matches the order of kNazvyRad and the row fields.
    radaFaktur(form, 2, QStringLiteral("Prefix / Variabilní symbol / Sufix:"),
               QStringLiteral("Aktuální číslo faktury:"), &m_edtPrefix[2], &m_edtCislo[2], &m_edtSufix[2],
               &m_lblNahled[2]);
    m_edtNeplatce[1] = pole(form, QStringLiteral("Text pro neplátce DPH:"), 30, QStringLiteral("edtNeplatceDPHFak"));
    zalozky->addTab(cislo, QStringLiteral("Číslo faktury"));

    auto* podklad = new QWidget;
    auto* p = new QFormLayout(podklad);
    radaFaktur(p, 1, QStringLiteral("Prefix / Pořadové číslo / Sufix:"),
               QStringLiteral("Aktuální číslo podkladu pro fakturaci:"), &m_edtPrefix[1], &m_edtCislo[1],
               &m_edtSufix[1], &m_lblNahled[1]);
    zalozky->addTab(podklad, QStringLiteral("Podklad pro fakturaci"));

    auto* tisk = new QWidget;
    auto* t = new QFormLayout(tisk);
    m_chbTiskPodkladFa = zaskrtavatko(QStringLiteral("Tisknout podklad pro fakturaci"), {});
    m_chbTisk2PodkladyFa = zaskrtavatko(QStringLiteral("Tisknout 2 podklady fakturace na list A4"), {});
    t->addRow(m_chbTiskPodkladFa);
    t->addRow(m_chbTisk2PodkladyFa);
    zalozky->addTab(tisk, QStringLiteral("Tisk dokladu"));
    zalozky->addTab(vytvoritPlatbyFaktur(), QStringLiteral("Platby faktur"));

    // All three series exist by now, index 0 from vytvoritHotovost, so they are named and limited
    // in one pass. The name parts follow the series order 0, 1, 2.
    const QString jmena[3] = {QStringLiteral("Hot"), QStringLiteral("PodkladFa"), QStringLiteral("Fak")};
    for (int r = 0; r < 3; ++r) {
        m_edtPrefix[r]->setObjectName(QStringLiteral("edt%1Prefix").arg(jmena[r]));
        m_edtCislo[r]->setObjectName(QStringLiteral("edt%1Cislo").arg(jmena[r]));
        m_edtSufix[r]->setObjectName(QStringLiteral("edt%1Sufix").arg(jmena[r]));
        m_lblNahled[r]->setObjectName(QStringLiteral("lbl%1Nahled").arg(jmena[r]));
        // Prefix and suffix take up to 8 characters; the number takes up to 10 digits through its
        // validator.
        m_edtPrefix[r]->setMaxLength(8);
        m_edtSufix[r]->setMaxLength(8);
        m_edtCislo[r]->setMaxLength(10);
        m_edtCislo[r]->setValidator(cislice(10, this));
        // Any edit in any series refreshes all three previews.
        for (QLineEdit* e : {m_edtPrefix[r], m_edtCislo[r], m_edtSufix[r]})
            connect(e, &QLineEdit::textChanged, this, [this] { aktualizovatNahledy(); });
    }
    // The two non-payer edits mirror each other. textEdited does not fire on setText, so the copy
    // does not bounce back. Saving reads only index 0.
    connect(m_edtNeplatce[0], &QLineEdit::textEdited, m_edtNeplatce[1], &QLineEdit::setText);
    connect(m_edtNeplatce[1], &QLineEdit::textEdited, m_edtNeplatce[0], &QLineEdit::setText);
    connect(m_chbFakPovoleno, &QCheckBox::toggled, this, [this] { povolitFakturu(); });
    // The "two per A4 page" option only makes sense when the invoicing base is printed at all.
    connect(m_chbTiskPodkladFa, &QCheckBox::toggled, m_chbTisk2PodkladyFa, &QWidget::setEnabled);
    return zalozky;
}

// Bank account tab. povolitFakturu enables or disables the whole page through m_ucet.
QWidget* StrankaProvozovatel::vytvoritUcet()
{
    m_ucet = new QWidget;
    m_ucet->setObjectName(QStringLiteral("tsBankovniUcet"));
    auto* form = new QFormLayout(m_ucet);
    m_edtUstav = pole(form, QStringLiteral("Peněžní ústav:"), 60, QStringLiteral("edtUcetUstav"));
    auto* ucet = new QHBoxLayout;
    m_edtUcetPrefix = new QLineEdit;
    m_edtUcetPrefix->setMaxLength(6);
    // Account prefix takes up to 6 digits, account number up to 10, and bank code up to 4.
    m_edtUcetPrefix->setValidator(cislice(6, this));
    m_edtUcetCislo = new QLineEdit;
    m_edtUcetCislo->setMaxLength(10);
    m_edtUcetCislo->setValidator(cislice(10, this));
    m_edtBanka = new QLineEdit;
    m_edtBanka->setMaxLength(4);
    m_edtBanka->setValidator(cislice(4, this));
    ucet->addWidget(m_edtUcetPrefix);
    ucet->addWidget(new QLabel(QStringLiteral("-")));
    ucet->addWidget(m_edtUcetCislo, 2);
    ucet->addWidget(new QLabel(QStringLiteral("/")));
    ucet->addWidget(m_edtBanka);
    form->addRow(QStringLiteral("Číslo účtu:"), ucet);
    m_edtKonstSymbol = pole(form, QStringLiteral("Konst. symbol:"), 4, QStringLiteral("edtKonstSymbol"));
    m_edtKonstSymbol->setValidator(cislice(4, this));
    m_spnSplatnost = new QSpinBox;
    // The spin box allows 0..365, but nacist shows a stored 0 as 1 and saving stores 0 as 1.
    m_spnSplatnost->setRange(0, 365);
    form->addRow(QStringLiteral("Splatnost dní:"), m_spnSplatnost);
    m_edtTextOR = pole(form, QStringLiteral("Text v obchodním rejstříku, uváděný na účetních dokladech:"), 200,
                       QStringLiteral("edtTextOR"));
    return m_ucet;
}

// Other settings page: colour swatch, invoice logo, duplicate-IČO permission and station numbers.
QWidget* StrankaProvozovatel::vytvoritOstatni()
{
    auto* stranka = new QWidget;
    auto* svisle = new QVBoxLayout(stranka);
    auto* formular = new QWidget;
    auto* form = new QFormLayout(formular);
    form->setContentsMargins(0, 0, 0, 0);
    svisle->addWidget(formular);
    svisle->addStretch(1);
    auto* barva = new QHBoxLayout;
    m_lblBarva = new QLabel;
    m_lblBarva->setObjectName(QStringLiteral("shpBarva"));
    // The label serves as a colour swatch. Auto-fill is needed so that the palette's Window colour
    // set by nastavitBarvu is actually painted.
    m_lblBarva->setFixedSize(60, 22);
    m_lblBarva->setAutoFillBackground(true);
    m_lblBarva->setFrameStyle(QFrame::Box);
    auto* btnBarva = new QPushButton(QStringLiteral("Změnit"));
    barva->addWidget(m_lblBarva);
    barva->addWidget(btnBarva);
    barva->addStretch(1);
    form->addRow(QStringLiteral("Barevné schéma dodavatele:"), barva);

    auto* logo = new QHBoxLayout;
    m_imgLogo = new QLabel;
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_imgLogo->setFixedSize(200, 100);
    m_imgLogo->setFrameStyle(QFrame::Box);
    m_imgLogo->setAlignment(Qt::AlignCenter);
    auto* tlacitka = new QVBoxLayout;
    auto* btnVybrat = new QPushButton(QStringLiteral("Vybrat"));
    btnVybrat->setObjectName(QStringLiteral("btnLogoVybrat"));
    auto* btnSmazat = new QPushButton(QStringLiteral("Smazat"));
    btnSmazat->setObjectName(QStringLiteral("btnLogoSmazat"));
    tlacitka->addWidget(btnVybrat);
    tlacitka->addWidget(btnSmazat);
    tlacitka->addStretch(1);
    logo->addWidget(m_imgLogo);
    logo->addLayout(tlacitka);
    logo->addStretch(1);
    form->addRow(QStringLiteral("Logo na faktuře:"), logo);
    m_chbDuplIco = zaskrtavatko(QStringLiteral("Povolit stejné IČO u více zákazníků"), QStringLiteral("chbDuplICO"));
    form->addRow(m_chbDuplIco);
    // The station numbers of the inspection and emission side that the
    // supplier stands for; empty when it stands for none.
    m_edtStk = pole(form, QStringLiteral("Číslo STK:"), 9, QStringLiteral("edtSTK"));
    // A 9-digit limit keeps the value at or below 999,999,999, which fits in an int, so toInt in
    // dodavatelZeStranky always succeeds on non-empty text.
    m_edtStk->setValidator(cislice(9, this));
    m_edtSme = pole(form, QStringLiteral("Číslo SME:"), 9, QStringLiteral("edtSME"));
    m_edtSme->setValidator(cislice(9, this));

    // Cancelling the dialog returns an invalid colour, and the current colour is then kept.
    connect(btnBarva, &QPushButton::clicked, this, [this] {
        const QColor vybrana = QColorDialog::getColor(m_barva, this);
        if (vybrana.isValid())
            nastavitBarvu(vybrana);
    });
    connect(btnVybrat, &QPushButton::clicked, this, &StrankaProvozovatel::btnLogoVybratClick);
    // Clears the picture and any pending new logo and marks the logo as deleted. ulozit passes
    // that mark on to the service.
    connect(btnSmazat, &QPushButton::clicked, this, [this] {
        zobrazitLogo({});
        m_logoData.clear();
        m_logoExt.clear();
        m_logoFaktury = Logo::lfSmazano;
    });
    return stranka;
}

// Card terminal page: connection type, output, timeouts and logging, with all detail controls
// inside m_terminalOvladace.
QWidget* StrankaProvozovatel::vytvoritTerminal()
{
    auto* stranka = new QWidget;
    stranka->setObjectName(QStringLiteral("tsPlatebniTerminal"));
    auto* layout = new QVBoxLayout(stranka);
    m_chbTerminal = zaskrtavatko(QStringLiteral("Při platbě kartou komunikovat s platebním terminálem"),
                                 QStringLiteral("chbTerminal"));
    layout->addWidget(m_chbTerminal);
    auto* typ = new QFormLayout;
    auto* cbTyp = new QComboBox;
    // The type combo has a single item and its selection is not read when saving.
    cbTyp->addItem(QStringLiteral("Kestrel POS"));
    typ->addRow(QStringLiteral("Typ platebního terminálu:"), cbTyp);
    layout->addLayout(typ);

    m_terminalOvladace = new QWidget;
    // The detail tabs sit inside m_terminalOvladace, so povolitTerminal can enable or disable them
    // as one block.
    auto* zalozky = new QTabWidget(m_terminalOvladace);
    auto* tl = new QVBoxLayout(m_terminalOvladace);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(zalozky);

    auto* obecne = new QWidget;
    auto* o = new QVBoxLayout(obecne);
    o->addWidget(new QLabel(QStringLiteral("Typ komunikace:")));
    m_rbCom = new QRadioButton(QStringLiteral("COM - sériová linka"));
    m_rbCom->setObjectName(QStringLiteral("rbCom"));
    m_rbTcp = new QRadioButton(QStringLiteral("TCP/IP - ethernetové připojení"));
    m_rbTcp->setObjectName(QStringLiteral("rbTcp"));
    o->addWidget(m_rbCom);
    o->addWidget(m_rbTcp);
    m_chbSimulace = zaskrtavatko(QStringLiteral("Simulace činnosti terminálu"), QStringLiteral("chbSimulace"));
    o->addWidget(m_chbSimulace);
    // Stack page 0 holds the serial settings and page 1 the TCP settings. The page follows
    // m_rbCom, and zobrazitTerminal also sets it directly.
    m_komunikace = new QStackedWidget;
    auto* com = new QWidget;
    auto* c = new QFormLayout(com);
    m_edtComPort = pole(c, QStringLiteral("Komunikační port:"), 3, QStringLiteral("edtComPort"));
    m_edtComPort->setValidator(cislice(3, this));
    m_cbRychlost = new QComboBox;
    m_cbRychlost->addItems(kRychlosti);
    c->addRow(QStringLiteral("Rychlost:"), m_cbRychlost);
    m_cbDatoveBity = new QComboBox;
    m_cbDatoveBity->addItems({"5", "6", "7", "8"});
    c->addRow(QStringLiteral("Datové bity:"), m_cbDatoveBity);
    m_cbStopBity = new QComboBox;
    m_cbStopBity->addItems({"1", "2"});
    c->addRow(QStringLiteral("Stop bity:"), m_cbStopBity);
    m_cbParita = new QComboBox;
    // Item order must match the letters used when loading and saving: 0 "N", 1 "O", 2 "E".
    m_cbParita->addItems({QStringLiteral("žádná"), QStringLiteral("lichá"), QStringLiteral("sudá")});
    c->addRow(QStringLiteral("Parita:"), m_cbParita);
    m_komunikace->addWidget(com);
    auto* tcp = new QWidget;
    auto* t = new QFormLayout(tcp);
    m_edtEthHost = pole(t, QStringLiteral("IP adresa terminálu:"), 15, QStringLiteral("edtEthHost"));
    m_edtEthHost->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,15}")), this));
    auto* port = new QHBoxLayout;
    m_edtEthPort = new QLineEdit;
    m_edtEthPort->setObjectName(QStringLiteral("edtEthPort"));
    // The port accepts up to 5 digits (0..99999) through the validator. Empty text falls back to
    // 2050 when pinging and saving.
    m_edtEthPort->setValidator(cislice(5, this));
    auto* btnPing = new QPushButton(QStringLiteral("Ping"));
    btnPing->setObjectName(QStringLiteral("btnPing"));
    port->addWidget(m_edtEthPort);
    port->addWidget(btnPing);
    t->addRow(QStringLiteral("Port komunikace:"), port);
    m_komunikace->addWidget(tcp);
    o->addWidget(m_komunikace);
    o->addStretch(1);
    zalozky->addTab(obecne, QStringLiteral("Obecné"));

    auto* vystup = new QWidget;
    auto* v = new QFormLayout(vystup);
    m_cbKodovaStranka = new QComboBox;
    // The item index is stored as posCodePage, and loading clamps it into 0..3, so item order is
    // part of the stored meaning.
    m_cbKodovaStranka->addItems({QStringLiteral("ISO-8859-1 - EN"), QStringLiteral("ISO-8859-2 - CZ, SK, PL, HU"),
                                 QStringLiteral("ISO-8895-3 - TR"), QStringLiteral("ISO-8895-5 - BG")});
    v->addRow(QStringLiteral("Kódová stránka:"), m_cbKodovaStranka);
    m_cbTiskDokladu = new QComboBox;
    // The item index is stored as posPrinting and clamped into 0..2 when loaded.
    m_cbTiskDokladu->addItems(
        {QStringLiteral("Nikdo"), QStringLiteral("Obchodník"), QStringLiteral("Obchodník + Zákazník")});
    v->addRow(QStringLiteral("Tisk dokladu:"), m_cbTiskDokladu);
    zalozky->addTab(vystup, QStringLiteral("Výstup"));

    auto* timeout = new QWidget;
    auto* tt = new QFormLayout(timeout);
    m_edtTimeConfirm
        = pole(tt, QStringLiteral("Potvrzení přijetí požadavku (sekund):"), 3, QStringLiteral("edtTimeConfirm"));
    m_edtTimeConfirm->setValidator(cislice(3, this));
    m_edtTimeResponse
        = pole(tt, QStringLiteral("Doba autorizace platby (sekund):"), 3, QStringLiteral("edtTimeResponse"));
    m_edtTimeResponse->setValidator(cislice(3, this));
    zalozky->addTab(timeout, QStringLiteral("Timeout"));

    auto* logovani = new QWidget;
    auto* l = new QVBoxLayout(logovani);
    m_chbLogovani = zaskrtavatko(QStringLiteral(" Logování činnosti"), QStringLiteral("chbLogovani"));
    l->addWidget(m_chbLogovani);
    m_logOvladace = new QWidget;
    auto* lf = new QFormLayout(m_logOvladace);
    auto* uroven = new QHBoxLayout;
    m_rbWarning = new QRadioButton(QStringLiteral("WARNING"));
    m_rbError = new QRadioButton(QStringLiteral("ERROR"));
    uroven->addWidget(m_rbWarning);
    uroven->addWidget(m_rbError);
    lf->addRow(QStringLiteral("Úroveň:"), uroven);
    auto* cesta = new QHBoxLayout;
    m_edtLogPath = new QLineEdit;
    m_edtLogPath->setObjectName(QStringLiteral("edtLogPath"));
    // Read-only, so the path can change only through the folder dialog below.
    m_edtLogPath->setReadOnly(true);
    auto* btnCesta = new QPushButton(QStringLiteral("Vybrat"));
    cesta->addWidget(m_edtLogPath);
    cesta->addWidget(btnCesta);
    lf->addRow(QStringLiteral("Umístění logu:"), cesta);
    m_edtLogMaxSize = pole(lf, QStringLiteral("Max. velikost:"), 9, QStringLiteral("edtLogMaxSize"));
    m_edtLogMaxSize->setValidator(cislice(9, this));
    m_edtLogHistory = pole(lf, QStringLiteral("Max. souborů:"), 4, QStringLiteral("edtLogHistory"));
    m_edtLogHistory->setValidator(cislice(4, this));
    l->addWidget(m_logOvladace);
    l->addStretch(1);
    zalozky->addTab(logovani, QStringLiteral("Logování"));
    layout->addWidget(m_terminalOvladace, 1);

    // povolitTerminal also reapplies the logging checkbox to m_logOvladace, because both blocks
    // are nested.
    connect(m_chbTerminal, &QCheckBox::toggled, this, [this] { povolitTerminal(); });
    connect(m_chbLogovani, &QCheckBox::toggled, m_logOvladace, &QWidget::setEnabled);
    // toggled fires both when COM is checked and when it is unchecked by choosing TCP, so this one
    // connection covers switching both ways.
    connect(m_rbCom, &QRadioButton::toggled, this,
            [this](bool seriova) { m_komunikace->setCurrentIndex(seriova ? 0 : 1); });
    connect(btnPing, &QPushButton::clicked, this, &StrankaProvozovatel::btnPingClick);
    // The dialog opens at the current path. Cancelling returns an empty string and leaves the path
    // unchanged.
    connect(btnCesta, &QPushButton::clicked, this, [this] {
        const QString slozka
            = QFileDialog::getExistingDirectory(this, QStringLiteral("Umístění logu"), m_edtLogPath->text());
        if (!slozka.isEmpty())
            m_edtLogPath->setText(slozka);
    });
    return stranka;
}

// Payment-checking page. The labels only show settings read by zobrazitKontroluPlateb, and the log
// rows choose files that the owner reads back through logUspech and logChyba.
QWidget* StrankaProvozovatel::vytvoritPlatbyFaktur()
{
    auto* stranka = new QWidget;
    auto* layout = new QVBoxLayout(stranka);
    auto* horni = new QHBoxLayout;
    m_chbKontrolaPlateb
        = zaskrtavatko(QStringLiteral("Kontrolovat uhrazení faktur"), QStringLiteral("chbKontrolaPlateb"));
    auto* btnPruvodce = new QPushButton(QStringLiteral("Průvodce nastavením"));
    // The wizard button starts disabled. The checkbox handler enables it together with showing the
    // tabs.
    btnPruvodce->setEnabled(false);
    horni->addWidget(m_chbKontrolaPlateb);
    horni->addStretch(1);
    horni->addWidget(btnPruvodce);
    layout->addLayout(horni);
    m_platbyZalozky = new QTabWidget;
    m_platbyZalozky->setObjectName(QStringLiteral("pcPlatbyFaktur"));
    // Adds a tab with one label per row and stores each label at its index in m_lblKontrola.
    // Indices 0..8 must match the ones zobrazitKontroluPlateb fills.
    const auto zalozka = [this](const QString& nazev, std::initializer_list<std::pair<QString, int>> radky) {
        auto* w = new QWidget;
        auto* f = new QFormLayout(w);
        for (const auto& [popisek, index] : radky) {
            m_lblKontrola[index] = new QLabel;
            m_lblKontrola[index]->setObjectName(QStringLiteral("lblKontrola%1").arg(index));
            f->addRow(popisek, m_lblKontrola[index]);
        }
        m_platbyZalozky->addTab(w, nazev);
    };
    zalozka(
        QStringLiteral("Připojení"),
        {{QStringLiteral("Server příchozí pošty (IMAP):"), 0}, {QStringLiteral("Přihlašovací jméno do pošty:"), 1}});
    zalozka(QStringLiteral("Čtení zpráv"), {{QStringLiteral("Složky, kde se hledají zprávy z banky:"), 2}});
    zalozka(QStringLiteral("Výběr zpráv"),
            {{QStringLiteral("Odesílatel:"), 3},
             {QStringLiteral("Předmět:"), 4},
             {QStringLiteral("Začátek řádku s částkou:"), 5},
             {QStringLiteral("Začátek řádku s VS:"), 6}});
    zalozka(QStringLiteral("Dokončení"),
            {{QStringLiteral("- bezchybné zpracování:"), 7}, {QStringLiteral("- chybné zpracování:"), 8}});
    auto* logy = new QWidget;
    auto* lf = new QFormLayout(logy);
    const QString popisky[2]
        = {QStringLiteral("Úspěšně zpracované zprávy:"), QStringLiteral("Chybně zpracované zprávy:")};
    // Row 0 is the success log and row 1 the error log, the same order nastavitLogy, logUspech and
    // logChyba use.
    for (int i = 0; i < 2; ++i) {
        auto* radek = new QHBoxLayout;
        m_chbLog[i] = new QCheckBox;
        m_chbLog[i]->setObjectName(QStringLiteral("chbLog%1").arg(i));
        auto* vybrat = new QPushButton(QStringLiteral("Vybrat"));
        m_btnLog[i] = vybrat;
        // The placeholder text also serves as the "no file" marker: nastavitLogy writes it and
        // logUspech/logChyba compare against it, so all four places must use the same text.
        m_lblLog[i] = new QLabel(QStringLiteral("Soubor nevybrán"));
        m_lblLog[i]->setObjectName(QStringLiteral("lblLog%1").arg(i));
        radek->addWidget(m_chbLog[i]);
        radek->addWidget(vybrat);
        radek->addWidget(m_lblLog[i], 1);
        lf->addRow(popisky[i], radek);
        const auto povolit = [this, i](bool zapnuto) {
            m_btnLog[i]->setEnabled(zapnuto);
            m_lblLog[i]->setEnabled(zapnuto);
        };
        // toggled fires only on a change, and the box starts unchecked, so the disabled start
        // state is applied by hand.
        povolit(false);
        connect(m_chbLog[i], &QCheckBox::toggled, this, povolit);
        connect(vybrat, &QPushButton::clicked, this, [this, i] {
            const QString soubor
                = QFileDialog::getSaveFileName(this, QStringLiteral("Vyberte soubor pro zápis průběhu kontroly"),
                                               QString(), QStringLiteral("Soubory logu (*.log)"));
            // Appends ".log" when the chosen name lacks it: "kontrola" becomes "kontrola.log",
            // while "kontrola.log" stays as it is.
            if (!soubor.isEmpty())
                m_lblLog[i]->setText(soubor.endsWith(QStringLiteral(".log")) ? soubor
                                                                             : soubor + QStringLiteral(".log"));
        });
    }
    m_platbyZalozky->addTab(logy, QStringLiteral("Logy"));
    layout->addWidget(m_platbyZalozky, 1);
    // Keeps the switch at the top while the tabs are hidden.
    layout->addStretch(0);
    connect(btnPruvodce, &QPushButton::clicked, this, &StrankaProvozovatel::pruvodceNastavenim);

    // Showing the tabs, enabling the wizard and notifying the owner happen together on every
    // toggle.
    connect(m_chbKontrolaPlateb, &QCheckBox::toggled, this, [this, btnPruvodce](bool zapnuto) {
        m_platbyZalozky->setVisible(zapnuto);
        btnPruvodce->setEnabled(zapnuto);
        emit kontrolaPlatebZmenena(zapnuto);
    });
    return stranka;
}

// ---------------------------------------------------------------- loading

void StrankaProvozovatel::naplnitSeznam(int vybranyId)
{
    // Rebuilds the combo from the service's list, with each item's id as its data.
    m_cbDodavatel->clear();
    for (const auto& polozka : m_sluzba.seznam())
        m_cbDodavatel->addItem(polozka.popis, polozka.id);
    // Reselects the requested supplier. If it is not in the list, the first item is taken; on an
    // empty list the combo has no current item, so nacist reads id 0.
    const int index = m_cbDodavatel->findData(vybranyId);
    m_cbDodavatel->setCurrentIndex(index >= 0 ? index : 0);
    // setCurrentIndex does not emit activated, so the page is loaded explicitly.
    nacist();
}

// Fills every widget from the supplier chosen in the combo. The loaded rows are kept as the base
// for saving, and pending logo changes are dropped.
void StrankaProvozovatel::nacist()
{
    const int id = m_cbDodavatel->currentData().toInt();
    m_nacteny = m_sluzba.nacist(id);
    const UctenkyDodavatel& d = m_nacteny;
    m_edtPopis->setText(d.popis);
    m_edtNazev->setText(d.nazev);
    m_edtAdresa->setText(d.adresa);
    m_edtPsc->setText(d.psc);
    m_edtObec->setText(d.obec);
    m_edtIco->setText(d.ico);
    m_edtDic->setText(d.dic);
    m_chbDic->setChecked(d.platceDPH);
    m_edtDic->setEnabled(d.platceDPH);
    m_edtTelefon->setText(d.telefon);
    m_edtEmail->setText(d.email);

    const QString prefixy[3] = {d.hotPrefix, d.podkladFaPrefix, d.fakPrefix};
    const QString sufixy[3] = {d.hotSufix, d.podkladFaSufix, d.fakSufix};
    const int cisla[3] = {d.hotCislo, d.podkladFaCislo, d.fakCislo};
    const int delky[3] = {d.hotCisloDelka, d.podkladFaDelka, d.fakCisloDelka};
    for (int r = 0; r < 3; ++r) {
        // The formatted number text is kept per series so that ulozit can tell which series the
        // user edited by comparing texts.
        m_nactenaRada[r] = documents::CiselnaRada::FormatujCislo(cisla[r], delky[r]);
        m_edtPrefix[r]->setText(prefixy[r]);
        m_edtCislo[r]->setText(m_nactenaRada[r]);
        m_edtSufix[r]->setText(sufixy[r]);
    }
    // One stored text feeds both mirrored non-payer edits.
    m_edtNeplatce[0]->setText(d.neplatceDPHText);
    m_edtNeplatce[1]->setText(d.neplatceDPHText);
    // Any rounding value other than NaCeleKoruny shows as two decimal places.
    m_rbDveDesetinna->setChecked(d.hotZaokrouhleni != UctenkyDodavatel::Zaokrouhleni::NaCeleKoruny);
    m_rbCeleKoruny->setChecked(d.hotZaokrouhleni == UctenkyDodavatel::Zaokrouhleni::NaCeleKoruny);
    m_chbCisloProtokol->setChecked(d.hotCisloProtokol);
    m_chbTisk2Doklady->setChecked(d.tisk2Doklady);
    m_chbJmenoOperatora->setChecked(d.tiskJmenoOperatora);
    m_chbHotPovoleno->setChecked(d.hotPovoleno);
    m_chbTiskPodkladFa->setChecked(d.tiskPodkladFa);
    m_chbTisk2PodkladyFa->setChecked(d.tisk2PodkladyFa);
    m_chbTisk2PodkladyFa->setEnabled(d.tiskPodkladFa);
    m_chbFakPovoleno->setChecked(d.fakPovoleno);
    m_chbDuplIco->setChecked(d.zakaznikDupliCO);
    m_spnKopie->setValue(d.tiskPocetKopii);

    m_edtUstav->setText(d.ucetUstav);
    m_edtUcetPrefix->setText(d.ucetPrefix);
    m_edtUcetCislo->setText(d.ucetCislo);
    m_edtBanka->setText(d.ucetBanka);
    m_edtKonstSymbol->setText(d.ucetKonstSymbol);
    // A stored maturity of 0 is shown as 1 day, the same rule saving applies.
    m_spnSplatnost->setValue(d.ucetSplatnost != 0 ? d.ucetSplatnost : 1);
    m_edtTextOR->setText(d.ucetTextOR);

    // A stored colour that is no RRGGBB text shows white rather than failing the load.
    bool ok = d.barva.size() == 6;
    // Parses the stored text as hex RRGGBB. "FF8000" gives 0xFF8000, which is red 255, green 128,
    // blue 0. Any other length, or text that is not hex, gives white.
    const uint rgb = d.barva.toUInt(&ok, 16);
    nastavitBarvu(ok && d.barva.size() == 6 ? QColor::fromRgb(QRgb(rgb)) : QColor(Qt::white));
    // The stored logo is shown only when its extension is stored too; otherwise the picture is
    // cleared.
    zobrazitLogo(d.logoExt.isEmpty() ? QByteArray() : d.logo);
    // Resets pending logo changes so that a logo chosen or deleted for the previous supplier is
    // not saved with this one.
    m_logoFaktury = Logo::lfNic;
    m_logoData.clear();
    m_logoExt.clear();
    // Missing station numbers show as empty fields, which dodavatelZeStranky turns back into no
    // value.
    m_edtStk->setText(d.stk ? QString::number(*d.stk) : QString());
    m_edtSme->setText(d.sme ? QString::number(*d.sme) : QString());

    // The payment-checking display and the terminal row are keyed by the same supplier id.
    zobrazitKontroluPlateb(id);
    // The terminal row is kept so that terminalZeStranky can start from it and keep fields this
    // page does not edit.
    m_terminal = m_sluzba.terminal(id);
    zobrazitTerminal(m_terminal);
    // Previews and enabled states are recomputed after all values are in place, so they no longer
    // depend on the order of the setters above.
    aktualizovatNahledy();
    povolitHotovost();
    povolitFakturu();
}

void StrankaProvozovatel::zobrazitTerminal(const UctenkyTerminal& t)
{
    m_chbTerminal->setChecked(t.useTerminal);
    // Profile 0 means the serial line; any other value means TCP and selects stack page 1.
    m_rbTcp->setChecked(t.profile != 0);
    m_rbCom->setChecked(t.profile == 0);
    m_komunikace->setCurrentIndex(t.profile != 0 ? 1 : 0);
    m_chbSimulace->setChecked(t.simulation);
    m_edtComPort->setText(QString::number(t.comPort));
    vybratCislo(m_cbRychlost, t.comSpeed, QStringLiteral("9600"));
    vybratCislo(m_cbDatoveBity, t.comDataBit, QStringLiteral("8"));
    vybratCislo(m_cbStopBity, t.comStopBit, QStringLiteral("1"));
    const QString parita = t.comParity.toUpper();
    // Parity letters are compared case-insensitively: "N" gives none, "O" odd, and anything else,
    // including empty, gives even (index 2).
    m_cbParita->setCurrentIndex(parita == u"N" ? 0 : parita == u"O" ? 1 : 2);
    m_edtEthHost->setText(t.ethHost);
    m_edtEthPort->setText(QString::number(t.ethPort));
    // Out-of-range stored indices are clamped. A code page of 7 shows item 3, and -1 shows item 0.
    m_cbKodovaStranka->setCurrentIndex(qBound(0, t.posCodePage, 3));
    m_cbTiskDokladu->setCurrentIndex(qBound(0, t.posPrinting, 2));
    // Integer division by 1000, so 15500 ms shows as 15 s.
    m_edtTimeConfirm->setText(QString::number(t.timeConfirm / 1000));
    m_edtTimeResponse->setText(QString::number(t.timeResponse / 1000));
    m_chbLogovani->setChecked(t.logLogging);
    // Any level other than "WARNING" (case-insensitive) selects ERROR, so exactly one radio is
    // checked.
    m_rbWarning->setChecked(t.logLevel.toUpper() == u"WARNING");
    m_rbError->setChecked(t.logLevel.toUpper() != u"WARNING");
    m_edtLogPath->setText(t.logPath);
    m_edtLogMaxSize->setText(QString::number(t.logMaxSize));
    m_edtLogHistory->setText(QString::number(t.logHistory));
    povolitTerminal();
}

// Shows the payment-checking settings stored as user settings for this supplier. The page only
// displays them and does not edit them.
void StrankaProvozovatel::zobrazitKontroluPlateb(int id)
{
    db::Firebird& fb = m_context.firebird();
    // Keys are "CheckPay<id>_<name>"; supplier 3 reads, for example, "CheckPay3_Host".
    const QString p = QStringLiteral("CheckPay%1_").arg(id);
    const QString nezadano = QStringLiteral("nezadáno");
    const auto hodnota = [&](const QString& klic) { return fb.getUserSetting(p + klic, nezadano); };
    const auto vUvozovkach = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    // Describes the action after processing. No stored action gives "nezadáno", "DELETE" gives
    // message deletion, and any other value gives a move into the folder stored under the matching
    // folder key, shown in quotes.
    const auto akce = [&](const QString& akceKlic, const QString& slozkaKlic) {
        const QString a = fb.getUserSetting(p + akceKlic, QString());
        if (a.isEmpty())
            return nezadano;
        if (a == u"DELETE")
            return QStringLiteral("smazání zprávy");
        return QStringLiteral("přesun do ") + vUvozovkach(hodnota(slozkaKlic));
    };
    m_lblKontrola[0]->setText(hodnota(QStringLiteral("Host")));
    m_lblKontrola[1]->setText(hodnota(QStringLiteral("UserName")));
    QStringList slozky;
    // Folders are stored as a count plus Mailbox_1..Mailbox_N. Empty entries are skipped, so a
    // count of 3 with Mailbox_2 empty shows two lines, and a count of 0 shows nothing.
    const int pocet = fb.getUserSetting(p + QStringLiteral("MailboxNum"), 0);
    for (int n = 1; n <= pocet; ++n) {
        const QString slozka = fb.getUserSetting(p + QStringLiteral("Mailbox_%1").arg(n), QString());
        if (!slozka.isEmpty())
            slozky << slozka;
    }
    m_lblKontrola[2]->setText(slozky.join(QLatin1Char('\n')));
    m_lblKontrola[3]->setText(hodnota(QStringLiteral("Sender")));
    m_lblKontrola[4]->setText(hodnota(QStringLiteral("Subject")));
    m_lblKontrola[5]->setText(vUvozovkach(hodnota(QStringLiteral("Amount"))));
    m_lblKontrola[6]->setText(vUvozovkach(hodnota(QStringLiteral("VS"))));
    m_lblKontrola[7]->setText(akce(QStringLiteral("Success_Action"), QStringLiteral("Success_Folder")));
    m_lblKontrola[8]->setText(akce(QStringLiteral("Error_Action"), QStringLiteral("Error_Folder")));
    // A missing "Enabled" key reads as "false", which leaves checking off.
    const bool zapnuto = common::textToBool(fb.getUserSetting(p + QStringLiteral("Enabled"), QStringLiteral("false")));
    m_chbKontrolaPlateb->setChecked(zapnuto);
    // setChecked emits toggled only on a change, so visibility and the signal are applied here
    // even when the state stays the same.
    m_platbyZalozky->setVisible(zapnuto);
    emit kontrolaPlatebZmenena(zapnuto);
}

// Stores the colour that dodavatelZeStranky saves as hex and paints it into the swatch through its
// palette.
void StrankaProvozovatel::nastavitBarvu(const QColor& barva)
{
    m_barva = barva;
    QPalette pal = m_lblBarva->palette();
    pal.setColor(QPalette::Window, barva);
    m_lblBarva->setPalette(pal);
}

// Shows the bytes scaled inside the framed label, 4 px smaller each way (200x100 becomes 196x96),
// keeping the aspect ratio. Empty or undecodable bytes clear the picture.
void StrankaProvozovatel::zobrazitLogo(const QByteArray& bajty)
{
    QPixmap obrazek;
    if (!bajty.isEmpty() && obrazek.loadFromData(bajty))
        m_imgLogo->setPixmap(
            obrazek.scaled(m_imgLogo->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_imgLogo->clear();
}

// Each preview is prefix + number + suffix as typed: "UC", "000123" and "-A" give "UC000123-A".
void StrankaProvozovatel::aktualizovatNahledy()
{
    for (int r = 0; r < 3; ++r)
        m_lblNahled[r]->setText(m_edtPrefix[r]->text() + m_edtCislo[r]->text() + m_edtSufix[r]->text());
}

// Enables the cash controls and the terminal checkbox by the cash checkbox. The terminal's own
// detail block is still governed by povolitTerminal.
void StrankaProvozovatel::povolitHotovost()
{
    const bool hot = m_chbHotPovoleno->isChecked();
    m_hotovostOvladace->setEnabled(hot);
    for (QWidget* w : {static_cast<QWidget*>(m_rbCeleKoruny), static_cast<QWidget*>(m_rbDveDesetinna),
                       static_cast<QWidget*>(m_spnKopie), static_cast<QWidget*>(m_chbJmenoOperatora),
                       static_cast<QWidget*>(m_chbTisk2Doklady), static_cast<QWidget*>(m_chbTerminal)})
        w->setEnabled(hot);
    // The non-payer text belongs to suppliers without a VAT number.
    m_edtNeplatce[0]->setEnabled(hot && !m_chbDic->isChecked());
    // The invoice non-payer edit depends on the invoice checkbox, so povolitFakturu calls this
    // method again whenever that checkbox changes.
    m_edtNeplatce[1]->setEnabled(m_chbFakPovoleno->isChecked() && !m_chbDic->isChecked());
}

// Enables series 1 and 2, invoicing-base printing, the bank account tab and payment checking by
// the invoice checkbox.
void StrankaProvozovatel::povolitFakturu()
{
    const bool fak = m_chbFakPovoleno->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_edtPrefix[1]), static_cast<QWidget*>(m_edtCislo[1]),
                       static_cast<QWidget*>(m_edtSufix[1]), static_cast<QWidget*>(m_edtPrefix[2]),
                       static_cast<QWidget*>(m_edtCislo[2]), static_cast<QWidget*>(m_edtSufix[2]),
                       static_cast<QWidget*>(m_chbTiskPodkladFa), static_cast<QWidget*>(m_ucet),
                       static_cast<QWidget*>(m_chbKontrolaPlateb)})
        w->setEnabled(fak);
    // The two-per-page option needs both invoice payment and printing of the base.
    m_chbTisk2PodkladyFa->setEnabled(fak && m_chbTiskPodkladFa->isChecked());
    // Refreshes the invoice non-payer edit, whose state depends on the invoice checkbox handled
    // here.
    povolitHotovost();
}

// The logging block is nested inside the terminal block, so both are reapplied together.
void StrankaProvozovatel::povolitTerminal()
{
    m_terminalOvladace->setEnabled(m_chbTerminal->isChecked());
    m_logOvladace->setEnabled(m_chbLogovani->isChecked());
}

// ---------------------------------------------------------------- reactions

void StrankaProvozovatel::btnAresClick()
{
    // Ignores clicks while a lookup is running, so there is at most one request at a time.
    if (m_ares->isBusy())
        return;
    // The IČO text is sent as typed; the result comes back through aresNalezeno or aresSelhalo.
    m_ares->vyhledat(m_edtIco->text());
}

void StrankaProvozovatel::aresNalezeno(const documents::SubjektAres& subjekt)
{
    const documents::Customer& c = subjekt.zakaznik;
    // An inactive subject is handled like a failure with an empty reason: the fields are cleared
    // and the warning is shown, but nothing is logged.
    if (c.active_ == 0) {
        aresSelhalo(QString());
        return;
    }
    // The found name fills both the name and the description. Phone and e-mail are left as they
    // were.
    m_edtNazev->setText(c.lastName);
    m_edtPopis->setText(c.lastName);
    m_edtAdresa->setText(c.street);
    m_edtPsc->setText(c.postCode);
    m_edtObec->setText(c.city);
    const bool platce = !subjekt.dic.isEmpty();
    // When ARES reports any DIČ, the field is filled as "CZ" plus the IČO rather than with the
    // reported value, and the user is asked to check it.
    m_edtDic->setText(platce ? QStringLiteral("CZ") + m_edtIco->text() : QString());
    if (platce)
        ui::informace(this, QStringLiteral("Zkontrolujte, případně opravte DIČ."));
}

void StrankaProvozovatel::aresSelhalo(const QString& duvod)
{
    // A non-empty reason goes to the debug log. All identification fields except IČO are then
    // cleared, and the same fixed warning is shown for every failure.
    if (!duvod.isEmpty())
        m_context.dataModul().ladeni(QStringLiteral("ARES: ") + duvod);
    for (QLineEdit* e : {m_edtPopis, m_edtNazev, m_edtAdresa, m_edtPsc, m_edtObec, m_edtTelefon, m_edtEmail, m_edtDic})
        e->clear();
    ui::varovani(this,
                 QStringLiteral("Provoz původního informační systému ARES byl ukončen.\n"
                                "O spuštění nové verze budete informováni."));
}

// Opens a PNG/JPG file dialog. Cancelling returns an empty name and changes nothing.
void StrankaProvozovatel::btnLogoVybratClick()
{
    const QString soubor = QFileDialog::getOpenFileName(this, QStringLiteral("Vyberte obrázek loga"), QString(),
                                                        QStringLiteral("Obrázky PNG a JPG (*.png *.jpg *.jpeg)"));
    if (!soubor.isEmpty())
        nacistLogo(soubor);
}

bool StrankaProvozovatel::nacistLogo(const QString& soubor)
{
    QFile f(soubor);
    // The size is checked before the file is opened or read. A file that cannot be opened gets the
    // same message as an oversized one.
    if (f.size() > kMaxVelikostLoga || !f.open(QIODevice::ReadOnly)) {
        ui::varovani(this, QStringLiteral("Soubor loga nelze načíst (nejvýše 4 MB)."));
        return false;
    }
    const QByteArray bajty = f.readAll();
    // imageFormat detects the format from the file's content. Only "png" or "jpeg" that also
    // decodes to a pixmap is accepted.
    const QByteArray format = QImageReader::imageFormat(soubor);
    QPixmap zkouska;
    if ((format != "png" && format != "jpeg") || !zkouska.loadFromData(bajty)) {
        ui::varovani(this, QStringLiteral("Vybraný soubor není obrázek formátu PNG ani JPG."));
        return false;
    }
    // The bytes stay pending until ulozit sends them to the service as an added logo.
    m_logoData = bajty;
    // The extension follows the picture's real format, not the file's name.
    m_logoExt = format == "png" ? QStringLiteral(".png") : QStringLiteral(".jpg");
    m_logoFaktury = Logo::lfPridano;
    zobrazitLogo(bajty);
    return true;
}

void StrankaProvozovatel::btnPingClick()
{
    // An empty or non-numeric port falls back to 2050, the same default terminalZeStranky uses.
    // The three outcomes are a bad address, a response, or no response.
    const auto odpoved = DostupnostTerminalu::overit(m_edtEthHost->text(), celeCislo(m_edtEthPort->text(), 2050));
    if (odpoved.vysledek == DostupnostTerminalu::Vysledek::ChybaAdresy)
        ui::varovani(this, odpoved.chyba);
    else if (odpoved.vysledek == DostupnostTerminalu::Vysledek::Odpovida)
        ui::informace(this, QStringLiteral("Terminál na IP adrese odpovídá."));
    else
        ui::varovani(this, QStringLiteral("Terminál na IP adrese neodpovídá."));
}

// ---------------------------------------------------------------- saving

QString StrankaProvozovatel::nazev() const
{
    // Returns the name as typed, untrimmed, while saving stores it trimmed.
    return m_edtNazev->text();
}

void StrankaProvozovatel::ukazatNazev()
{
    // Index 0 is the identification tab, where the name field lives.
    m_zalozky->setCurrentIndex(0);
    m_edtNazev->setFocus();
}

bool StrankaProvozovatel::kontrolaPlateb() const
{
    return m_chbKontrolaPlateb->isChecked();
}

bool StrankaProvozovatel::platebniTerminal() const
{
    return m_chbTerminal->isChecked();
}

// Fills the two log rows; an empty file name shows the placeholder that later reads back as "no
// file".
void StrankaProvozovatel::nastavitLogy(const settings::LogPlateb& uspech, const settings::LogPlateb& chyba)
{
    const settings::LogPlateb* logy[2] = {&uspech, &chyba};
    for (int i = 0; i < 2; ++i) {
        m_chbLog[i]->setChecked(logy[i]->Povoleno);
        m_lblLog[i]->setText(logy[i]->Soubor.isEmpty() ? QStringLiteral("Soubor nevybrán") : logy[i]->Soubor);
    }
}

settings::LogPlateb StrankaProvozovatel::logUspech() const
{
    const QString soubor = m_lblLog[0]->text();
    // A file is returned only when logging is on and a real file was chosen. Enabled with the
    // placeholder gives {true, ""}, and disabled with a file gives {false, ""}.
    const bool vybran = m_chbLog[0]->isChecked() && soubor != u"Soubor nevybrán";
    return {m_chbLog[0]->isChecked(), vybran ? soubor : QString()};
}

settings::LogPlateb StrankaProvozovatel::logChyba() const
{
    const QString soubor = m_lblLog[1]->text();
    // The same rule as logUspech, applied to row 1, the error log.
    const bool vybran = m_chbLog[1]->isChecked() && soubor != u"Soubor nevybrán";
    return {m_chbLog[1]->isChecked(), vybran ? soubor : QString()};
}

// Stops at the first problem, shows it, switches to its top-level tab and focuses the field.
// Series fields sit on inner tabs that are not switched here.
bool StrankaProvozovatel::zkontrolovat()
{
    if (!common::isValidIco(m_edtIco->text().trimmed())) {
        ui::varovani(this, QStringLiteral("Chybné IČO, opravte."));
        m_zalozky->setCurrentIndex(0);
        m_edtIco->setFocus();
        return false;
    }
    for (int r = 0; r < 3; ++r) {
        // Each series number must parse through CiselnaRada::zTextu. The check runs for all three
        // series whether or not their payment method is enabled.
        if (!documents::CiselnaRada::zTextu(m_edtCislo[r]->text().trimmed())) {
            ui::varovani(this, QStringLiteral("%1 musí být celé číslo.").arg(QString::fromUtf8(kNazvyRad[r])));
            m_zalozky->setCurrentIndex(1);
            m_edtCislo[r]->setFocus();
            return false;
        }
    }
    return true;
}

UctenkyDodavatel StrankaProvozovatel::dodavatelZeStranky() const
{
    // Starting from the loaded row keeps fields this page does not edit, including the id, as they
    // were loaded.
    UctenkyDodavatel d = m_nacteny;
    d.popis = m_edtPopis->text().trimmed();
    d.nazev = m_edtNazev->text().trimmed();
    d.adresa = m_edtAdresa->text().trimmed();
    d.obec = m_edtObec->text().trimmed();
    d.psc = m_edtPsc->text().trimmed();
    d.ico = m_edtIco->text().trimmed();
    d.platceDPH = m_chbDic->isChecked();
    d.dic = m_edtDic->text().trimmed();
    d.telefon = m_edtTelefon->text().trimmed();
    d.email = m_edtEmail->text().trimmed();
    // Only the cash-side edit is read, because the two non-payer edits mirror each other.
    d.neplatceDPHText = m_edtNeplatce[0]->text().trimmed();
    d.hotPovoleno = m_chbHotPovoleno->isChecked();
    d.fakPovoleno = m_chbFakPovoleno->isChecked();
    QString* prefixy[3] = {&d.hotPrefix, &d.podkladFaPrefix, &d.fakPrefix};
    QString* sufixy[3] = {&d.hotSufix, &d.podkladFaSufix, &d.fakSufix};
    int* cisla[3] = {&d.hotCislo, &d.podkladFaCislo, &d.fakCislo};
    int* delky[3] = {&d.hotCisloDelka, &d.podkladFaDelka, &d.fakCisloDelka};
    for (int r = 0; r < 3; ++r) {
        *prefixy[r] = m_edtPrefix[r]->text().trimmed();
        *sufixy[r] = m_edtSufix[r]->text().trimmed();
        // When parsing fails, number and length both become 1. zkontrolovat rejects such text
        // before a normal save.
        const auto zadani = documents::CiselnaRada::zTextu(m_edtCislo[r]->text().trimmed());
        *cisla[r] = zadani ? zadani->cislo : 1;
        *delky[r] = zadani ? zadani->delka : 1;
    }
    d.hotZaokrouhleni = m_rbDveDesetinna->isChecked() ? UctenkyDodavatel::Zaokrouhleni::NaDveDesetinnaMista
                                                      : UctenkyDodavatel::Zaokrouhleni::NaCeleKoruny;
    d.hotCisloProtokol = m_chbCisloProtokol->isChecked();
    d.tiskPocetKopii = m_spnKopie->value();
    d.tiskJmenoOperatora = m_chbJmenoOperatora->isChecked();
    d.tisk2Doklady = m_chbTisk2Doklady->isChecked();
    d.tiskPodkladFa = m_chbTiskPodkladFa->isChecked();
    d.tisk2PodkladyFa = m_chbTisk2PodkladyFa->isChecked();
    d.ucetUstav = m_edtUstav->text().trimmed();
    d.ucetPrefix = m_edtUcetPrefix->text().trimmed();
    d.ucetCislo = m_edtUcetCislo->text().trimmed();
    d.ucetBanka = m_edtBanka->text().trimmed();
    d.ucetKonstSymbol = m_edtKonstSymbol->text().trimmed();
    // A maturity of 0 is stored as 1, matching how nacist shows it.
    d.ucetSplatnost = m_spnSplatnost->value() != 0 ? m_spnSplatnost->value() : 1;
    d.ucetTextOR = m_edtTextOR->text().trimmed();
    d.zakaznikDupliCO = m_chbDuplIco->isChecked();
    // Zero-padded uppercase hex per channel: red 255, green 128, blue 0 gives "FF8000", the form
    // nacist parses back.
    d.barva = QStringLiteral("%1%2%3")
                  .arg(m_barva.red(), 2, 16, QLatin1Char('0'))
                  .arg(m_barva.green(), 2, 16, QLatin1Char('0'))
                  .arg(m_barva.blue(), 2, 16, QLatin1Char('0'))
                  .toUpper();
    // Empty text means no station number. The 9-digit validator keeps any non-empty text within
    // int range.
    d.stk = m_edtStk->text().isEmpty() ? std::nullopt : std::optional<int>(m_edtStk->text().toInt());
    d.sme = m_edtSme->text().isEmpty() ? std::nullopt : std::optional<int>(m_edtSme->text().toInt());
    return d;
}

UctenkyTerminal StrankaProvozovatel::terminalZeStranky() const
{
    // Starts from the loaded terminal row so that fields not on this page keep their values.
    UctenkyTerminal t = m_terminal;
    t.useTerminal = m_chbTerminal->isChecked();
    // Checked TCP stores profile 1 and serial stores 0, the values zobrazitTerminal maps back.
    t.profile = m_rbTcp->isChecked() ? 1 : 0;
    t.simulation = m_chbSimulace->isChecked();
    // Empty numeric fields get defaults: port 1, TCP port 2050, 15 s and 60 s timeouts, log size
    // 1024 and 10 log files.
    t.comPort = celeCislo(m_edtComPort->text(), 1);
    t.comSpeed = m_cbRychlost->currentText().toInt();
    t.comDataBit = m_cbDatoveBity->currentText().toInt();
    t.comStopBit = m_cbStopBity->currentText().toInt();
    // The parity combo index maps to N, O or E in the same order as its items.
    t.comParity
        = QStringList{QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("E")}.at(m_cbParita->currentIndex());
    t.ethHost = m_edtEthHost->text().trimmed();
    t.ethPort = celeCislo(m_edtEthPort->text(), 2050);
    // Seconds become milliseconds: the 3-digit limit allows at most 999 s, stored as 999000.
    t.timeConfirm = celeCislo(m_edtTimeConfirm->text(), 15) * 1000;
    t.timeResponse = celeCislo(m_edtTimeResponse->text(), 60) * 1000;
    t.logLogging = m_chbLogovani->isChecked();
    t.logLevel = m_rbWarning->isChecked() ? QStringLiteral("WARNING") : QStringLiteral("ERROR");
    t.logPath = m_edtLogPath->text();
    t.logMaxSize = celeCislo(m_edtLogMaxSize->text(), 1024);
    t.logHistory = celeCislo(m_edtLogHistory->text(), 10);
    t.posCodePage = m_cbKodovaStranka->currentIndex();
    t.posPrinting = m_cbTiskDokladu->currentIndex();
    return t;
}

// Collects the page into one save request for the service and returns the id the service reports.
int StrankaProvozovatel::ulozit()
{
    NastaveniDodavatele::Ulozeni u;
    u.id = m_cbDodavatel->currentData().toInt();
    u.puvodniIco = m_nacteny.ico;
    u.dodavatel = dodavatelZeStranky();
    // The service gets the loaded numbers plus a changed flag per series. The flag compares texts,
    // so retyping "0005" as "5" counts as a change even though the number is equal.
    u.nactenaRada = {m_nacteny.hotCislo, m_nacteny.podkladFaCislo, m_nacteny.fakCislo};
    for (int r = 0; r < 3; ++r)
        u.zmenenaRada[size_t(r)] = m_edtCislo[r]->text().trimmed() != m_nactenaRada[r];
    u.logo = m_logoFaktury;
    u.logoData = m_logoData;
    u.logoExt = m_logoExt;
    u.terminal = terminalZeStranky();
    // The logo action is sent once; resetting it to lfNic stops the next save from repeating the
    // addition or deletion.
    const int id = m_sluzba.ulozit(u);
    m_logoFaktury = Logo::lfNic;
    // The library on this computer reads its settings from the program
    // folder's file; the terminal in use here is written into it.
    if (u.terminal.useTerminal) {
        // Only an enabled terminal rewrites the configuration file in the program folder; a
        // disabled one leaves the file untouched.
        const QString slozka = m_context.dataModul().nastaveni().Slozka.AppPath;
        payments::KestrelTerminal soubor(slozka);
        // The current file settings are loaded first and passed with the row into
        // configurationFromRow.
        soubor.loadSetting();
        payments::KestrelConfiguration c = payments::configurationFromRow(u.terminal, soubor.getKestrelSetting());
        // A relative log folder (".\Log" of the table's default) belongs to
        // the program folder, not to whatever folder the program started in.
        if (QDir::isRelativePath(c.Logger.PathLog))
            c.Logger.PathLog = QDir::cleanPath(QDir(slozka).filePath(c.Logger.PathLog));
        // Writes the merged configuration, with its log folder resolved against the program
        // folder, back through KestrelTerminal.
        soubor.setKestrelSetting(c);
    }
    return id;
}

} // namespace setup
