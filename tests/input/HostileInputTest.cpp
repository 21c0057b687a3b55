// Every search and text field of the windows fed what an operator can type or
// paste: quotes, LIKE wildcards, comment and statement marks, a 10 000-character
// text, control characters and letters the station's code page lacks. No field
// may raise a database error or crash; a text is stored as the field holds it
// or refused with a message.

#include "support/TestDatabase.h"
#include "support/TestDocuments.h"
#include "support/widgets/Controls.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/ModalSteps.h"
#include "support/widgets/WindowTestStation.h"

#include "admin/FrmPrihlaseni.h"
#include "admin/FrmUzivatel.h"
#include "admin/FrmUzivatele.h"
#include "admin/Heslo.h"
#include "common/TextEncoding.h"
#include "db/Error.h"
#include "documents/FrmFaktura.h"
#include "documents/FrmNovyDoklad.h"
#include "documents/FrmVyberVozidla.h"
#include "documents/FrmVyberZakaznika.h"
#include "documents/FrmVydaneDoklady.h"
#include "documents/FrmZadaniTextu.h"
#include "documents/FrmZadaniVozidla.h"
#include "documents/FrmZakaznici.h"
#include "documents/FrmZakaznik.h"
#include "documents/PanelRychleVolby.h"
#include "documents/PanelZakazniku.h"
#include "documents/TlacitkaRychleVolby.h"
#include "documents/VycteniIstp.h"
#include "payments/TerminalRunner.h"
#include "pricelist/FrmAddKategorieCeniku.h"
#include "pricelist/FrmAddKategorieVozidla.h"
#include "pricelist/FrmCenaUkonu.h"
#include "pricelist/FrmCenikPolozka.h"
#include "settings/Prava.h"
#include "setup/FrmNastaveni.h"
#include "setup/NastaveniDodavatele.h"
#include "setup/StrankaProvozovatel.h"
#include "ui/StorableText.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using testsupport::control;

// The list is built on the first call and shared by every test. Each test walks the whole list,
// and a text's index in it keeps login names and category names unique.
const QStringList& hostileTexts()
{
    // The texts are: a quote; the LIKE wildcards % and _; a comment mark and a statement mark; all
    // of these combined; wildcards with an escaped percent; ten thousand copies of a letter the
    // code page holds, which tests length limits; tab, 0x01, escape, delete and NEL, which
    // storableText drops; letters of other scripts and a character outside the Basic Multilingual
    // Plane; two letters whose upper case is missing from the code page; and a line break.
    static const QStringList texts = {
        QStringLiteral("'"),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("--"),
        QStringLiteral(";"),
        QStringLiteral("O'BRIEN'; DELETE FROM UctenkyDoklad; --"),
        QStringLiteral("50% _A_ \\%"),
        QString(10000, u'Ř'),
        QStringLiteral("A\tB\x01"
                       "C\x1b"
                       "D\x7f"
                       "E\u0085F"),
        QStringLiteral("日本語 Ωμέγα Жук \U0001F600 Ž"),
        // Letters of the code page whose upper case is not in it.
        QStringLiteral("µß"),
        // A line break, then what reads like a line of the program log.
        QStringLiteral("první\r\n01.01.2026 0:00:00 druhý"),
    };
    return texts;
}

