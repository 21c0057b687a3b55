/*
 * Exercises the customer list and the customer editor against a station database. Each test
 * creates Customer rows through the zakaznik helper, then searches through SeznamZakazniku or
 * saves through ZakaznikEditace, and reads rows back as '|'-joined text. The searches cover where
 * a word may match, quotes and wildcards taken as plain characters, ordering, and the chooser for
 * invoicing. The saves cover a change written in place, a change that retires the row and stores a
 * new version, refused identification numbers, and new customers.
 */
#include "StationTest.h"

#include "documents/SeznamZakazniku.h"
#include "documents/ZakaznikEditace.h"

#include "db/Error.h"

using documents::FiltrZakazniku;
using documents::SeznamZakazniku;
using documents::Zakaznik;
using documents::ZakaznikEditace;

namespace {

class ZakazniciTest : public StationTest<30, db::schema::kRequiredReceiptsVersion>
{
protected:
    // Creates a customer with a fixed postcode and an empty ico, so every helper customer differs
    // only in the values passed; active set to 0 makes a retired version.
    static int zakaznik(const QString& nazev, const QString& ulice = QString(), const QString& obec = QString(),
                        const QString& email = QString(), int active = 1)
    {
        // reserveID supplies the row that the UPDATE below fills, because customer(id) later reads
        // it back.
        const int id = firebird().reserveID(QStringLiteral("Customer"));
        execute(QStringLiteral("UPDATE Customer SET lastName=:n, street=:s, city=:c, postCode='60200', ico='',"
                               " email=:e, active_=:a WHERE id=:id"),
                {{QStringLiteral("n"), nazev}, {QStringLiteral("s"), ulice}, {QStringLiteral("c"), obec},
                 {QStringLiteral("e"), email}, {QStringLiteral("a"), active}, {QStringLiteral("id"), id}});
        return id;
    }

    // The names found, in the order of the list, joined by '|'; only those
    // beginning with the prefix (the demo's customers stay out).
    static std::string najit(const FiltrZakazniku& filtr, const QString& prefix = QString())
    {
        SeznamZakazniku seznam(firebird());
        seznam.hledat(filtr);
        QStringList nazvy;
        const auto radky = seznam.nacist(1000);
        // Loading up to 1000 rows must give as many rows as pocet() counts, so the count query
        // agrees with the list query for the same filter.
        EXPECT_EQ(int(radky.size()), seznam.pocet());
        for (const auto& r : radky) {
            if (r.lastName.startsWith(prefix))
                nazvy << r.lastName;
        }
        return nazvy.join(u'|').toStdString();
    }

    static std::string customer(int id)
    {
        // row() joins the columns with '|'. The last column is active_, so a retired row ends in
        // |0.
        return row(QStringLiteral("SELECT lastName, street, city, postCode, ico, dic, email, active_ FROM Customer"
                                  " WHERE id=:id"),
                   {{QStringLiteral("id"), id}})
            .toStdString();
    }

