/*
 * Fills the vehicle-entry selectors and looks up vehicles for the form. Each method builds a
 * db::Query on the Firebird connection, runs it and closes it before returning. Selector lists go
 * through the polozky helper, where a lambda turns each row into a Polozka. Kinds and makes are
 * then re-sorted with seradit, while categories and models keep the SQL order. Lookups by VIN or
 * registration number share one FROM/WHERE text plus the condition from podminka, and znakVin and
 * textVin clean typed VIN text without the database.
 */
#include "documents/ZadaniVozidla.h"

#include "documents/VozidloIstp.h"

#include "db/Firebird.h"
#include "db/Query.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace documents {

namespace {

// Shared by pocet and nacist: a vehicle counts only when its make, model and category all have stk
// and sme set to 1. The text ends open, so the condition from podminka follows with AND.
const char* const ZVozidel = "FROM Vehicle v, VehicleMark vm, VehicleMarkType vmt, VehicleCategory vc\n"
                             "WHERE v.mark=vm.id AND v.markType=vmt.id AND v.category=vc.id\n"
                             "AND vm.stk=1 AND vm.sme=1 AND vmt.stk=1 AND vmt.sme=1\n"
                             "AND vc.stk=1 AND vc.sme=1\n";

// The selectors of the station application are sorted lists: the Czech
// alphabet's order, not the bytes of the database's collation.
void seradit(std::vector<ZadaniVozidla::Polozka>& polozky)
{
    // The collation is Czech and ignores case, and the stable sort keeps the ORDER BY order among
    // names it treats as equal. Example: a name starting with Š lands between the S and T names,
    // where code-point order would put it after every name starting with a plain letter.
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(polozky.begin(), polozky.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a.nazev, b.nazev) < 0;
    });
}

// The SQL and parameters must already be set. cteni runs once per row, reads the current row
// through the query it captured, and decides itself whether to append.
template <typename Cteni>
std::vector<ZadaniVozidla::Polozka> polozky(db::Query& q, Cteni cteni)
{
    std::vector<ZadaniVozidla::Polozka> vysledek;
    q.open();
    for (; !q.eof(); q.next())
        cteni(vysledek);
    q.close();
    return vysledek;
}

} // namespace

ZadaniVozidla::ZadaniVozidla(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

std::vector<ZadaniVozidla::Polozka> ZadaniVozidla::druhy()
{
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT DISTINCT * FROM VehicleType ORDER BY name"));
    // emise is filled only for kinds, from emissionRequired; the other selectors leave it 0.
    auto vysledek = polozky(q, [&q](std::vector<Polozka>& v) {
        v.push_back({q.field(QStringLiteral("id")).asInt(), q.field(QStringLiteral("name")).asString(),
                     q.field(QStringLiteral("emissionRequired")).asInt()});
    });
    seradit(vysledek);
    return vysledek;
}

std::vector<ZadaniVozidla::Polozka> ZadaniVozidla::kategorie(int druh)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT vc.*"));
    q.add(QStringLiteral("FROM VehicleCategory vc, VehicleType vt, VehicleCategory2Type vc2t"));
    q.add(QStringLiteral("WHERE vc2t.vehicleCategory=vc.id AND vc2t.vehicleType=vt.id"));
    q.add(QStringLiteral("AND vt.id=:id"));
    q.add(QStringLiteral("ORDER BY vc.code"));
    q.prepare();
    q.setParam(QStringLiteral("id"), druh);
    return polozky(q, [&q](std::vector<Polozka>& v) {
        v.push_back({q.field(QStringLiteral("id")).asInt(), q.field(QStringLiteral("name")).asString(), 0});
    });
}

std::vector<ZadaniVozidla::Polozka> ZadaniVozidla::znacky()
{
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT * FROM VehicleMark ORDER BY name"));
    auto vysledek = polozky(q, [&q](std::vector<Polozka>& v) {
        v.push_back({q.field(QStringLiteral("id")).asInt(), q.field(QStringLiteral("name")).asString(), 0});
    });
    seradit(vysledek);
    return vysledek;
}