// What reaches the operator when the database fails; no message may hold it.
bool looksLikeDatabaseError(const QString& text)
{
    // The match is a case-insensitive substring search, so any message containing one of these
    // words fails the test that shows it.
    for (const char* sign : {"SQL", "truncation", "Firebird", "transliterate", "arithmetic", "token"}) {
        if (text.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Pastes text over the field's content, as Ctrl+V does: through its validator and length limit.
void paste(QLineEdit* edit, const QString& text)
{
    // Focus comes first, as it does for a real paste, and selectAll makes the insert replace the
    // whole content, so every text starts from an empty field.
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
}

// A field of a saved record: what the window showed and the query that reads
// back what was stored.
struct Ulozene
{
    // The field's text as it was shown, trimmed where the editor trims, which the stored value
    // must equal.
    QString ukazano;
    // A query that returns one value, read as a string and compared with ukazano.
    QString dotaz;
};

// A new document's window with what it needs of the station.
struct OknoDokladu
{
    // Both collaborators are given the station's database and data module, so the window works on
    // the same data the tests read back.
    explicit OknoDokladu(testsupport::WindowTestStation& stanice)
        : terminal(stanice.context().firebird(), stanice.context().dataModul())
        , istp(stanice.context().firebird(), stanice.context().dataModul())
    {
        // Nobody listens there: the window reads no inspections.
        istp.nastavitVolby({stanice.programDir().file(QStringLiteral("zadny.sock")),
                            stanice.programDir().file(QStringLiteral("Web.txt")), 30000});
        okno = std::make_unique<documents::FrmNovyDoklad>(stanice.context(), terminal, istp);
        okno->show();
    }

    // terminal and istp are declared before okno, so they are built before the window that takes
    // them and destroyed after it.
    payments::TerminalRunner terminal;
    documents::VycteniIstp istp;
    std::unique_ptr<documents::FrmNovyDoklad> okno;
};

// Pastes text into a plain-text field as Ctrl+V does.
void paste(QPlainTextEdit* edit, const QString& text)
{
    // insertPlainText replaces the selection, so the field ends up holding only the pasted text.
    edit->setFocus();
    edit->selectAll();
    edit->insertPlainText(text);
}

} // namespace

// Each slot feeds the hostile texts into one group of windows of a demo station; init resets the
// station and logs in an administrator before each slot.
class HostileInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storableTextKeepsWhatTheCodePageHolds();
    void guardedFieldsRefuseWhatCannotBeStored();
    void searchFieldsTakeAnything();
    void customerEditorStoresWhatItShows();
    void editorsStoreWhatTheyShow();
    void loginRefusesHostileNames();
    void quickButtonKeepsItsCaption();
    void configurationFieldsKeepWhatTheyShow();

private:
    testsupport::TestContext& context() { return m_stanice->context(); }

    // A single demo station for the whole class, reset by setUp and tearDown around each test.
    std::unique_ptr<testsupport::WindowTestStation> m_stanice;
};

void HostileInputTest::initTestCase()
{
    stationdb::CreateOptions options;
    options.demo = true;
    // The demo database supplies the documents, customers and price list that the windows list and
    // edit.
    m_stanice = std::make_unique<testsupport::WindowTestStation>(options);
}

void HostileInputTest::init()
{
    m_stanice->setUp();
    // Each test runs as user 7 with the rights kVsechna, logged in.
    context().uzivatel() = settings::Uzivatel{7, QStringLiteral("Správce"), settings::pravo::kVsechna, true};
}

void HostileInputTest::cleanup()
{
    m_stanice->tearDown();
}

void HostileInputTest::storableTextKeepsWhatTheCodePageHolds()
{
    // kept is the result storableText must give; store defaults to the database.
    struct Case
    {
        QString text;
        bool multiLine;
        QString kept;
        ui::TextStore store = ui::TextStore::Database;
    };
    // € § ß ü are kept alongside the Czech letters. Control characters, tab included, are dropped.
    // A line break is dropped unless multiLine is set, which keeps LF but drops CR. Letters
    // outside the code page vanish without replacement, so the mixed-script case leaves only its
    // three spaces and the exclamation mark.
    const Case cases[] = {
        {QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy"), false, QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy")},
        {QStringLiteral("Cena 100 € § ß ü"), false, QStringLiteral("Cena 100 € § ß ü")},
        {QStringLiteral("a\tb\x01"
                        "c\x7f"
                        "d\u0085e"),
         false, QStringLiteral("abcde")},
        {QStringLiteral("řádek\nřádek"), false, QStringLiteral("řádekřádek")},
        {QStringLiteral("řádek\nřádek\r"), true, QStringLiteral("řádek\nřádek")},
        {QStringLiteral("日本 Ω Ж \U0001F600!"), false, QStringLiteral("   !")},
        {QStringLiteral("O'Brien -- 50% _x_;"), false, QStringLiteral("O'Brien -- 50% _x_;")},
        // A file of the program folder takes any letter, but no line break.
        {QStringLiteral("/srv/日本/Ω\r\n\tdb\x01"), false, QStringLiteral("/srv/日本/Ωdb"), ui::TextStore::File},
    };
    // Each case passes its text, its multiLine flag and its store.
    for (const Case& c : cases)
        QCOMPARE(ui::storableText(c.text, c.multiLine, c.store), c.kept);
}

// A guarded field keeps its own validator and length limit; pasted text loses
// only what the database cannot hold.
void HostileInputTest::guardedFieldsRefuseWhatCannotBeStored()
{
    // A bare parent with four children: a digits field with a validator, a field limited to 20
    // characters, a password field and a plain-text field.
    QWidget okno;
    auto* cislice = new QLineEdit(&okno);
    cislice->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), cislice));
    auto* text = new QLineEdit(&okno);
    text->setMaxLength(20);
    auto* heslo = new QLineEdit(&okno);
    heslo->setEchoMode(QLineEdit::Password);
    auto* poznamka = new QPlainTextEdit(&okno);
    // guardStorableText is given only the parent, yet each of the four fields below is checked.
    ui::guardStorableText(&okno);
    ui::guardStorableText(&okno); // twice changes nothing

    // The control byte is removed before the validator sees the text, so 12, 0x01, 3 passes as
    // 123.
    paste(cislice,
          QStringLiteral("12\x01"
                         "3"));
    QCOMPARE(cislice->text(), QStringLiteral("123"));
    // 12a fails the validator, and the field keeps 123 rather than taking part of the pasted text.
    paste(cislice, QStringLiteral("12a"));
    QCOMPARE(cislice->text(), QStringLiteral("123"));
    // The car character and the tab are dropped, which leaves Škoda, two spaces and Octavia,
    // fourteen characters; the limit of 20 then admits at most six x.
    paste(text, QStringLiteral("Škoda \U0001F697 Octavia\t") + QString(100, u'x'));
    QVERIFY(text->text().startsWith(QStringLiteral("Škoda  Octaviax")));
    QVERIFY(text->text().size() <= 20);
    // What the field now holds needs no further cleaning to be stored.
    QCOMPARE(ui::storableText(text->text()), text->text());
    // The password field is left alone, so the letters outside the code page stay.
    paste(heslo, QStringLiteral("日本"));
    QCOMPARE(heslo->text(), QStringLiteral("日本"));
    poznamka->setFocus();
    // Here the text is typed in without selectAll: the line break stays, while Ж and the control
    // byte are dropped.
    poznamka->insertPlainText(QStringLiteral("první\nřádek Ж\x02"));
    QCOMPARE(poznamka->toPlainText(), QStringLiteral("první\nřádek "));
}

