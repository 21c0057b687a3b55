/*
 * Issues document numbers from a supplier's counters stored in UctenkyDodavatel. vydat advances
 * one counter column with a single UPDATE … RETURNING and hands back the prefix, the old counter,
 * the width and the suffix. The public drawing methods check that a transaction is open, choose
 * which series to use, and format the result through Rada::text. When the developer log is on,
 * CisloDokladu also writes the series values and the resulting number to it. NahledCislaFaktury
 * only reads, so it needs no transaction.
 */
#include "documents/CiselnaRada.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Query.h"
#include "settings/DataModul.h"

#include <QDeadlineTimer>
#include <QThread>

namespace documents {

struct CiselnaRada::Rada
{
    QString prefix;
    // This is OLD.<counter> from RETURNING, so the number issued is the value before the
    // increment.
    qint64 cislo = 0;   // the counter before the drawing: the number issued
    int delka = 0;
    QString sufix;

    // For example prefix "F", counter 125, width 6 and suffix "/24" give "F000125/24".
    QString text() const { return prefix + FormatujCislo(cislo, delka, true) + sufix; }
};

CiselnaRada::CiselnaRada(db::Connection& connection, const settings::DataModul* devLog)
    : m_connection(connection)
    , m_devLog(devLog)
{
}

QString CiselnaRada::FormatujCislo(qint64 cislo, int delka, bool nuly)
{
    // A counter of -1 is shown as "0"; other negative values keep their sign.
    QString text = cislo == -1 ? QStringLiteral("0") : QString::number(cislo);
    // Padding is added only when the text is shorter than the width: 7 with width 3 gives "007",
    // and 12345 with width 3 stays "12345".
    if (text.size() < delka)
        text.prepend(QString(delka - text.size(), nuly ? u'0' : u' '));
    return text;
}

std::optional<CiselnaRada::Zadani> CiselnaRada::zTextu(const QString& text)
{
    bool ok = false;
    const int cislo = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    // The width is the length of the whole text, so "000125" gives counter 125 and width 6.
    return Zadani{cislo, int(text.size())};
}

QString CiselnaRada::CisloDokladu(int dodavatel, Platba platba)
{
    pozadovatTransakci(QStringLiteral("CisloDokladu"));
    // Only the Faktura payment type draws from the invoice-basis series; every other type draws
    // from the receipt (hot) series.
    const bool podklad = platba == Platba::Faktura;
    const Rada rada = podklad ? vydat(dodavatel, QStringLiteral("podkladFaPrefix"), QStringLiteral("podkladFaCislo"),
                                      QStringLiteral("podkladFaDelka"), QStringLiteral("podkladFaSufix"))
                              : vydat(dodavatel, QStringLiteral("hotPrefix"), QStringLiteral("hotCislo"),
                                      QStringLiteral("hotCisloDelka"), QStringLiteral("hotSufix"));
    const QString cislo = rada.text();

    if (m_devLog && m_devLog->nastaveni().VyvojovyLog) {
        static const char* const druhy[] = {"Hotovost", "Faktura", "Karta"};
        log(QStringLiteral("[CisloDokladu]"));
        log(QStringLiteral("--------------"));
        log(QStringLiteral("Druh platby: ") + QLatin1String(druhy[int(platba)]));
        const QString id = QString::number(dodavatel);
        // This is the value the counter holds after the drawing, that is, the next number to be
        // issued.
        const QString nove = QString::number(rada.cislo + 1);
        if (podklad) {
            log(QStringLiteral("Dodavatel      : ") + id);
            log(QStringLiteral("PodkladFaPrefix: ") + rada.prefix);
            log(QStringLiteral("PodkladFaCislo : ") + QString::number(rada.cislo));
            log(QStringLiteral("PodkladFaDelka : ") + QString::number(rada.delka));
            log(QStringLiteral("PodkladFaSufix : ") + rada.sufix);
            log(QStringLiteral("Result fce     : ") + cislo);
            log(QStringLiteral("Nastavení nového čísla podkladu faktury"), true);
            log(QStringLiteral(":PodklaFaCislo= ") + nove);
            log(QStringLiteral(":id           = ") + id);
        } else {
            log(QStringLiteral("Dodavatel  : ") + id);
            log(QStringLiteral("Prefix     : ") + rada.prefix);
            log(QStringLiteral("DokladCislo: ") + QString::number(rada.cislo));
            log(QStringLiteral("DelkaCisla : ") + QString::number(rada.delka));
            log(QStringLiteral("Sufix      : ") + rada.sufix);
            log(QStringLiteral("Result fce : ") + cislo);
            log(QStringLiteral("Nastavení nového čísla dokladu dodavatele"), true);
            log(QStringLiteral(":hotCislo= ") + nove);
            log(QStringLiteral(":id      = ") + id);
        }
    }
    return cislo;
}

CiselnaRada::Faktura CiselnaRada::CisloFaktury(int dodavatel)
{
    pozadovatTransakci(QStringLiteral("CisloFaktury"));
    const Rada rada = vydat(dodavatel, QStringLiteral("fakPrefix"), QStringLiteral("fakCislo"),
                            QStringLiteral("fakCisloDelka"), QStringLiteral("fakSufix"));
    // cislice is the padded counter alone, without prefix or suffix.
    return {rada.text(), FormatujCislo(rada.cislo, rada.delka, true)};
}

QString CiselnaRada::NahledCislaFaktury(int dodavatel)
{
    db::Query q(m_connection);
    q.setSql(QStringLiteral("SELECT fakPrefix, fakCislo, fakCisloDelka, fakSufix FROM UctenkyDodavatel WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dodavatel);
    q.open();
    Rada rada;
    // For an unknown supplier every part stays empty or 0, and the preview is "0".
    if (!q.eof()) {
        rada.prefix = q.field(0).asString();
        rada.cislo = q.field(1).asInt64();
        rada.delka = q.field(2).asInt();
        rada.sufix = q.field(3).asString();
    }
    q.close();
    return rada.text();
}

QString CiselnaRada::cisloUkladanehoDokladu(int dodavatel, Platba platba, bool cisloProtokol,
                                            const QString& protokolPrvniPolozky)
{
    // The protocol number is used only for non-invoice documents with a non-empty first-item
    // protocol; otherwise a counter is drawn.
    if (cisloProtokol && platba != Platba::Faktura && !protokolPrvniPolozky.isEmpty())
        return protokolPrvniPolozky;
    return CisloDokladu(dodavatel, platba);
}

CiselnaRada::Rada CiselnaRada::vydat(int dodavatel, const QString& prefix, const QString& pocitadlo,
                                     const QString& delka, const QString& sufix)
{
    // The column names are constants of this class, never outside text.
    db::Query q(m_connection);
    // COALESCE makes an empty counter count as 0, so the increment always stores a number. %1 to
    // %4 are the column names passed by the callers in this class.
    q.setSql(QStringLiteral("UPDATE UctenkyDodavatel SET %2=COALESCE(%2, 0)+1 WHERE id=:id\n"
                            "RETURNING %1, OLD.%2, %3, %4")
                 .arg(prefix, pocitadlo, delka, sufix));
    q.prepare();
    q.setParam(QStringLiteral("id"), dodavatel);

    // The row stays locked by the transaction that drew from it until that
    // transaction ends; another workstation's save is short, so wait for it.
    const QDeadlineTimer konec(kCekaniNaZamekMs);
    // The wait grows 2, 4, 8, 16, 32 ms and then stays at 50 ms, and each pause is capped by the
    // time left before the deadline.
    int pauza = 2;
    int zmeneno = 0;
    for (;;) {
        try {
            zmeneno = q.execute();
            break;
        } catch (const db::Error& e) {
            // Errors other than lock conflicts are rethrown at once. A lock conflict is rethrown
            // only after kCekaniNaZamekMs has passed.
            if (!e.isLockConflict() || konec.hasExpired())
                throw;
        }
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(pauza, konec.remainingTime())));
        pauza = std::min(pauza * 2, 50);
    }
    // No row was updated, so no supplier with this id exists; this is reported as a db::Error
    // carrying the statement text.
    if (zmeneno == 0)
        throw db::Error(QStringLiteral("Dodavatel %1 není v databázi.").arg(dodavatel), 0, 0, {}, q.sql());

    Rada rada;
    rada.prefix = q.field(0).asString();
    rada.cislo = q.field(1).asInt64();
    rada.delka = q.field(2).asInt();
    rada.sufix = q.field(3).asString();
    return rada;
}

void CiselnaRada::pozadovatTransakci(const QString& kde) const
{
    // Drawing outside a transaction would commit the increment on its own, apart from the document
    // being stored, so it is refused.
    if (!m_connection.inTransaction())
        throw db::Error(kde + QStringLiteral(": a number is drawn only inside the transaction that stores the document"));
}

void CiselnaRada::log(const QString& text, bool casoveRazitko) const
{
    m_devLog->zapisLog(m_devLog->cestaLadeni(), text, casoveRazitko);
}

} // namespace documents
