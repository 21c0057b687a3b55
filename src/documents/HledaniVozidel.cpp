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

void HledaniVozidel::hledat(const QString& text, const QString& razeni, bool sestupne)
{
    const QString hledany = text.trimmed().left(kMaxDelkaHledani).toUpper();
    db::Query& q = m_dotaz.dotaz();
    q.clear();
    q.add(QStringLiteral("SELECT v.id, v.vin, v.registrationNumber, vm.name AS vehicleMark,"));
    q.add(QStringLiteral("vmt.name AS vehicleType, vc.name AS vehicleCategory, COUNT(*) OVER () AS pocet"));
    q.add(QStringLiteral("FROM Vehicle v, VehicleMark vm, VehicleMarkType vmt, VehicleCategory vc"));
    q.add(QStringLiteral("WHERE v.mark=vm.id AND v.markType=vmt.id AND v.category=vc.id"));
    q.add(QStringLiteral("AND vm.stk=1 AND vmt.stk=1 AND vc.stk=1"));
    if (!hledany.isEmpty()) {
        const QString zacatek = QStringLiteral("hledat");
        q.add(QStringLiteral("AND (") + db::LikePattern::condition(QStringLiteral("UPPER(v.registrationNumber)"), zacatek));
        for (const char* sloupec : {"UPPER(v.vin)", "UPPER(vm.name)", "UPPER(vmt.name)"})
            q.add(QStringLiteral("OR ") + db::LikePattern::condition(QLatin1String(sloupec), zacatek));
        q.add(QStringLiteral("OR ") + db::LikePattern::condition(QStringLiteral("UPPER(vc.name)"), zacatek) + u')');
    }
    QString sloupec = sloupceRazeni().first();
    for (const QString& s : sloupceRazeni()) {
        if (s.compare(razeni, Qt::CaseInsensitive) == 0)
            sloupec = s;
    }
    q.add(QStringLiteral("ORDER BY ") + sloupec + (sestupne ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    q.prepare();
    if (!hledany.isEmpty())
        q.setParam(QStringLiteral("hledat"), db::LikePattern::startsWith(hledany));
    m_dotaz.otevrit();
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