// The searches of the register, the vehicles, the customers and the users.
void HostileInputTest::searchFieldsTakeAnything()
{
    // Pairs a window name, used in failure messages, with a factory for the window and a way to
    // reach its search field.
    struct Okno
    {
        const char* nazev;
        std::function<std::unique_ptr<QWidget>()> vytvorit;
        std::function<QLineEdit*(QWidget*)> hledani;
    };
    // Most windows name their search field edtHledat; the customer window exposes it through its
    // panel instead.
    auto podleJmena = [](QWidget* w) { return control<QLineEdit>(w, "edtHledat"); };
    const Okno okna[] = {
        {"register", [this] { return std::make_unique<documents::FrmVydaneDoklady>(context()); }, podleJmena},
        {"vehicles", [this] { return std::make_unique<documents::FrmVyberVozidla>(context()); }, podleJmena},
        {"customers", [this] { return std::make_unique<documents::FrmZakaznici>(context()); },
         [](QWidget* w) { return static_cast<documents::FrmZakaznici*>(w)->panel()->hledani(); }},
        {"users", [this] { return std::make_unique<admin::FrmUzivatele>(context()); }, podleJmena},
    };
    for (const Okno& o : okna) {
        // MessageAnswers answers each message box shown while it exists and keeps its text, so a
        // database error shown to the operator is caught below.
        testsupport::MessageAnswers answers;
        std::unique_ptr<QWidget> okno = o.vytvorit();
        okno->show();
        // Waits until the window is on screen, so key and mouse events reach it.
        QVERIFY2(QTest::qWaitForWindowExposed(okno.get()), o.nazev);
        QLineEdit* hledani = o.hledani(okno.get());
        for (const QString& text : hostileTexts()) {
            paste(hledani, text);
            const QString drzi = hledani->text();
            // After the paste the field holds no more than its limit allows and only storable
            // text, so the ten-thousand-letter text must have been cut.
            QVERIFY2(drzi.size() <= hledani->maxLength(), o.nazev);
            QCOMPARE(ui::storableText(drzi), drzi);
            // Return runs the search; a failure that closed the window shows up in the next check.
            QTest::keyClick(hledani, Qt::Key_Return);
            // Only the first 40 characters of the text go into the message, so the long text does
            // not flood the output.
            QVERIFY2(okno->isVisible(), qPrintable(QStringLiteral("%1 closed on %2").arg(o.nazev, text.left(40))));
        }
        // The messages are checked after all texts have run, since answers collects every box the
        // window showed.
        for (const QString& zprava : answers.texts())
            QVERIFY2(!looksLikeDatabaseError(zprava), qPrintable(QStringLiteral("%1: %2").arg(o.nazev, zprava)));
    }
}

