/*
 * Reads and writes supplier rows of UctenkyDodavatel and their UctenkyTerminal rows through a
 * db::Firebird, calling reConn at the start of each public method. seznam and nacist fill the
 * supplier page, and terminal creates a missing terminal row before reading it. ulozit does every
 * write inside one db::Transaction. When the IČO changed, it first retires the old row and
 * reserves a new id. It then writes the supplier fields, the series counters, the logo and the
 * terminal, in that order. Commit runs only after all of them, so an Odmitnuto thrown by the
 * counter check leaves ulozit before commit.
 */
#include "setup/NastaveniDodavatele.h"

#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "db/Rows.h"

namespace setup {

namespace {

using db::schema::UctenkyDodavatel;
using db::schema::UctenkyTerminal;

// Converts a UTF-8 literal to QString. Every SQL text, column name and Czech message passes
// through it, so diacritics survive.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Names the counter column and the length column of one number series, plus the phrase that names
// the series in the refusal message.
struct PopisRady
{
    const char* cislo;
    const char* delka;
    const char* nazev; // in the refusal
};

// The order here must match Rada (kHotovost, kPodkladFa, kFaktura), the indexes of zmenenaRada and
// nactenaRada, and the arrays from cislaRad and delkyRad. Reordering only one of them would write
// a counter into another series' column.
constexpr PopisRady kRady[3] = {
    {"hotCislo", "hotCisloDelka", "účtenek (platba v hotovosti / kartou)"},
    {"podkladFaCislo", "podkladFaDelka", "podkladů pro fakturaci"},
    {"fakCislo", "fakCisloDelka", "faktur"},
};

// Returns the three counters in kRady order, so that index r matches kRady[r].
std::array<int, 3> cislaRad(const UctenkyDodavatel& d)
{
    return {d.hotCislo, d.podkladFaCislo, d.fakCislo};
}

std::array<int, 3> delkyRad(const UctenkyDodavatel& d)
{
    return {d.hotCisloDelka, d.podkladFaDelka, d.fakCisloDelka};
}

// Turns a bool into the 0/1 integer that the flag columns store.
int flag(bool value)
{
    return value ? 1 : 0;
}

} // namespace

NastaveniDodavatele::NastaveniDodavatele(db::Firebird& firebird)
    : m_firebird(firebird)
{
}

// Lists only rows with platne=1, so a supplier retired by an IČO change drops out. The entry with
// id 0 is appended after the sorted rows, and ulozit treats id 0 as a new supplier.
std::vector<NastaveniDodavatele::Polozka> NastaveniDodavatele::seznam()
{
    m_firebird.reConn();
    db::Query q(m_firebird.connection());
    q.setSql(s("SELECT * FROM UctenkyDodavatel WHERE platne=1 ORDER BY popis"));
    q.prepare();
    std::vector<Polozka> polozky = db::readRows(q, [](db::Query& r) {
        return Polozka{r.field(s("id")).asInt(), r.field(s("popis")).asString()};
    });
    polozky.push_back({0, s("-- Nový dodavatel --")});
    return polozky;
}

UctenkyDodavatel NastaveniDodavatele::nacist(int id)
{
    m_firebird.reConn();
    db::Query q(m_firebird.connection());
    q.setSql(s("SELECT * FROM UctenkyDodavatel WHERE id=:id"));
    q.prepare();
    q.setParam(s("id"), id);
    q.open();
    UctenkyDodavatel d;
    d.id = id;
    // With no row, for example id 0, the result is a default-constructed UctenkyDodavatel that
    // carries only the id, and the query is left without close.
    if (q.eof())
        return d;
    // String columns come back trimmed of surrounding whitespace. Flags read as true for any
    // nonzero value.
    const auto t = [&q](const char* column) { return q.field(s(column)).asString().trimmed(); };
    const auto i = [&q](const char* column) { return q.field(s(column)).asInt(); };
    const auto b = [&q](const char* column) { return q.field(s(column)).asInt() != 0; };
    d.popis = t("popis");
    d.nazev = t("nazev");
    d.adresa = t("adresa");
    d.obec = t("obec");
    d.psc = t("psc");
    d.ico = t("ico");
    d.dic = t("dic");
    d.telefon = t("telefon");
    d.email = t("email");
    d.platceDPH = b("platceDPH");
    d.neplatceDPHText = t("neplatceDPHText");
    d.hotPovoleno = b("hotPovoleno");
    d.hotPrefix = t("hotPrefix");
    d.hotCislo = i("hotCislo");
    d.hotCisloDelka = i("hotCisloDelka");
    d.hotSufix = t("hotSufix");
    // Any nonzero stored value reads as NaDveDesetinnaMista and zero reads as NaCeleKoruny. On
    // save the enum is written back as its integer value.
    d.hotZaokrouhleni = i("hotZaokrouhleni") != 0 ? UctenkyDodavatel::Zaokrouhleni::NaDveDesetinnaMista
                                                  : UctenkyDodavatel::Zaokrouhleni::NaCeleKoruny;
    d.hotCisloProtokol = b("hotCisloProtokol");
    d.fakPovoleno = b("fakPovoleno");
    d.podkladFaPrefix = t("podkladFaPrefix");
    d.podkladFaCislo = i("podkladFaCislo");
    d.podkladFaDelka = i("podkladFaDelka");
    d.podkladFaSufix = t("podkladFaSufix");
    d.fakPrefix = t("fakPrefix");
    d.fakCislo = i("fakCislo");
    d.fakCisloDelka = i("fakCisloDelka");
    d.fakSufix = t("fakSufix");
    d.ucetUstav = t("ucetUstav");
    d.ucetPrefix = t("ucetPrefix");
    d.ucetCislo = t("ucetCislo");
    d.ucetBanka = t("ucetBanka");
    d.ucetKonstSymbol = t("ucetKonstSymbol");
    d.ucetSplatnost = i("ucetSplatnost");
    d.ucetTextOR = t("ucetTextOR");
    d.tisk2Doklady = b("tisk2Doklady");
    d.tiskPocetKopii = i("tiskPocetKopii");
    d.tiskPodkladFa = b("tiskPodkladFa");
    d.tisk2PodkladyFa = b("tisk2PodkladyFa");
    d.tiskJmenoOperatora = b("tiskJmenoOperatora");
    d.zakaznikDupliCO = b("zakaznikDuplICO");
    d.barva = t("barva");
    // The logo is read as raw bytes, with no trimming.
    d.logo = q.field(s("logo")).asBytes();
    d.logoExt = t("logoExt");
    d.platne = b("platne");
    // stk and sme stay unset when the column is NULL. zapsatDodavatele writes an unset value back
    // as NULL.
    if (!q.field(s("stk")).isNull())
        d.stk = i("stk");
    if (!q.field(s("sme")).isNull())
        d.sme = i("sme");
    q.close();
    return d;
}

UctenkyTerminal NastaveniDodavatele::terminal(int id)
{
    m_firebird.reConn();
    // Creating the row first lets the SELECT find it, because the fields below are read with no
    // eof check.
    zalozitTerminal(id);
    db::Query q(m_firebird.connection());
    q.setSql(s("SELECT * FROM UctenkyTerminal WHERE id=:id"));
    q.prepare();
    q.setParam(s("id"), id);
    q.open();
    const auto t = [&q](const char* column) { return q.field(s(column)).asString().trimmed(); };
    const auto i = [&q](const char* column) { return q.field(s(column)).asInt(); };
    UctenkyTerminal r;
    r.id = id;
    // Unlike nacist, these flags count only an exact 1 as true, so a stored 2 reads as false.
    r.useTerminal = i("useTerminal") == 1;
    r.profile = i("profile");
    r.comPort = i("comPort");
    r.comSpeed = i("comSpeed");
    r.comDataBit = i("comDatabit");
    r.comStopBit = i("comStopbit");
    r.comParity = t("comParity");
    r.ethHost = t("ethHost");
    r.ethPort = i("ethPort");
    r.timeConfirm = i("timeConfirm");
    r.timeResponse = i("timeResponse");
    r.archivePackager = t("archivePackager");
    r.archiveParams = t("archiveParams");
    r.archivePath = t("archivePath");
    r.logLogging = i("logLogging") == 1;
    r.logLevel = t("logLevel");
    r.logPath = t("logPath");
    r.logMaxSize = i("logMaxSize");
    r.logHistory = i("logHistory");
    r.posProtocol = t("posProtocol");
    r.posDevice = i("posDevice");
    r.posCodePage = i("posCodepage");
    r.posPrinting = i("posPrinting");
    r.simulation = i("simulation") == 1;
    r.creditNum = i("creditNum");
    // The sums are read as 64-bit values and the counts as int.
    r.creditSum = q.field(s("creditSum")).asInt64();
    r.debitNum = i("debitNum");
    r.debitSum = q.field(s("debitSum")).asInt64();
    r.cashbackNum = i("cashbackNum");
    r.cashbackSum = q.field(s("cashbackSum")).asInt64();
    q.close();
    return r;
}

int NastaveniDodavatele::ulozit(const Ulozeni& u)
{
    m_firebird.reConn();
    db::Connection& spojeni = m_firebird.connection();
    db::Transaction transakce(spojeni);
    int id = u.id;
    // Only an existing supplier can change its IČO. For example, id 5 loaded with IČO A and saved
    // with IČO B sets zmenaIco.
    const bool zmenaIco = id != 0 && u.dodavatel.ico != u.puvodniIco;
    if (zmenaIco) {
        db::Query q(spojeni);
        // The old row is kept with platne=0 instead of being overwritten, so it vanishes from
        // seznam.
        q.setSql(s("UPDATE UctenkyDodavatel SET platne=0 WHERE id=:id"));
        q.prepare();
        q.setParam(s("id"), id);
        q.execute();
    }
    // A new supplier and an IČO successor both take a freshly reserved id. The writes that follow
    // are UPDATEs by id, so they rely on the reserved id already having a row.
    const bool novy = id == 0 || zmenaIco;
    if (novy) {
        const int puvodni = id;
        id = m_firebird.reserveID(s("UctenkyDodavatel"));
        // Copies the active user assignments from the retired id to the new one. The old
        // assignment rows are not changed here.
        if (zmenaIco)
            prevestPrirazeni(puvodni, id);
    }
    // Example for id 5 with a changed IČO: row 5 gets platne=0, a new id such as 12 is reserved,
    // the assignments are copied, and row 12 gets every field, its IČO, platne=1 and all three
    // counters. The logo and terminal writes then follow.
    zapsatDodavatele(id, u, novy);
    zapsatRady(id, u, novy);
    zapsatLogo(id, u);
    zapsatTerminal(id, u.terminal);
    transakce.commit();
    return id;
}

void NastaveniDodavatele::zapsatDodavatele(int id, const Ulozeni& u, bool novy)
{
    const UctenkyDodavatel& d = u.dodavatel;
    db::Query q(m_firebird.connection());
    q.add(s("UPDATE UctenkyDodavatel SET popis=:popis, nazev=:nazev, adresa=:adresa,"));
    q.add(s("obec=:obec, psc=:psc, neplatceDPHText=:neplatceDPHText, platceDPH=:platceDPH, dic=:dic,"));
    q.add(s("telefon=:telefon, email=:email, hotPovoleno=:hotPovoleno, hotPrefix=:hotPrefix,"));
    q.add(s("hotSufix=:hotSufix, hotZaokrouhleni=:hotZaokrouhleni, hotCisloProtokol=:hotCisloProtokol,"));
    q.add(s("fakPovoleno=:fakPovoleno, podkladFaPrefix=:podkladFaPrefix, podkladFaSufix=:podkladFaSufix,"));
    q.add(s("fakPrefix=:fakPrefix, fakSufix=:fakSufix, ucetUstav=:ucetUstav, ucetPrefix=:ucetPrefix,"));
    q.add(s("ucetCislo=:ucetCislo, ucetBanka=:ucetBanka, ucetKonstSymbol=:ucetKonstSymbol,"));
    q.add(s("ucetSplatnost=:ucetSplatnost, ucetTextOR=:ucetTextOR, tisk2Doklady=:tisk2Doklady,"));
    q.add(s("tiskPocetKopii=:tiskPocetKopii, tiskPodkladFa=:tiskPodkladFa, tisk2PodkladyFa=:tisk2PodkladyFa,"));
    q.add(s("zakaznikDuplICO=:zakaznikDuplICO, barva=:barva, tiskJmenoOperatora=:tiskJmenoOperatora,"));
    q.add(s("stk=:stk, sme=:sme"));
    // ico and platne are written only to a new row. An existing row never has its IČO rewritten,
    // because a changed IČO leads to a new row.
    if (novy)
        q.add(s(", ico=:ico, platne=1"));
    q.add(s("WHERE id=:id"));
    q.prepare();
    q.setParam(s("popis"), d.popis);
    q.setParam(s("nazev"), d.nazev);
    q.setParam(s("adresa"), d.adresa);
    q.setParam(s("obec"), d.obec);
    q.setParam(s("psc"), d.psc);
    q.setParam(s("neplatceDPHText"), d.neplatceDPHText);
    q.setParam(s("platceDPH"), flag(d.platceDPH));
    // A new supplier that pays no VAT has no VAT number at all.
    if (novy && !d.platceDPH)
        q.setNull(s("dic"));
    else
        q.setParam(s("dic"), d.dic);
    q.setParam(s("telefon"), d.telefon);
    q.setParam(s("email"), d.email);
    q.setParam(s("hotPovoleno"), flag(d.hotPovoleno));
    q.setParam(s("hotPrefix"), d.hotPrefix);
    q.setParam(s("hotSufix"), d.hotSufix);
    q.setParam(s("hotZaokrouhleni"), static_cast<int>(d.hotZaokrouhleni));
    q.setParam(s("hotCisloProtokol"), flag(d.hotCisloProtokol));
    q.setParam(s("fakPovoleno"), flag(d.fakPovoleno));
    q.setParam(s("podkladFaPrefix"), d.podkladFaPrefix);
    q.setParam(s("podkladFaSufix"), d.podkladFaSufix);
    q.setParam(s("fakPrefix"), d.fakPrefix);
    q.setParam(s("fakSufix"), d.fakSufix);
    q.setParam(s("ucetUstav"), d.ucetUstav);
    q.setParam(s("ucetPrefix"), d.ucetPrefix);
    q.setParam(s("ucetCislo"), d.ucetCislo);
    q.setParam(s("ucetBanka"), d.ucetBanka);
    q.setParam(s("ucetKonstSymbol"), d.ucetKonstSymbol);
    q.setParam(s("ucetSplatnost"), d.ucetSplatnost);
    q.setParam(s("ucetTextOR"), d.ucetTextOR);
    q.setParam(s("tisk2Doklady"), flag(d.tisk2Doklady));
    q.setParam(s("tiskPocetKopii"), d.tiskPocetKopii);
    q.setParam(s("tiskPodkladFa"), flag(d.tiskPodkladFa));
    q.setParam(s("tisk2PodkladyFa"), flag(d.tisk2PodkladyFa));
    q.setParam(s("zakaznikDuplICO"), flag(d.zakaznikDupliCO));
    // The colour is stored upper-cased.
    q.setParam(s("barva"), d.barva.toUpper());
    q.setParam(s("tiskJmenoOperatora"), flag(d.tiskJmenoOperatora));
    // An empty optional becomes a null QVariant, which is bound as SQL NULL.
    q.setParam(s("stk"), d.stk ? QVariant(*d.stk) : QVariant());
    q.setParam(s("sme"), d.sme ? QVariant(*d.sme) : QVariant());
    if (novy)
        q.setParam(s("ico"), d.ico);
    q.setParam(s("id"), id);
    q.execute();
}

// A counter moves on with every document the other workstations store, so a
// save writes only the counters the administrator changed, and refuses to set
// one back below a number that was drawn after the page was loaded: the
// number would be issued twice. The condition sits in the UPDATE itself, so
// a document stored between a read and the write cannot slip through.
void NastaveniDodavatele::zapsatRady(int id, const Ulozeni& u, bool novy)
{
    const std::array<int, 3> cisla = cislaRad(u.dodavatel);
    const std::array<int, 3> delky = delkyRad(u.dodavatel);
    for (size_t r = 0; r < std::size(kRady); ++r) {
        // An existing supplier writes only the series the administrator changed. A new row writes
        // all three so that its counters are set.
        if (!novy && !u.zmenenaRada[r])
            continue;
        const QString cislo = s(kRady[r].cislo);
        db::Query q(m_firebird.connection());
        // The column names come from the constant kRady table. The values are bound as parameters.
        q.add(s("UPDATE UctenkyDodavatel SET %1=:cislo, %2=:delka WHERE id=:id").arg(cislo, s(kRady[r].delka)));
        if (!novy)
            q.add(s("AND (%1=:nacteno OR %1<=:cislo)").arg(cislo));
        q.prepare();
        q.setParam(s("cislo"), cisla[r]);
        q.setParam(s("delka"), delky[r]);
        q.setParam(s("id"), id);
        if (!novy)
            q.setParam(s("nacteno"), u.nactenaRada[r]);
        // execute returns the number of affected rows. Exactly 1 means the counter was written; 0
        // means the condition refused it.
        if (q.execute() == 1)
            continue;
        // Rereads the current counter so that the message can name the lowest value that is
        // allowed. With no row, that value is 0.
        db::Query now(m_firebird.connection());
        now.setSql(s("SELECT %1 FROM UctenkyDodavatel WHERE id=:id").arg(cislo));
        now.prepare();
        now.setParam(s("id"), id);
        now.open();
        const int vydano = now.eof() ? 0 : now.field(0).asInt();
        now.close();
        // Throwing here skips the remaining series and the commit in ulozit.
        throw Odmitnuto(s("Číselná řada %1 se mezitím posunula na číslo %2 (byl vystaven doklad).\n"
                          "Nižší číslo %3 nelze uložit, čísla by se opakovala. Zadejte alespoň %2.")
                            .arg(s(kRady[r].nazev))
                            .arg(vydano)
                            .arg(cisla[r]));
    }
}

void NastaveniDodavatele::prevestPrirazeni(int puvodni, int novy)
{
    db::Query q(m_firebird.connection());
    // ORDER BY id reserves the new assignment ids in the order the old ones were created.
    q.setSql(s("SELECT user_ FROM UctenkyUser2Dodavatel WHERE dodavatel=:dodavatel AND platne=1 ORDER BY id"));
    q.prepare();
    q.setParam(s("dodavatel"), puvodni);
    const std::vector<int> uzivatele = db::readRows(q, [](db::Query& r) { return r.field(0).asInt(); });
    for (const int uzivatel : uzivatele) {
        // Each copy gets its own reserved id and is filled by UPDATE, which again relies on the
        // reserved row existing.
        const int id = m_firebird.reserveID(s("UctenkyUser2Dodavatel"));
        db::Query zapis(m_firebird.connection());
        zapis.setSql(s("UPDATE UctenkyUser2Dodavatel SET user_=:user_, dodavatel=:dodavatel, platne=1 WHERE id=:id"));
        zapis.prepare();
        zapis.setParam(s("user_"), uzivatel);
        zapis.setParam(s("dodavatel"), novy);
        zapis.setParam(s("id"), id);
        zapis.execute();
    }
}

void NastaveniDodavatele::zapsatLogo(int id, const Ulozeni& u)
{
    // lfNic leaves both logo columns as stored. lfSmazano nulls the data and the extension. Any
    // other value writes logoData and logoExt.
    if (u.logo == LogoFaktury::lfNic)
        return;
    db::Query q(m_firebird.connection());
    q.add(s("UPDATE UctenkyDodavatel"));
    if (u.logo == LogoFaktury::lfSmazano)
        q.add(s("SET logo=NULL, logoExt=:logoExt"));
    else
        q.add(s("SET logo=:logo, logoExt=:logoExt"));
    q.add(s("WHERE id=:id"));
    q.prepare();
    if (u.logo == LogoFaktury::lfSmazano) {
        q.setNull(s("logoExt"));
    } else {
        q.setParam(s("logo"), u.logoData);
        q.setParam(s("logoExt"), u.logoExt);
    }
    q.setParam(s("id"), id);
    q.execute();
}

void NastaveniDodavatele::zalozitTerminal(int id)
{
    db::Query existuje(m_firebird.connection());
    existuje.setSql(s("SELECT COUNT(*) FROM UctenkyTerminal WHERE id=:id"));
    existuje.prepare();
    existuje.setParam(s("id"), id);
    existuje.open();
    // COUNT(*) always returns one row, so field(0) is read without an eof check.
    const bool chybi = existuje.field(0).asInt() == 0;
    existuje.close();
    if (!chybi)
        return;
    db::Query insert(m_firebird.connection());
    // Only ID is inserted, so every other column takes the table's default.
    insert.setSql(s("INSERT INTO UctenkyTerminal (ID) VALUES (:id)"));
    insert.prepare();
    insert.setParam(s("id"), id);
    insert.execute();
}

void NastaveniDodavatele::zapsatTerminal(int id, const UctenkyTerminal& t)
{
    // Ensures the row exists, so the UPDATE below has a row to match.
    zalozitTerminal(id);
    db::Query q(m_firebird.connection());
    // Only these columns are written. posProtocol, posDevice, the archive settings and the credit,
    // debit and cashback counts and sums keep their stored values.
    q.add(s("UPDATE UctenkyTerminal SET useTerminal=:useTerminal, profile=:profile, simulation=:simulation,"));
    q.add(s("comPort=:comPort, comSpeed=:comSpeed, comDatabit=:comDatabit, comStopbit=:comStopbit,"));
    q.add(s("comParity=:comParity, ethHost=:ethHost, ethPort=:ethPort, timeConfirm=:timeConfirm,"));
    q.add(s("timeResponse=:timeResponse, logLogging=:logLogging, logLevel=:logLevel, logPath=:logPath,"));
    q.add(s("logMaxSize=:logMaxSize, logHistory=:logHistory, posCodepage=:posCodepage, posPrinting=:posPrinting"));
    q.add(s("WHERE id=:id"));
    q.prepare();
    q.setParam(s("useTerminal"), flag(t.useTerminal));
    q.setParam(s("profile"), t.profile);
    q.setParam(s("simulation"), flag(t.simulation));
    q.setParam(s("comPort"), t.comPort);
    q.setParam(s("comSpeed"), t.comSpeed);
    q.setParam(s("comDatabit"), t.comDataBit);
    q.setParam(s("comStopbit"), t.comStopBit);
    q.setParam(s("comParity"), t.comParity);
    q.setParam(s("ethHost"), t.ethHost);
    q.setParam(s("ethPort"), t.ethPort);
    q.setParam(s("timeConfirm"), t.timeConfirm);
    q.setParam(s("timeResponse"), t.timeResponse);
    q.setParam(s("logLogging"), flag(t.logLogging));
    q.setParam(s("logLevel"), t.logLevel);
    q.setParam(s("logPath"), t.logPath);
    q.setParam(s("logMaxSize"), t.logMaxSize);
    q.setParam(s("logHistory"), t.logHistory);
    q.setParam(s("posCodepage"), t.posCodePage);
    q.setParam(s("posPrinting"), t.posPrinting);
    q.setParam(s("id"), id);
    q.execute();
}

} // namespace setup