    static Zakaznik zadany()
    {
        return Zakaznik{QStringLiteral("Pneuservis Kolář"), QStringLiteral("Dlouhá 5"), QStringLiteral("60200"),
                        QStringLiteral("Brno"), QStringLiteral("26168685"), QStringLiteral("CZ26168685"),
                        QStringLiteral("info@kolar.cz")};
    }
};

// NOV finds the name ZNOVU (anywhere) and the street NOVÁ 5 (its start),
// not the street U NOVÉ; the e-mail is searched in the list only.
TEST_F(ZakazniciTest, SearchMatchesTheNameAnywhereTheRestFromTheStart)
{
    zakaznik(QStringLiteral("Hledání ZNOVU s.r.o."));
    zakaznik(QStringLiteral("Hledání ulice"), QString::fromUtf8("NOVÁ 5"));
    zakaznik(QStringLiteral("Hledání jinde"), QString::fromUtf8("U NOVÉ 3"));
    zakaznik(QStringLiteral("Hledání pošty"), QStringLiteral("Krátká 1"), QStringLiteral("Brno"), QStringLiteral("nov@posta.cz"));
    zakaznik(QStringLiteral("Hledání ZNOVU staré"), QString(), QString(), QString(), 0);

    FiltrZakazniku filtr;
    // The search text is trimmed and matched without regard to case: the lower-case nov finds the
    // upper-case NOV.
    filtr.hledat = QStringLiteral(" nov ");
    // Ordered by the bytes of the database's collation: upper case first.
    const QString hledani = QString::fromUtf8("Hledání");
    // The retired ZNOVU customer and the street U NOVÉ are left out. The e-mail match appears only
    // once hledatEmail is set.
    EXPECT_EQ(najit(filtr, hledani), "Hledání ZNOVU s.r.o.|Hledání ulice");
    filtr.hledatEmail = true;
    EXPECT_EQ(najit(filtr, hledani), "Hledání ZNOVU s.r.o.|Hledání pošty|Hledání ulice");

    zakaznik(QString::fromUtf8("O'Neill & 100% _Servis"));
    // Each text matches part of the name, and O'NEILL also shows that case is ignored.
    for (const char* text : {"O'NEILL", "100%", "_SERV"}) {
        filtr.hledat = QString::fromUtf8(text);
        EXPECT_EQ(najit(filtr), "O'Neill & 100% _Servis") << text;
    }
    // The underscore is matched as a plain character: 1_0 finds nothing, although an underscore
    // wildcard would match the 100 in the name.
    filtr.hledat = QStringLiteral("1_0");
    EXPECT_EQ(najit(filtr), "");
}

TEST_F(ZakazniciTest, OrderByTheChosenColumn)
{
    zakaznik(QStringLiteral("Řazení A"), QString(), QStringLiteral("Zlín"));
    zakaznik(QStringLiteral("Řazení B"), QString(), QStringLiteral("Aš"));
    FiltrZakazniku filtr;
    filtr.hledat = QString::fromUtf8("Řazení");
    // razeni names the Customer column to sort by.
    filtr.razeni = QStringLiteral("city");
    // Sorted by city, Aš comes before Zlín, so B is listed first; sestupne reverses the order.
    EXPECT_EQ(najit(filtr), "Řazení B|Řazení A");
    filtr.sestupne = true;
    EXPECT_EQ(najit(filtr), "Řazení A|Řazení B");
}

// The chooser of the invoicing lists the customers with waiting account
// documents of the supplier, a retired version included, the id bound.
TEST_F(ZakazniciTest, CustomersForInvoicingOfASupplier)
{
    const int ceka = zakaznik(QStringLiteral("Fakturace čeká"));
    const int stary = zakaznik(QStringLiteral("Fakturace stará verze"), QString(), QString(), QString(), 0);
    const int hotovo = zakaznik(QStringLiteral("Fakturace hotová"));
    const int jiny = zakaznik(QStringLiteral("Fakturace jiný dodavatel"));
    int doklad = 7000;
    // Inserts one document per call, with ids counting up from 7000. Each call sets the customer,
    // the supplier, the payment kind and the invoiced and cancelled flags.
    const auto vlozit = [&doklad](int customer, int dodavatel, int platba, int fakturovano, int storno) {
        execute(QStringLiteral("INSERT INTO UctenkyDoklad (id, dodavatel, customer, platba, fakturovano, storno)"
                               " VALUES (:id, :d, :c, :p, :f, :s)"),
                {{QStringLiteral("id"), doklad++}, {QStringLiteral("d"), dodavatel}, {QStringLiteral("c"), customer},
                 {QStringLiteral("p"), platba}, {QStringLiteral("f"), fakturovano}, {QStringLiteral("s"), storno}});
    };
    // Only ceka and the retired stary have documents of supplier 1 that are paid by account, not
    // invoiced and not cancelled. Each of hotovo's three documents fails one of these conditions,
    // jiny's document belongs to supplier 2, and the last document names no customer.
    vlozit(ceka, 1, 1, 0, 0);
    vlozit(ceka, 1, 1, 0, 0);
    vlozit(stary, 1, 1, 0, 0);
    vlozit(hotovo, 1, 1, 1, 0);
    vlozit(hotovo, 1, 0, 0, 0);
    vlozit(hotovo, 1, 1, 0, 1);
    vlozit(jiny, 2, 1, 0, 0);
    vlozit(0, 1, 1, 0, 0);

    FiltrZakazniku filtr;
    filtr.proFakturaciDodavatele = 1;
    filtr.hledat = QStringLiteral("Fakturace");
    // ceka's two documents still give one line, and the retired version is listed here although
    // the plain search leaves retired rows out.
    EXPECT_EQ(najit(filtr), "Fakturace stará verze|Fakturace čeká");
}

TEST_F(ZakazniciTest, EmailAloneIsWrittenInPlace)
{
    const int id = zakaznik(QStringLiteral("Verze e-mail"), QStringLiteral("Krátká 2"), QStringLiteral("Brno"));
    ZakaznikEditace editace(firebird());
    // The loaded values are the baseline that ulozit compares the edited copy against.
    const Zakaznik nacteny = editace.nacist(id);
    Zakaznik z = nacteny;
    z.Email = QStringLiteral("  nova@adresa.cz ");
    int customerId = id;
    // A change of the e-mail alone is written into the same row, so customerId is unchanged, and
    // the stored address loses its surrounding spaces.
    EXPECT_EQ(editace.ulozit(customerId, nacteny, z), ZakaznikEditace::Vysledek::Ulozeno);
    EXPECT_EQ(customerId, id);
    EXPECT_EQ(customer(id), "Verze e-mail|Krátká 2|Brno|60200|||nova@adresa.cz|1");
}

TEST_F(ZakazniciTest, APrintedFieldRetiresTheRowAndStoresANewVersion)
{
    const int id = zakaznik(QStringLiteral("Verze PSČ"), QStringLiteral("Krátká 3"), QStringLiteral("Brno"));
    execute(QStringLiteral("UPDATE Customer SET firstName='Jan', phone='+420 600' WHERE id=:id"), {{QStringLiteral("id"), id}});
    ZakaznikEditace editace(firebird());
    const Zakaznik nacteny = editace.nacist(id);
    Zakaznik z = nacteny;
    z.PSC = QStringLiteral("61200");
    z.Nazev = QStringLiteral(" Verze PSČ ");
    int customerId = id;
    // A changed postcode makes ulozit store the customer under a new, larger id and hand that id
    // back through customerId; the name's surrounding spaces are trimmed away.
    EXPECT_EQ(editace.ulozit(customerId, nacteny, z), ZakaznikEditace::Vysledek::Ulozeno);
    EXPECT_GT(customerId, id);
    // The old row stays in the table but is retired.
    EXPECT_TRUE(customer(id).ends_with("|0"));
    EXPECT_EQ(customer(customerId), "Verze PSČ|Krátká 3|Brno|61200||||1");
    // What the editor does not handle is not carried over to the new version.
    EXPECT_EQ(row(QStringLiteral("SELECT firstName, phone FROM Customer WHERE id=:id"),
                  {{QStringLiteral("id"), customerId}}),
              QStringLiteral("<null>|<null>"));

    // A search for the name now finds only the new version.
    FiltrZakazniku filtr;
    filtr.hledat = QStringLiteral("Verze PSČ");
    SeznamZakazniku seznam(firebird());
    seznam.hledat(filtr);
    const auto radky = seznam.nacist();
    ASSERT_EQ(radky.size(), 1u);
    EXPECT_EQ(radky.front().id, customerId);
}

TEST_F(ZakazniciTest, InvalidIcoWritesNothing)
{
    const int id = zakaznik(QStringLiteral("Verze IČO"));
    ZakaznikEditace editace(firebird());
    const Zakaznik nacteny = editace.nacist(id);
    const std::string pred = customer(id);
    const int zakazniku = count(QStringLiteral("Customer"));
    // A seven-digit number, a number that differs from the one zadany() uses only in its last
    // digit, and a number containing a letter are all refused.
    for (const char* ico : {"2616868", "26168686", "2616868A"}) {
        Zakaznik z = nacteny;
        z.ICO = QString::fromLatin1(ico);
        int customerId = id;
        EXPECT_EQ(editace.ulozit(customerId, nacteny, z), ZakaznikEditace::Vysledek::ChybneIco) << ico;
        EXPECT_EQ(customerId, id);
        int novy = 0;
        // A new customer, with an empty baseline and id 0, is refused in the same way and keeps id
        // 0.
        EXPECT_EQ(editace.ulozit(novy, Zakaznik{}, z), ZakaznikEditace::Vysledek::ChybneIco);
        EXPECT_EQ(novy, 0);
    }
    // Neither the row nor the number of customers has changed after six refused saves.
    EXPECT_EQ(customer(id), pred);
    EXPECT_EQ(count(QStringLiteral("Customer")), zakazniku);
}

TEST_F(ZakazniciTest, NewCustomer)
{
    ZakaznikEditace editace(firebird());
    const int zakazniku = count(QStringLiteral("Customer"));
    // Only an e-mail: none of the six fields, nothing to store.
    Zakaznik prazdny;
    prazdny.Email = QStringLiteral("jen@email.cz");
    int customerId = 0;
    // The save reports Ulozeno even though nothing is stored, and customerId stays 0.
    EXPECT_EQ(editace.ulozit(customerId, Zakaznik{}, prazdny), ZakaznikEditace::Vysledek::Ulozeno);
    EXPECT_EQ(customerId, 0);
    EXPECT_EQ(count(QStringLiteral("Customer")), zakazniku);

    // With the fields filled in, a new active row is created and its id is handed back.
    EXPECT_EQ(editace.ulozit(customerId, Zakaznik{}, zadany()), ZakaznikEditace::Vysledek::Ulozeno);
    EXPECT_GT(customerId, 0);
    EXPECT_EQ(customer(customerId), "Pneuservis Kolář|Dlouhá 5|Brno|60200|26168685|CZ26168685|info@kolar.cz|1");
}

TEST_F(ZakazniciTest, DeletingRetires)
{
    const int id = zakaznik(QStringLiteral("Smazání"));
    // odstranit keeps the row and only clears active_, as the |0 at its end shows.
    SeznamZakazniku(firebird()).odstranit(id);
    EXPECT_TRUE(customer(id).ends_with("|0"));
}

} // namespace