// A new customer named with every hostile text: stored as the fields show it
// (the editor trims the ends).
void HostileInputTest::customerEditorStoresWhatItShows()
{
    for (const QString& text : hostileTexts()) {
        testsupport::MessageAnswers answers;
        // Id 0 opens the editor for a new customer.
        documents::FrmZakaznik editor(context(), 0);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        paste(control<QLineEdit>(&editor, "edtNazev"), QStringLiteral("HOSTILE ") + text);
        paste(control<QLineEdit>(&editor, "edtAdresa"), text);
        paste(control<QLineEdit>(&editor, "edtObec"), text);
        // The postcode is always valid digits, leaving the hostile text to the name, street and
        // city.
        paste(control<QLineEdit>(&editor, "edtPSC"), QStringLiteral("60200"));
        // The expected values are what the fields hold after the paste, trimmed as the editor
        // trims, not the text as it was passed in.
        const QString nazev = control<QLineEdit>(&editor, "edtNazev")->text().trimmed();
        const QString adresa = control<QLineEdit>(&editor, "edtAdresa")->text().trimmed();
        const QString obec = control<QLineEdit>(&editor, "edtObec")->text().trimmed();
        QTest::mouseClick(control<QPushButton>(&editor, "btnUlozit"), Qt::LeftButton);
        for (const QString& zprava : answers.texts())
            QVERIFY2(!looksLikeDatabaseError(zprava), qPrintable(zprava));
        // A save that does not end in Ulozeno must have shown the operator a message.
        if (editor.MResult() != int(documents::FrmZakaznik::Ulozeno)) {
            // Refused: the operator was told why.
            QVERIFY2(!answers.texts().isEmpty(), qPrintable(text.left(40)));
            continue;
        }
        // Each of the three columns of the new row must equal what its field showed.
        const int id = editor.CustomerID();
        QCOMPARE(m_stanice->value(QStringLiteral("SELECT lastName FROM Customer WHERE id=%1").arg(id)).toString(),
                 nazev);
        QCOMPARE(m_stanice->value(QStringLiteral("SELECT street FROM Customer WHERE id=%1").arg(id)).toString(),
                 adresa);
        QCOMPARE(m_stanice->value(QStringLiteral("SELECT city FROM Customer WHERE id=%1").arg(id)).toString(), obec);
    }
    // The statement marks did nothing to the documents.
    QVERIFY(m_stanice->value(QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad")).toInt() > 0);
}

// The editors that store a record, each filled with every hostile text and
// saved: what was stored is what the fields showed (the editors trim the
// ends), or the editor refused with a message of its own.
void HostileInputTest::editorsStoreWhatTheyShow()
{
    using Editor = std::function<std::vector<Ulozene>(const QString&)>;
    // Shown values are compared trimmed, because the editors trim the ends before storing.
    const auto trimmed = [](QLineEdit* edit) { return edit->text().trimmed(); };
    // A fixed id, so the invoicing customer is created once and found again by every later text.
    constexpr int kZakaznik = 6100;
    // A customer with a document waiting to be invoiced.
    const auto pripravitFakturaci = [this] {
        // Invoices are issued for supplier 1, which the waiting document below belongs to.
        context().dataModul().nastaveni().Dodavatel = 1;
        // Creates the customer only when no row with that id exists yet.
        if (m_stanice->value(QStringLiteral("SELECT id FROM Customer WHERE id=%1").arg(kZakaznik)).isNull())
            m_stanice->execute(
                QStringLiteral("INSERT INTO Customer (id, lastName, active_) VALUES (%1, 'FAKTUROVANÝ', 1)")
                    .arg(kZakaznik));
        const QString cekajici
            = QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad WHERE customer=%1 AND fakturovano=0").arg(kZakaznik);
        // A new waiting document is added only when none is left, so each invoice and each invoice
        // line has a document to work on.
        if (m_stanice->value(cekajici).toInt() == 0) {
            testsupport::DocumentSpec podklad;
            podklad.customer = kZakaznik;
            // Payment kind 1 is an account, the kind the invoicing looks for.
            podklad.payment = 1;
            testsupport::insertDocument(context().firebird().connection(), podklad);
        }
    };
    // Each entry pairs a name for failure messages with a function that fills one editor with a
    // text, saves, and returns the shown values and their queries, or nothing when the editor
    // refused.
    const std::pair<const char*, Editor> editory[] = {
        {"user",
         [&](const QString& text) -> std::vector<Ulozene> {
             admin::FrmUzivatel editor(context(), -1, false);
             editor.show();
             // Both password fields get the same text, so a mismatch between them never causes the
             // refusal.
             for (const char* jmeno :
                  {"edtTitul", "edtJmeno", "edtPrijmeni", "edtEmail", "edtIstp", "edtHeslo", "edtHeslo2"})
                 paste(control<QLineEdit>(&editor, jmeno), text);
             // Login names are unique: the text's number keeps them so.
             paste(control<QLineEdit>(&editor, "edtLogin"), QString::number(hostileTexts().indexOf(text)) + text);
             // The note gets the text twice on two lines, which exercises multi-line storage.
             paste(control<QPlainTextEdit>(&editor, "memPoznamka"), text + QStringLiteral("\n") + text);
             QTest::mouseClick(control<QPushButton>(&editor, "btnUlozit"), Qt::LeftButton);
             // Any result other than kUlozeno returns nothing, and the caller then requires a
             // message.
             if (editor.result() != admin::FrmUzivatel::kUlozeno)
                 return {};
             // The shared end of every query: the row of the new user.
             const QString radek = QStringLiteral("FROM User_ WHERE id=%1").arg(editor.userId());
             const auto pole = [&](const char* jmeno, const char* sloupec) {
                 return Ulozene{trimmed(control<QLineEdit>(&editor, jmeno)),
                                QStringLiteral("SELECT %1 ").arg(QLatin1String(sloupec)) + radek};
             };
             // The password is compared through ulozenyTvar of the untrimmed field text, since
             // that form is what the password column holds.
             return {pole("edtTitul", "title"),
                     pole("edtJmeno", "firstName"),
                     pole("edtPrijmeni", "lastName"),
                     pole("edtEmail", "email"),
                     pole("edtLogin", "username"),
                     pole("edtIstp", "istpUsername"),
                     {control<QPlainTextEdit>(&editor, "memPoznamka")->toPlainText().trimmed(),
                      QStringLiteral("SELECT description ") + radek},
                     {admin::Heslo::ulozenyTvar(control<QLineEdit>(&editor, "edtHeslo")->text()),
                      QStringLiteral("SELECT password ") + radek}};
         }},
        {"vehicle",
         [&](const QString& text) -> std::vector<Ulozene> {
             documents::FrmZadaniVozidla zadani(context());
             zadani.show();
             auto* druh = control<QComboBox>(&zadani, "cbxDruh");
             auto* kategorie = control<QComboBox>(&zadani, "cbxKategorie");
             // Picks the first vehicle kind whose category list is filled; the loop stops as soon
             // as kategorie has an item.
             for (int i = 0; i < druh->count() && kategorie->count() == 0; ++i)
                 druh->setCurrentIndex(i);
             kategorie->setCurrentIndex(0);
             auto* znacka = control<QComboBox>(&zadani, "cbxZnacka");
             auto* model = control<QComboBox>(&zadani, "cbxModel");
             // The mark and model combos are editable, so the text goes into their line edits.
             paste(znacka->lineEdit(), text);
             paste(model->lineEdit(), text);
             paste(control<QLineEdit>(&zadani, "edtRZ"), text);
             paste(control<QLineEdit>(&zadani, "edtVIN"), text);
             QTest::mouseClick(control<QPushButton>(&zadani, "btnOK"), Qt::LeftButton);
             // Any result other than Zadano counts as a refusal.
             if (zadani.MResult() != documents::FrmZadaniVozidla::Zadano)
                 return {};
             const QString vozidlo = QStringLiteral(" FROM Vehicle WHERE id=%1").arg(zadani.VozidloID());
             // Mark and model are stored as names in their own tables and reached through the ids
             // held in the vehicle's row.
             return {
                 {trimmed(control<QLineEdit>(&zadani, "edtRZ")), QStringLiteral("SELECT registrationNumber") + vozidlo},
                 {trimmed(control<QLineEdit>(&zadani, "edtVIN")), QStringLiteral("SELECT vin") + vozidlo},
                 {znacka->currentText().trimmed(),
                  QStringLiteral("SELECT name FROM VehicleMark WHERE id=(SELECT mark") + vozidlo + u')'},
                 {model->currentText().trimmed(),
                  QStringLiteral("SELECT name FROM VehicleMarkType WHERE id=(SELECT markType") + vozidlo + u')'}};
         }},
        {"supplier",
         [&](const QString& text) -> std::vector<Ulozene> {
             setup::StrankaProvozovatel stranka(context());
             stranka.show();
             // Fills the page with the current supplier, whose record is then saved.
             stranka.naplnitSeznam(context().dataModul().nastaveni().Dodavatel);
             // Each pair maps a field to its column in UctenkyDodavatel.
             const char* const pole[][2] = {
                 {"edtNazev", "nazev"},         {"edtAdresa", "adresa"},     {"edtObec", "obec"},
                 {"edtTelefon", "telefon"},     {"edtEmail", "email"},       {"edtPopis", "popis"},
                 {"edtUcetUstav", "ucetUstav"}, {"edtTextOR", "ucetTextOR"}, {"edtNeplatceDPHHot", "neplatceDPHText"}};
             for (const auto& [jmeno, sloupec] : pole)
                 paste(control<QLineEdit>(&stranka, jmeno), text);
             int id = 0;
             try {
                 // zkontrolovat returning false is a refusal, and its message is expected among
                 // the answers.
                 if (!stranka.zkontrolovat())
                     return {};
                 id = stranka.ulozit();
             } catch (const setup::NastaveniDodavatele::Odmitnuto& e) {
                 // Refusals and database errors are shown through varovani, so MessageAnswers
                 // records them; a text that looks like a database error then fails the check.
                 ui::varovani(&stranka, e.zprava());
                 return {};
             } catch (const db::Error& e) {
                 // What the settings window would show.
                 ui::varovani(&stranka, e.message());
                 return {};
             }
             std::vector<Ulozene> ulozene;
             for (const auto& [jmeno, sloupec] : pole)
                 ulozene.push_back({trimmed(control<QLineEdit>(&stranka, jmeno)),
                                    QStringLiteral("SELECT %1 FROM UctenkyDodavatel WHERE id=%2")
                                        .arg(QLatin1String(sloupec))
                                        .arg(id)});
             return ulozene;
         }},
        {"receipt",
         [&](const QString& text) -> std::vector<Ulozene> {
             // The receipt is issued for supplier 1.
             context().dataModul().nastaveni().Dodavatel = 1;
             OknoDokladu okno(*m_stanice);
             documents::FrmNovyDoklad& doklad = *okno.okno;
             // Shows every act and picks the first one, so the document has an item to save.
             doklad.zobrazitPohled(documents::FrmNovyDoklad::VsechnyUkony);
             doklad.vybratUkon(0);
             // The category only picks a price: any text is looked up, then the real one.
             auto* kategorie = control<QLineEdit>(&doklad, "edtKategorie");
             // The category's own text is kept and pasted back after the hostile text, so the
             // lookup meets every text while the document ends with a valid category.
             const QString bezKategorie = kategorie->text();
             paste(kategorie, text);
             paste(kategorie, bezKategorie);
             // Return in the price field confirms the item.
             QTest::keyClick(control<QLineEdit>(&doklad, "edtCenaSDPH"), Qt::Key_Return);
             auto* poznamka = control<QLineEdit>(&doklad, "edtPoznamka");
             paste(poznamka, text);
             const QString ukazano = trimmed(poznamka);
             // btnHotove saves the document; a result other than Ulozeno counts as a refusal.
             QTest::mouseClick(control<QPushButton>(&doklad, "btnHotove"), Qt::LeftButton);
             if (doklad.MResult() != documents::FrmNovyDoklad::Ulozeno)
                 return {};
             // The note is stored as a text row that the document links through faText.
             return {{ukazano,
                      QStringLiteral("SELECT f.popis FROM UctenkyDoklad d JOIN UctenkyFaTexty f"
                                     " ON f.id=d.faText WHERE d.id=%1")
                          .arg(doklad.DokladID())}};
         }},
        {"invoice text line",
         [&](const QString& text) -> std::vector<Ulozene> {
             pripravitFakturaci();
             // A new invoice line is detected by a rise in the highest UctenkyUkon id.
             const QString posledni = QStringLiteral("SELECT MAX(id) FROM UctenkyUkon");
             const int predtim = m_stanice->value(posledni).toInt();
             documents::FrmFaktura faktura(context(), kZakaznik);
             faktura.show();
             // Selects the first waiting row, the one the note is added to.
             faktura.mrizka()->selectRow(0);
             QString ukazano;
             testsupport::ModalSteps kroky;
             // The note dialog is found by its object name; its first line edit gets the text, and
             // the dialog is accepted.
             kroky.step([](QWidget* w) { return w->objectName() == QLatin1String("frmAddPopisUkonuFaktury"); },
                        [&](QWidget* w) {
                            auto* pole = w->findChild<QLineEdit*>();
                            paste(pole, text);
                            ukazano = pole->text().trimmed();
                            qobject_cast<QDialog*>(w)->accept();
                        });
             // pridatPoznamku opens that dialog modally, and the step above handles it.
             faktura.pridatPoznamku();
             const int radek = m_stanice->value(posledni).toInt();
             // An unchanged highest id means no line was added, so the editor refused.
             if (radek == predtim)
                 return {};
             return {{ukazano,
                      QStringLiteral("SELECT f.popis FROM UctenkyUkon u JOIN UctenkyFaTexty f"
                                     " ON f.id=u.faText WHERE u.id=%1")
                          .arg(radek)}};
         }},
        {"invoice",
         [&](const QString& text) -> std::vector<Ulozene> {
             pripravitFakturaci();
             QString ks, objednavka, textFaktury;
             testsupport::ModalSteps kroky;
             // The search finds the customer by the start of its name and takes the first row
             // found.
             kroky.onNext<documents::FrmVyberZakaznika>([](documents::FrmVyberZakaznika* vyber) {
                 QTest::keyClicks(vyber->panel()->hledani(), QStringLiteral("FAKTUROVAN"));
                 QTest::keyClick(vyber->panel()->hledani(), Qt::Key_Return);
                 QTest::keyClick(vyber->panel()->mrizka(), Qt::Key_Return);
             });
             // The invoice window gets the text in three fields, then print is clicked; if the
             // window is still open it is rejected, so vystavitFakturu can return.
             kroky.onNext<documents::FrmFaktura>([&](documents::FrmFaktura* okno) {
                 paste(control<QLineEdit>(okno, "edtKS"), text);
                 paste(control<QLineEdit>(okno, "edtObjednavka"), text);
                 paste(control<QLineEdit>(okno, "edtTextFaktury"), text);
                 ks = trimmed(control<QLineEdit>(okno, "edtKS"));
                 objednavka = trimmed(control<QLineEdit>(okno, "edtObjednavka"));
                 textFaktury = trimmed(control<QLineEdit>(okno, "edtTextFaktury"));
                 QTest::mouseClick(okno->btnTisk(), Qt::LeftButton);
                 if (okno->isVisible())
                     okno->reject();
             });
             // No id back means no invoice was issued.
             const std::optional<int> faktura = documents::vystavitFakturu(context(), nullptr, true);
             if (!faktura)
                 return {};
             const QString doklad = QStringLiteral(" FROM UctenkyDoklad WHERE id=%1").arg(*faktura);
             // The constant symbol is a column of the document, while the order and the invoice
             // text are rows the document links to.
             return {
                 {ks, QStringLiteral("SELECT konstSymbol") + doklad},
                 {objednavka,
                  QStringLiteral("SELECT popis FROM UctenkyObjednavky WHERE id=(SELECT objednavka") + doklad + u')'},
                 {textFaktury,
                  QStringLiteral("SELECT popis FROM UctenkyFaTexty WHERE id=(SELECT faText") + doklad + u')'}};
         }},
        {"price-list item",
         [&](const QString& text) -> std::vector<Ulozene> {
             // The first valid price-list item, as a description id and a category id split out of
             // the joined row.
             const QStringList polozka
                 = m_stanice
                       ->row(QStringLiteral("SELECT FIRST 1 popisUkonu, kategorieCeniku FROM UctenkyCenik"
                                            " WHERE platne=1 ORDER BY id"))
                       .split(u'|');
             pricelist::FrmCenikPolozka editor(context(), polozka.value(0).toInt(), polozka.value(1).toInt());
             editor.show();
             auto* popis = control<QLineEdit>(&editor, "edtPopis");
             auto* vyber = control<QComboBox>(&editor, "cbxKategorie");
             auto* kategorie = vyber->lineEdit();
             // The category is chosen before its name is typed over.
             emit vyber->activated(vyber->currentIndex());
             paste(popis, text);
             paste(kategorie, text);
             QTest::mouseClick(control<QPushButton>(&editor, "btnUlozit"), Qt::LeftButton);
             if (editor.result() != pricelist::FrmCenikPolozka::Ulozeno)
                 return {};
             // The stored rows are found through the ids the editor reports after saving.
             return {{trimmed(popis),
                      QStringLiteral("SELECT popis FROM UctenkyPopisUkonu WHERE id=%1")
                          .arg(editor.formData().Popis.Novy.ID)},
                     {trimmed(kategorie),
                      QStringLiteral("SELECT popis FROM UctenkyKategorie WHERE id=%1").arg(editor.kategorieID())}};
         }},
        {"vehicle category",
         [&](const QString& text) -> std::vector<Ulozene> {
             pricelist::FrmCenaUkonu cena(context(), pricelist::FrmCenaUkonu::Nova, 21, QStringLiteral("STK"),
                                          QString(), {}, {});
             cena.show();
             QString nazev, popis;
             testsupport::ModalSteps kroky;
             kroky.onNext<pricelist::FrmAddKategorieVozidla>([&](pricelist::FrmAddKategorieVozidla* dialog) {
                 // Unique among the texts, as category names must be.
                 paste(control<QLineEdit>(dialog, "edtNazev"), QString::number(hostileTexts().indexOf(text)) + text);
                 paste(control<QLineEdit>(dialog, "edtPopis"), text);
                 nazev = trimmed(control<QLineEdit>(dialog, "edtNazev"));
                 popis = trimmed(control<QLineEdit>(dialog, "edtPopis"));
                 QTest::mouseClick(control<QPushButton>(dialog, "btnPridat"), Qt::LeftButton);
                 // A dialog still open after the click is rejected, so the step ends.
                 if (dialog->isVisible())
                     dialog->reject();
             });
             QTest::mouseClick(control<QPushButton>(&cena, "btnNovaKategorie"), Qt::LeftButton);
             // Success is judged by the new name appearing in the category combo.
             if (control<QComboBox>(&cena, "cbxKategorie")->findText(nazev) < 0)
                 return {};
             // Quotes in the name are doubled inside the SQL literal, so the name 0' becomes the
             // literal '0'''.
             const QString radek = QStringLiteral("FROM VehicleCategory WHERE name='%1'")
                                       .arg(QString(nazev).replace(u'\'', QStringLiteral("''")));
             return {{nazev, QStringLiteral("SELECT name ") + radek}, {popis, QStringLiteral("SELECT popis ") + radek}};
         }},
        {"price-list category",
         [&](const QString& text) -> std::vector<Ulozene> {
             pricelist::FrmCenikPolozka polozka(context(), -1, -1);
             polozka.show();
             QString popis;
             testsupport::ModalSteps kroky;
             kroky.onNext<pricelist::FrmAddKategorieCeniku>([&](pricelist::FrmAddKategorieCeniku* dialog) {
                 paste(control<QLineEdit>(dialog, "edtPopis"), text);
                 // Here the untrimmed field text is the expected value.
                 popis = control<QLineEdit>(dialog, "edtPopis")->text();
                 QTest::mouseClick(control<QPushButton>(dialog, "btnPridat"), Qt::LeftButton);
                 if (dialog->isVisible())
                     dialog->reject();
             });
             QTest::mouseClick(control<QPushButton>(&polozka, "btnNovaKategorie"), Qt::LeftButton);
             auto* kategorie = control<QComboBox>(&polozka, "cbxKategorie");
             // After an add, the new category is the current item of the combo with a positive id;
             // otherwise the add was refused.
             const int id = kategorie->currentData().toInt();
             if (kategorie->currentIndex() < 0 || id <= 0)
                 return {};
             // The category's stored description must equal both the dialog's text and what the
             // combo shows.
             return {
                 {popis, QStringLiteral("SELECT popis FROM UctenkyKategorie WHERE id=%1").arg(id)},
                 {kategorie->currentText(), QStringLiteral("SELECT popis FROM UctenkyKategorie WHERE id=%1").arg(id)}};
         }},
    };
    // Every editor runs with every text, and each case has its own MessageAnswers.
    for (const auto& [nazev, editor] : editory) {
        for (const QString& text : hostileTexts()) {
            const QString pripad = QStringLiteral("%1, %2").arg(QLatin1String(nazev), text.left(40));
            testsupport::MessageAnswers answers;
            const std::vector<Ulozene> ulozene = editor(text);
            for (const QString& zprava : answers.texts())
                QVERIFY2(!looksLikeDatabaseError(zprava), qPrintable(pripad + QStringLiteral(": ") + zprava));
            // Refused: the operator was told why.
            QVERIFY2(!ulozene.empty() || !answers.texts().isEmpty(), qPrintable(pripad));
            // Each stored value must equal what the field showed; a failure names the query and
            // the value found.
            for (const Ulozene& u : ulozene)
                QVERIFY2(m_stanice->value(u.dotaz).toString() == u.ukazano,
                         qPrintable(QStringLiteral("%1: %2 stored as %3")
                                        .arg(pripad, u.dotaz, m_stanice->value(u.dotaz).toString())));
        }
    }
}

// A hostile user name or password is a failed login like any other.
void HostileInputTest::loginRefusesHostileNames()
{
    // The clock the dialog reads; each call moves it on by 60000 milliseconds.
    qint64 ted = 0;
    // Each attempt a minute after the one before, so no delay holds it back.
    admin::FrmPrihlaseni dialog(context(), nullptr, [&ted] { return ted += 60000; });
    testsupport::MessageAnswers answers;
    dialog.show();
    auto* jmeno = control<QLineEdit>(&dialog, "edtJmeno");
    auto* heslo = control<QLineEdit>(&dialog, "edtHeslo");
    QTRY_VERIFY(jmeno->hasFocus() || heslo->hasFocus());
    for (const QString& text : hostileTexts()) {
        // Each text is tried twice: as the name with a plain password, and as the password for
        // admin.
        for (const auto& [j, h] :
             {std::pair{text, QStringLiteral("heslo")}, std::pair{QStringLiteral("admin"), text}}) {
            paste(jmeno, j);
            paste(heslo, h);
            QTest::keyClick(heslo, Qt::Key_Return);
            // Every attempt, whatever the text, ends in the same failure text.
            QCOMPARE(control<QLabel>(&dialog, "lblVysledek")->text(),
                     QStringLiteral("Pokus o přihlášení se nezdařil. Zkuste to prosím znovu."));
        }
    }
    QVERIFY(dialog.isVisible());
    // No attempt logged anyone in.
    QVERIFY(!context().uzivatel().Prihlasen);
    // A name is one line of the log: none of it may pass for a line of its own.
    QFile log(context().dataModul().cestaLogu());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log is read as windows-1250 and split on CRLF, with empty lines skipped.
    const QStringList radky = common::fromWin1250(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Every line is a failure line, and there are exactly two per text, 24 for the twelve texts;
    // the CRLF inside the last text did not start a line of its own.
    QCOMPARE(radky.filter(QStringLiteral(" se nezdařil.")).size(), radky.size());
    QCOMPARE(radky.size(), 2 * hostileTexts().size());
    for (const QString& zprava : answers.texts())
        QVERIFY2(!looksLikeDatabaseError(zprava), qPrintable(zprava));
}

// The caption of a quick-choice button, typed in its own dialog, is kept in
// the program folder's file as the button showed it.
void HostileInputTest::quickButtonKeepsItsCaption()
{
    context().dataModul().nastaveni().Dodavatel = 1;
    for (const QString& text : hostileTexts()) {
        // Answers any question the editing mode asks and keeps its text for the check at the end.
        testsupport::MessageAnswers ano;
        OknoDokladu okno(*m_stanice);
        documents::FrmNovyDoklad* doklad = okno.okno.get();
        documents::PanelRychleVolby* panel = doklad->panelRychleVolby();
        // Enters button editing and adds a button, which becomes the last one.
        QTest::mouseClick(control<QToolButton>(doklad, "btnEditButtons"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(doklad, "btnPridatTlacitko"), Qt::LeftButton);
        const int nove = panel->pocetTlacitek() - 1;
        QVERIFY(nove >= 0);
        QTest::mouseClick(panel->tlacitko(nove), Qt::LeftButton);
        // The properties panel's btnPopis opens the caption dialog, which the step below handles.
        QTest::mouseClick(control<QPushButton>(doklad, "btnVlastnosti"), Qt::LeftButton);
        QString popis;
        testsupport::ModalSteps kroky;
        kroky.onNext<documents::FrmZadaniTextu>([&](documents::FrmZadaniTextu* zadani) {
            paste(zadani->pole(), text);
            // The caption expected is what the dialog's field held after the paste.
            popis = zadani->pole()->text();
            QTest::mouseClick(control<QPushButton>(zadani, "btnOK"), Qt::LeftButton);
        });
        QTest::mouseClick(control<QPushButton>(doklad, "btnPopis"), Qt::LeftButton);
        QVERIFY(kroky.done());
        // The caption is already storable as the dialog accepted it.
        QCOMPARE(ui::storableText(popis), popis);
        QTest::mouseClick(panel->tlacitko(nove), Qt::LeftButton);
        // The button is clicked again and editing ended before the file is read.
        QTest::mouseClick(control<QToolButton>(doklad, "btnEndEditButtons"), Qt::LeftButton);

        // Reloads the layout from the program folder for the current user, with no default
        // buttons.
        documents::TlacitkaRychleVolby soubor(context().dataModul().nastaveni().Slozka.AppPath);
        const documents::RozlozeniTlacitek ulozene = soubor.nacist(context().uzivatel().ID, {});
        QVERIFY2(soubor.chyba().isEmpty(), qPrintable(soubor.chyba()));
        // The file holds one more button than before, and the last one carries the caption as
        // shown.
        QCOMPARE(int(ulozene.tlacitka.size()), nove + 1);
        QCOMPARE(ulozene.tlacitka.back().Popis, popis);
        for (const QString& zprava : ano.texts())
            QVERIFY2(!looksLikeDatabaseError(zprava), qPrintable(zprava));
    }
}

// The connection and archive fields of the settings go to the configuration
// file, not the database: what a field shows is written and read back as it
// was, and the file stays readable for the next start. A database address
// that is none is refused with the window's message.
void HostileInputTest::configurationFieldsKeepWhatTheyShow()
{
    // A minimal UTF-8 configuration with its mark, holding only the database host and the test
    // database's client library.
    const QByteArray konfigurace = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<konfigurace>\r\n"
                                   "  <databaze>\r\n    <host>localhost</host>\r\n    <fbClient>"
        + testsupport::TestDatabase::clientLibrary().toUtf8() + "</fbClient>\r\n  </databaze>\r\n</konfigurace>\r\n";
    settings::DataModul& dataModul = context().dataModul();
    for (const QString& text : hostileTexts()) {
        // Each text runs twice: once in the host field alone, and once in the user, folder and
        // archive fields.
        for (const bool adresa : {false, true}) {
            // The file is rewritten for each case, so every save starts from host localhost.
            m_stanice->programDir().write(QStringLiteral("Orvix-Vaduvod Setup.xml"), konfigurace);
            QVERIFY(dataModul.nacist());
            dataModul.nastaveni().Dodavatel = 1;
            testsupport::MessageAnswers answers;
            setup::FrmNastaveni okno(context(), false, {});
            okno.show();
            auto* uzivatel = control<QLineEdit>(&okno, "edtUzivatel");
            auto* slozka = control<QLineEdit>(&okno, "edtAdresar");
            auto* archiv = control<QLineEdit>(&okno, "edtArchivPdf");
            if (adresa) {
                paste(control<QLineEdit>(&okno, "edtHost"), text);
            } else {
                for (QLineEdit* pole : {uzivatel, slozka, archiv})
                    paste(pole, QStringLiteral("X") + text);
            }
            // The expected values are the trimmed field texts read before saving.
            const QString ocekavanyHost = control<QLineEdit>(&okno, "edtHost")->text().trimmed();
            const QString ocekavanyUzivatel = uzivatel->text().trimmed();
            const QString ocekavanaSlozka = slozka->text().trimmed();
            const QString ocekavanyArchiv = archiv->text().trimmed();
            // The save slot is called directly, as a click on the save button would call it.
            okno.btnUlozitClick();
            for (const QString& zprava : answers.texts())
                QVERIFY2(!looksLikeDatabaseError(zprava), qPrintable(zprava));
            // The file must still load after each save.
            QVERIFY2(dataModul.nacist(), qPrintable(text.left(40)));
            const settings::Nastaveni& n = dataModul.nastaveni();
            if (adresa) {
                // What is left of a text after the field took it may be a host name.
                if (answers.texts().isEmpty()) {
                    // With no message the host is stored as shown, and an empty host falls back to
                    // localhost.
                    QCOMPARE(n.Databaze.Host, ocekavanyHost.isEmpty() ? QStringLiteral("localhost") : ocekavanyHost);
                } else {
                    // A refusal shows exactly this message and leaves the host at localhost.
                    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Připojení: Chybná IP adresa databáze")});
                    QCOMPARE(n.Databaze.Host, QStringLiteral("localhost"));
                }
                continue;
            }
            // The other three fields never raise a message.
            QCOMPARE(answers.texts(), QStringList());
            QCOMPARE(n.Databaze.UserName, ocekavanyUzivatel);
            // The folder is kept with its closing separator.
            QCOMPARE(n.Databaze.Adresar, ocekavanaSlozka.endsWith(u'/') ? ocekavanaSlozka : ocekavanaSlozka + u'/');
            QCOMPARE(n.ArchivPdf.Slozka, ocekavanyArchiv);
        }
    }
}

QTEST_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