std::vector<ZadaniVozidla::Polozka> ZadaniVozidla::modely(int znacka)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT vmt.name AS xTyp, vmt.*"));
    q.add(QStringLiteral("FROM vehicleMark vm, vehicleMarkType vmt"));
    q.add(QStringLiteral("WHERE vmt.VEHICLEMARK=vm.id AND vm.id=:id"));
    q.add(QStringLiteral("ORDER BY vm.name, vmt.name"));
    q.prepare();
    q.setParam(QStringLiteral("id"), znacka);
    return polozky(q, [&q](std::vector<Polozka>& v) {
        const QString nazev = q.field(QStringLiteral("xTyp")).asString();
        // Only the last item is compared, so this relies on the ORDER BY on the name, and the
        // names must match exactly. Rows "A" id 7, "A" id 12, "B" id 3 give "A" id 7 and "B" id 3.
        if (v.empty() || v.back().nazev != nazev)
            v.push_back({q.field(QStringLiteral("id")).asInt(), nazev, 0});
    });
}

const char* ZadaniVozidla::podminka(Podle podle)
{
    // Both branches bind the value to :aData, which pocet and nacist set after prepare.
    return podle == Podle::Vin ? "AND vin=:aData" : "AND registrationNumber=:aData";
}

int ZadaniVozidla::pocet(Podle podle, const QString& hodnota)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT COUNT(v.id) AS pocet"));
    q.add(QLatin1String(ZVozidel));
    q.add(QLatin1String(podminka(podle)));
    q.prepare();
    q.setParam(QStringLiteral("aData"), hodnota);
    q.open();
    // An empty result reads as 0 vehicles.
    const int n = q.eof() ? 0 : q.field(0).asInt();
    q.close();
    return n;
}

std::optional<ZadaniVozidla::Nalezene> ZadaniVozidla::nacist(Podle podle, const QString& hodnota)
{
    db::Query q(m_firebird.connection());
    q.add(QStringLiteral("SELECT v.*, vm.name AS vehicleMark,"));
    q.add(QStringLiteral("vmt.name AS vehicleType, vc.name AS vehicleCategory"));
    q.add(QLatin1String(ZVozidel));
    q.add(QLatin1String(podminka(podle)));
    q.prepare();
    q.setParam(QStringLiteral("aData"), hodnota);
    q.open();
    // Only the first row is read, and the query has no ORDER BY. When pocet reports several
    // vehicles, the database decides which one comes first.
    std::optional<Nalezene> vozidlo;
    if (!q.eof()) {
        vozidlo = Nalezene{q.field(QStringLiteral("id")).asInt(),
                           q.field(QStringLiteral("type_")).asInt(),
                           q.field(QStringLiteral("category")).asInt(),
                           q.field(QStringLiteral("mark")).asInt(),
                           q.field(QStringLiteral("markType")).asInt(),
                           q.field(QStringLiteral("vin")).asString(),
                           q.field(QStringLiteral("registrationNumber")).asString()};
    }
    q.close();
    return vozidlo;
}

int ZadaniVozidla::vytvorit(const ZadaneVozidlo& vozidlo)
{
    return VozidloIstp(m_firebird).zadat(vozidlo);
}

QChar ZadaniVozidla::znakVin(QChar znak)
{
    // The Czech keyboard's number row gives these letters without Shift.
    static const QString radaCislic = QStringLiteral("é+ěščřžýáí");
    const QChar velke = znak.toUpper();
    // The number row is checked first, on the lower-case form, so both ř and Ř give 5, their
    // position in radaCislic. í gives 9 instead of being refused.
    const qsizetype cislice = radaCislic.indexOf(znak.toLower());
    if (cislice >= 0)
        return QChar(char16_t(u'0' + cislice));
    if (velke == u'I')
        return u'1';
    if (velke == u'O' || velke == u'Q')
        return u'0';
    if ((velke >= u'A' && velke <= u'Z') || (znak >= u'0' && znak <= u'9'))
        return velke;
    return QChar();
}

QString ZadaniVozidla::textVin(const QString& text)
{
    QString vysledek;
    vysledek.reserve(text.size());
    // Example: "tmb-é1" gives "TMB01": the hyphen is refused and é becomes 0.
    for (const QChar znak : text) {
        const QChar z = znakVin(znak);
        if (!z.isNull())
            vysledek.append(z);
    }
    return vysledek;
}

} // namespace documents
