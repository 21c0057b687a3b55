#include "documents/HledaniVozidel.h"

#include "db/Firebird.h"
#include "db/LikePattern.h"

namespace documents {

HledaniVozidel::HledaniVozidel(db::Firebird& firebird)
    : m_dotaz(firebird.connection())
{
}

const QStringList& HledaniVozidel::sloupceRazeni()
{
    static const QStringList sloupce{QStringLiteral("registrationNumber"), QStringLiteral("vin"),
                                     QStringLiteral("vehicleMark"), QStringLiteral("vehicleType"),
                                     QStringLiteral("vehicleCategory")};
    return sloupce;
}

// The make, model and category conditions are decided on their small code
// lists first and reach the vehicles as lists of ids: the station's many
// vehicles are then filtered on their own columns, and only the rows found
// are joined to their names (joining every vehicle to test its names costs
// several times the whole search).
void HledaniVozidel::hledat(const QString& text, const QString& razeni, bool sestupne)
{
    const QString hledany = text.trimmed().left(kMaxDelkaHledani).toUpper();
    const QString vzor = db::LikePattern::startsWith(hledany);
    struct Ciselnik
    {
        const char* tabulka;
        const char* sloupec;
        QList<int> ids;
    };
    Ciselnik ciselniky[] = {{"VehicleMark", "v.mark", {}}, {"VehicleMarkType", "v.markType", {}},
                            {"VehicleCategory", "v.category", {}}};
    if (!hledany.isEmpty()) {
        for (Ciselnik& c : ciselniky)
            c.ids = kodyPodleNazvu(QLatin1String(c.tabulka), vzor);
    }

    db::Query& q = m_dotaz.dotaz();
    q.clear();
    q.add(QStringLiteral("SELECT v.id, v.vin, v.registrationNumber, vm.name AS vehicleMark,"));
    q.add(QStringLiteral("vmt.name AS vehicleType, vc.name AS vehicleCategory, COUNT(*) OVER () AS pocet"));
    q.add(QStringLiteral("FROM Vehicle v, VehicleMark vm, VehicleMarkType vmt, VehicleCategory vc"));
    q.add(QStringLiteral("WHERE v.mark=vm.id AND v.markType=vmt.id AND v.category=vc.id"));
    q.add(QStringLiteral("AND vm.stk=1 AND vmt.stk=1 AND vc.stk=1"));
    QVariantMap parametry;
    if (!hledany.isEmpty()) {
        q.add(QStringLiteral("AND (") + db::LikePattern::condition(QStringLiteral("UPPER(v.registrationNumber)"),
                                                                   QStringLiteral("hledat")));
        q.add(QStringLiteral("OR ") + db::LikePattern::condition(QStringLiteral("UPPER(v.vin)"), QStringLiteral("hledat")));
        parametry.insert(QStringLiteral("hledat"), vzor);
        int n = 0;
        for (const Ciselnik& c : ciselniky) {
            if (c.ids.isEmpty())
                continue;
            // The server takes at most 1500 values in a list: a name that
            // matches more is tested against the code list row by row.
            if (c.ids.size() > kMaxKodu) {
                q.add(QStringLiteral("OR %1 IN (SELECT id FROM %2 WHERE stk=1 AND %3)")
                          .arg(QLatin1String(c.sloupec), QLatin1String(c.tabulka),
                               db::LikePattern::condition(QStringLiteral("UPPER(name)"), QStringLiteral("hledat"))));
                continue;
            }
            QStringList jmena;
            for (int id : c.ids) {
                const QString jmeno = QStringLiteral("k%1").arg(n++);
                jmena << u':' + jmeno;
                parametry.insert(jmeno, id);
            }
            q.add(QStringLiteral("OR %1 IN (%2)").arg(QLatin1String(c.sloupec), jmena.join(u',')));
        }
        q.add(QStringLiteral(")"));
    }
    q.add(StrankovanyDotaz::razeni(sloupceRazeni(), razeni, sestupne));
    q.prepare();
    for (auto it = parametry.cbegin(); it != parametry.cend(); ++it)
        q.setParam(it.key(), it.value());
    m_dotaz.otevrit();
}

QList<int> HledaniVozidel::kodyPodleNazvu(const QString& tabulka, const QString& vzor)
{
    // The table names are this class's constants, never outside text.
    db::Query q(m_dotaz.dotaz().connection());
    q.setSql(QStringLiteral("SELECT id FROM %1 WHERE stk=1 AND ").arg(tabulka)
             + db::LikePattern::condition(QStringLiteral("UPPER(name)"), QStringLiteral("hledat")));
    q.prepare();
    q.setParam(QStringLiteral("hledat"), vzor);
    QList<int> ids;
    for (q.open(); !q.eof(); q.next())
        ids << q.field(0).asInt();
    q.close();
    return ids;
}

std::vector<VozidloRadek> HledaniVozidel::nacist(int n)
{
    return m_dotaz.nacist<VozidloRadek>(n, [](const db::Query& q) {
        VozidloRadek r;
        r.id = q.field(0).asInt();
        r.vin = q.field(1).asString();
        r.registrationNumber = q.field(2).asString();
        r.vehicleMark = q.field(3).asString();
        r.vehicleType = q.field(4).asString();
        r.vehicleCategory = q.field(5).asString();
        return r;
    });
}

} // namespace documents
