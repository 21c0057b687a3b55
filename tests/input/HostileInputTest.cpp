// Every search and text field of the windows fed what an operator can type or
// paste: quotes, LIKE wildcards, comment and statement marks, a 10 000-character
// text, control characters and letters the station's code page lacks. No field
// may raise a database error or crash; a text is stored as the field holds it
// or refused with a message.

#include "support/widgets/Controls.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/WindowTestStation.h"

#include "admin/FrmUzivatele.h"
#include "documents/FrmVyberVozidla.h"
#include "documents/FrmVydaneDoklady.h"
#include "documents/FrmZakaznici.h"
#include "documents/FrmZakaznik.h"
#include "documents/PanelZakazniku.h"
#include "settings/Prava.h"
#include "ui/StorableText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using testsupport::control;

const QStringList& hostileTexts()
{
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
    };
    return texts;
}

// What reaches the operator when the database fails; no message may hold it.
bool looksLikeDatabaseError(const QString& text)
{
    for (const char* sign : {"SQL", "truncation", "Firebird", "transliterate", "arithmetic", "token"}) {
        if (text.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Pastes text over the field's content, as Ctrl+V does: through its validator and length limit.
void paste(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
}

} // namespace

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

private:
    testsupport::TestContext& context() { return m_stanice->context(); }

    std::unique_ptr<testsupport::WindowTestStation> m_stanice;
};

void HostileInputTest::initTestCase()
{
    stationdb::CreateOptions options;
    options.demo = true;
    m_stanice = std::make_unique<testsupport::WindowTestStation>(options);
}

void HostileInputTest::init()
{
    m_stanice->setUp();
    context().uzivatel() = settings::Uzivatel{7, QStringLiteral("Správce"), settings::pravo::kVsechna, true};
}

void HostileInputTest::cleanup()
{
    m_stanice->tearDown();
}

void HostileInputTest::storableTextKeepsWhatTheCodePageHolds()
{
    struct Case
    {
        QString text;
        bool multiLine;
        QString kept;
    };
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
    };
    for (const Case& c : cases)
        QCOMPARE(ui::storableText(c.text, c.multiLine), c.kept);
}

// A guarded field keeps its own validator and length limit; pasted text loses
// only what the database cannot hold.
void HostileInputTest::guardedFieldsRefuseWhatCannotBeStored()
{
    QWidget okno;
    auto* cislice = new QLineEdit(&okno);
    cislice->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), cislice));
    auto* text = new QLineEdit(&okno);
    text->setMaxLength(20);
    auto* heslo = new QLineEdit(&okno);
    heslo->setEchoMode(QLineEdit::Password);
    auto* poznamka = new QPlainTextEdit(&okno);
    ui::guardStorableText(&okno);
    ui::guardStorableText(&okno); // twice changes nothing

    paste(cislice,
          QStringLiteral("12\x01"
                         "3"));
    QCOMPARE(cislice->text(), QStringLiteral("123"));
    paste(cislice, QStringLiteral("12a"));
    QCOMPARE(cislice->text(), QStringLiteral("123"));
    paste(text, QStringLiteral("Škoda \U0001F697 Octavia\t") + QString(100, u'x'));
    QVERIFY(text->text().startsWith(QStringLiteral("Škoda  Octaviax")));
    QVERIFY(text->text().size() <= 20);
    QCOMPARE(ui::storableText(text->text()), text->text());
    paste(heslo, QStringLiteral("日本"));
    QCOMPARE(heslo->text(), QStringLiteral("日本"));
    poznamka->setFocus();
    poznamka->insertPlainText(QStringLiteral("první\nřádek Ж\x02"));
    QCOMPARE(poznamka->toPlainText(), QStringLiteral("první\nřádek "));
}

// The searches of the register, the vehicles, the customers and the users.
void HostileInputTest::searchFieldsTakeAnything()
{
    struct Okno
    {
        const char* nazev;
        std::function<std::unique_ptr<QWidget>()> vytvorit;
        std::function<QLineEdit*(QWidget*)> hledani;
    };
    auto podleJmena = [](QWidget* w) { return control<QLineEdit>(w, "edtHledat"); };
    const Okno okna[] = {
        {"register", [this] { return std::make_unique<documents::FrmVydaneDoklady>(context()); }, podleJmena},
        {"vehicles", [this] { return std::make_unique<documents::FrmVyberVozidla>(context()); }, podleJmena},
        {"customers", [this] { return std::make_unique<documents::FrmZakaznici>(context()); },
         [](QWidget* w) { return static_cast<documents::FrmZakaznici*>(w)->panel()->hledani(); }},
        {"users", [this] { return std::make_unique<admin::FrmUzivatele>(context()); }, podleJmena},
    };
    for (const Okno& o : okna) {
        testsupport::MessageAnswers answers;
        std::unique_ptr<QWidget> okno = o.vytvorit();
        okno->show();
        QVERIFY2(QTest::qWaitForWindowExposed(okno.get()), o.nazev);
        QLineEdit* hledani = o.hledani(okno.get());
        for (const QString& text : hostileTexts()) {
            paste(hledani, text);
            const QString drzi = hledani->text();
            QVERIFY2(drzi.size() <= hledani->maxLength(), o.nazev);
            QCOMPARE(ui::storableText(drzi), drzi);
            QTest::keyClick(hledani, Qt::Key_Return);
            QVERIFY2(okno->isVisible(), qPrintable(QStringLiteral("%1 closed on %2").arg(o.nazev, text.left(40))));
        }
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
        documents::FrmZakaznik editor(context(), 0);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        paste(control<QLineEdit>(&editor, "edtNazev"), QStringLiteral("HOSTILE ") + text);
        paste(control<QLineEdit>(&editor, "edtAdresa"), text);
        paste(control<QLineEdit>(&editor, "edtObec"), text);
        paste(control<QLineEdit>(&editor, "edtPSC"), QStringLiteral("60200"));
        const QString nazev = control<QLineEdit>(&editor, "edtNazev")->text().trimmed();
        const QString adresa = control<QLineEdit>(&editor, "edtAdresa")->text().trimmed();
        const QString obec = control<QLineEdit>(&editor, "edtObec")->text().trimmed();
        QTest::mouseClick(control<QPushButton>(&editor, "btnUlozit"), Qt::LeftButton);
        for (const QString& zprava : answers.texts())
            QVERIFY2(!looksLikeDatabaseError(zprava), qPrintable(zprava));
        if (editor.MResult() != int(documents::FrmZakaznik::Ulozeno)) {
            // Refused: the operator was told why.
            QVERIFY2(!answers.texts().isEmpty(), qPrintable(text.left(40)));
            continue;
        }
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

QTEST_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
