/*
 * Dispatches every printout: tiskDokladu, tiskSeznamuDokladu and tiskCeniku each pick a printer
 * role from the settings and run vybratTiskarnu, which snapshots the installed printers and fills
 * a Cil. The report comes from the replaceable factory m_tvorbaSestavy, loads its data and is laid
 * out into a Document. That document goes to odeslat, which prints it cil.runs times or writes one
 * PDF when Cil has no printer, and then to archivovat. vybratTiskarnu writes the paper width into
 * the role before the width check and the factory read it, so it must run first. The last kind,
 * printer index, PDF path and archive path are kept for callers to read.
 */
#include "printing/TiskovaSluzba.h"

#include "printing/ArchivTisku.h"
#include "printing/Error.h"
#include "printing/PrintPrompts.h"
#include "printing/RptFaktura.h"
#include "printing/RptPodkladFa.h"
#include "printing/RptSeznamDokladu.h"
#include "printing/RptSeznamPFa.h"
#include "printing/RptUctenka.h"
#include "printing/RptUctenkaTermo58.h"
#include "printing/RptUctenkaTermo80.h"
#include "printing/RptUzaverka.h"
#include "printing/RptUzaverkaPrehled.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "settings/DataModul.h"
#include "statistics/UzaverkaFiltr.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace printing {

namespace {

// 2100 counts as A4 everywhere here; 580 and 800 are the only widths that pick the two till-roll
// receipt layouts.
constexpr int kSirkaA4 = 2100;
constexpr int kSirka58 = 580;
constexpr int kSirka80 = 800;

// Hides the busy window however the print ends.
class Zaneprazdneni
{
public:
    // Shows the busy window at once; the destructor hides it, so a thrown database or print error
    // cannot leave it on screen.
    Zaneprazdneni(PrintPrompts& prompts, const QString& title) : m_prompts(prompts) { m_prompts.showBusy(title); }
    ~Zaneprazdneni() { skryt(); }
    Zaneprazdneni(const Zaneprazdneni&) = delete;
    Zaneprazdneni& operator=(const Zaneprazdneni&) = delete;

    // Hides at most once: callers hide early before a message or before sending the job, and the
    // destructor's later call then does nothing.
    void skryt()
    {
        if (m_shown)
            m_prompts.hideBusy();
        m_shown = false;
    }

private:
    PrintPrompts& m_prompts;
    bool m_shown = true;
};

// A document number may hold "/" (a series suffix); a file name may not.
QString nazevSouboru(const QString& titulek)
{
    QString name;
    // Replaces path separators, the colon and control characters with '-', so a title such as
    // "Faktura č. 12/A" gives "Faktura č. 12-A".
    for (const QChar c : titulek)
        name += (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) ? QChar(u'-') : c;
    return name.trimmed();
}

} // namespace

TiskovaSluzba::TiskovaSluzba(const KontextTisku& kontext, PrinterSystem& printers, PrintPrompts& prompts)
    : m_kontext(kontext)
    , m_printers(printers)
    , m_prompts(prompts)
    , m_tvorbaSestavy(&TiskovaSluzba::vytvoritSestavu)
{
}

// Rounds a width up to the next receipt layout: 500 gives 580, 700 gives 800, and 2100 stays as it
// is, which vytvoritSestavu lays out as A4.
int TiskovaSluzba::normalizovatSirku(int sirka)
{
    if (sirka < kSirka58)
        return kSirka58;
    if (sirka < kSirka80)
        return kSirka80;
    return sirka;
}

// Picks the layout by kind alone, except for receipts, where only the exact widths 580 and 800
// choose a roll layout and every other width falls to the A4 receipt; tsCenik is not built here
// and yields null, which vytisknout reports as not available.
std::unique_ptr<Sestava> TiskovaSluzba::vytvoritSestavu(TiskovaSestava kind, int sirkaPapiru,
                                                       const KontextTisku& kontext)
{
    if (kind == TiskovaSestava::tsPodkladFa)
        return std::make_unique<RptPodkladFa>(kontext);
    if (kind == TiskovaSestava::tsFaktura)
        return std::make_unique<RptFaktura>(kontext);
    if (kind == TiskovaSestava::tsSeznamDokladu)
        return std::make_unique<RptSeznamDokladu>(kontext);
    if (kind == TiskovaSestava::tsSeznamPFa)
        return std::make_unique<RptSeznamPFa>(kontext);
    // The closings print the closing window's filter; a process without one
    // (print-only mode) has nothing to print for them.
    if (kind == TiskovaSestava::tsUzaverka)
        return kontext.tiskUzaverkyData ? std::make_unique<RptUzaverka>(kontext) : nullptr;
    if (kind == TiskovaSestava::tsUzaverkaPrehled)
        return kontext.tiskUzaverkyData ? std::make_unique<RptUzaverkaPrehled>(kontext) : nullptr;
    if (kind != TiskovaSestava::tsUctenka)
        return nullptr;
    if (sirkaPapiru == kSirka58)
        return std::make_unique<RptUctenkaTermo58>(kontext);
    if (sirkaPapiru == kSirka80)
        return std::make_unique<RptUctenkaTermo80>(kontext);
    return std::make_unique<RptUctenka>(kontext);
}

// sCislem matters only for the list of invoice bases; the closings, the document list and the
// price list have fixed titles with no number.
QString TiskovaSluzba::titulekUlohy(TiskovaSestava kind, const QString& cisloDokladu, bool sCislem)
{
    switch (kind) {
    case TiskovaSestava::tsUctenka:
        return QStringLiteral("Účtenka č. ") + cisloDokladu;
    case TiskovaSestava::tsPodkladFa:
        return QStringLiteral("Podklad k fakturaci č. ") + cisloDokladu;
    case TiskovaSestava::tsSeznamPFa:
        return sCislem ? QStringLiteral("Seznam podkladů fa ") + cisloDokladu : QStringLiteral("Seznam podkladů fa");
    case TiskovaSestava::tsFaktura:
        return QStringLiteral("Faktura č. ") + cisloDokladu;
    case TiskovaSestava::tsUzaverka:
        return QStringLiteral("Uzávěrka tržeb");
    case TiskovaSestava::tsUzaverkaPrehled:
        return QStringLiteral("Přehled denních tržeb");
    case TiskovaSestava::tsSeznamDokladu:
        return QStringLiteral("Seznam vydaných dokladů");
    case TiskovaSestava::tsCenik:
        return QStringLiteral("Ceník poskytnutých služeb");
    }
    return {};
}

bool TiskovaSluzba::tiskDokladu(int dokladId, bool zOknaOperaci)
{
    m_kontext.dataModul.ladeni(QStringLiteral("ReConnect..."));
    if (m_kontext.reConn)
        m_kontext.reConn();

    TiskovaSestava kind = TiskovaSestava::tsUctenka;
    QString cislo;
    bool sCislem = true;
    // -2 and -1 are not document ids but the daily overview and the closing; they leave cislo
    // empty and need no query.
    if (dokladId == -2) {
        kind = TiskovaSestava::tsUzaverkaPrehled;
    } else if (dokladId == -1) {
        kind = TiskovaSestava::tsUzaverka;
    } else {
        db::Query q(m_kontext.firebird.connection(0));
        q.setSql(QStringLiteral("SELECT platba, fakturovano, doklad FROM UctenkyDoklad WHERE id=:id"));
        q.prepare();
        q.setParam(QStringLiteral("id"), dokladId);
        q.open();
        // An id without a document would print an empty receipt.
        if (q.eof())
            throw Error(Error::Cause::NoSuchDocument,
                        QStringLiteral("Doklad (id %1) nebyl v databázi nalezen.").arg(dokladId));
        const int platba = q.field(QStringLiteral("platba")).asInt();
        const bool fakturovano = q.field(QStringLiteral("fakturovano")).asInt() != 0;
        cislo = q.field(QStringLiteral("doklad")).asString();
        q.close();
        // Payment kinds 0 and 2 print as a receipt. Any other kind prints the invoice basis until
        // it is invoiced, then the invoice, or, from the operations window, the list of its bases,
        // whose heading the prompt decides.
        if (platba == 0 || platba == 2)
            kind = TiskovaSestava::tsUctenka;
        else if (!fakturovano)
            kind = TiskovaSestava::tsPodkladFa;
        else if (!zOknaOperaci)
            kind = TiskovaSestava::tsFaktura;
        else {
            kind = TiskovaSestava::tsSeznamPFa;
            sCislem = m_prompts.headingWithNumber(cislo);
            // Kept in the member because vytisknout hands it to RptSeznamPFa; the other kinds
            // leave the earlier value in place.
            m_sCislem = sCislem;
        }
    }
    // The busy window goes before the printer dialog or a warning can appear.
    m_prompts.hideBusy();

    settings::Nastaveni& n = m_kontext.dataModul.nastaveni();
    const bool uctenka = kind == TiskovaSestava::tsUctenka;
    // Receipts use the receipt printer role and every other kind uses the invoice role;
    // vybratTiskarnu writes the chosen printer and its paper width back into that role.
    settings::Tisk& role = uctenka ? n.TiskUctenky : n.TiskFaktury;
    std::optional<Cil> cil = vybratTiskarnu(role);
    if (!cil)
        return false;

    // Only receipts may go to a narrow printer: any other kind needs the A4 width unless the
    // invoice role turns the check off.
    if (!uctenka && !n.TiskFaktury.NeprovadetKontroluSirePapiru && n.TiskFaktury.SirkaPapiru != kSirkaA4) {
        m_prompts.warn(kOdmitnutiSirky);
        return false;
    }
    // Stored back into the role because vytisknout passes TiskUctenky.SirkaPapiru to the factory;
    // without this a width such as 700 would match neither roll layout.
    if (uctenka)
        role.SirkaPapiru = normalizovatSirku(role.SirkaPapiru);

    // Only the closing (-1) gets its own busy text; the daily overview shares the document text.
    const QString busy =
        dokladId == -1 ? QStringLiteral("Tisk uzávěrky tržeb...") : QStringLiteral("Tisk účetního dokladu...");
    return vytisknout(kind, dokladId, titulekUlohy(kind, cislo, sCislem), busy, *cil);
}

bool TiskovaSluzba::tiskSeznamuDokladu(const SeznamDokladuFiltr& filtr)
{
    // Stored before printing because vytisknout hands it to RptSeznamDokladu and nazevArchivu
    // names the archive copy by its period.
    m_seznamDokladuFiltr = filtr;
    std::optional<Cil> cil = vybratTiskarnu(m_kontext.dataModul.nastaveni().TiskFaktury);
    if (!cil)
        return false;
    // One run whatever number of copies the dialog asked for; vytisknout keeps this value for the
    // document list.
    cil->runs = 1;
    const TiskovaSestava kind = TiskovaSestava::tsSeznamDokladu;
    return vytisknout(kind, 0, titulekUlohy(kind, {}), QStringLiteral("Generování sestavy..."), *cil);
}

std::optional<TiskovaSluzba::Cil> TiskovaSluzba::vybratTiskarnu(settings::Tisk& role)
{
    // A fresh snapshot for each print; the stored index and the Cil's printer name refer to it.
    m_tiskarny = m_printers.printers();
    Cil cil;
    int index = -1;
    // Cil keeps its defaults, one run and no printer name, so odeslat writes a PDF.
    if (m_tiskarny.empty()) {
        // Nothing to choose from: the job becomes a PDF file.
        role.TiskarnaIdx = -1;
        role.SirkaPapiru = kSirkaA4;
        return cil;
    }
    if (role.VybratPredTiskem != 0) {
        QStringList names;
        for (const InstalledPrinter& p : m_tiskarny)
            names << p.name;
        const std::optional<PrintPrompts::Choice> choice = m_prompts.choosePrinter(names, m_posledniTiskarna);
        // A cancelled dialog or an index outside the snapshot ends the print with nothing sent.
        if (!choice || choice->printer < 0 || choice->printer >= int(m_tiskarny.size()))
            return std::nullopt;
        index = choice->printer;
        // Zero or negative copies count as one run.
        cil.runs = std::max(1, choice->copies);
        const InstalledPrinter& p = m_tiskarny[std::size_t(index)];
        role.SirkaPapiru = p.hasSettings ? p.paperWidth : kSirkaA4;
    } else {
        // The fixed printer counts only when one of that name is installed and has settings;
        // otherwise the index stays -1 and the width stays A4.
        role.SirkaPapiru = kSirkaA4;
        for (std::size_t i = 0; i < m_tiskarny.size(); ++i) {
            if (m_tiskarny[i].name == role.Tiskarna && m_tiskarny[i].hasSettings) {
                index = int(i);
                role.SirkaPapiru = m_tiskarny[i].paperWidth;
                break;
            }
        }
    }
    // -1 is recorded as well when the fixed printer was not found, and it is what the next dialog
    // is passed.
    role.TiskarnaIdx = index;
    m_posledniTiskarna = index;

    const InstalledPrinter* target = nullptr;
    if (index >= 0) {
        target = &m_tiskarny[std::size_t(index)];
    } else {
        // Without a chosen printer the default one takes the job; if several are marked default
        // the last one wins, and if none is, the job becomes a PDF.
        for (const InstalledPrinter& p : m_tiskarny) {
            if (p.isDefault)
                target = &p;
        }
    }
    // A PDF queue gets no job: the empty name makes odeslat write the PDF file itself.
    if (target && !target->isPdfQueue)
        cil.printer = target->name;
    return cil;
}

bool TiskovaSluzba::vytisknout(TiskovaSestava kind, int dokladId, const QString& titulek, const QString& busy,
                               Cil cil)
{
    // The guard hides the busy window on every exit, including exceptions from loading, layout or
    // the printer.
    Zaneprazdneni zaneprazdneni(m_prompts, busy);
    m_tiskovaSestava = kind;
    // Cleared first so that after a failure or a printer job the accessors do not report the files
    // of an earlier print.
    m_posledniPdf.clear();
    m_posledniArchiv.clear();
    std::unique_ptr<Sestava> sestava =
        m_tvorbaSestavy(kind, m_kontext.dataModul.nastaveni().TiskUctenky.SirkaPapiru, m_kontext);
    if (!sestava) {
        // The busy window goes first, so only the message stays on screen.
        zaneprazdneni.skryt();
        m_prompts.inform(kNeniKDispozici);
        return false;
    }
    // Only these two reports take extra input, found by their dynamic type: the document list gets
    // the stored filter, with the sort direction "DESC" turned into descending, and the list of
    // bases gets the heading choice from tiskDokladu.
    if (auto* seznam = dynamic_cast<RptSeznamDokladu*>(sestava.get()))
        seznam->setZadani({m_seznamDokladuFiltr.od, m_seznamDokladuFiltr.do_, m_seznamDokladuFiltr.vyhledani,
                           m_seznamDokladuFiltr.triditDle, m_seznamDokladuFiltr.smerTrideni == QLatin1String("DESC")});
    if (auto* seznamPFa = dynamic_cast<RptSeznamPFa*>(sestava.get()))
        seznamPFa->setSCislem(m_sCislem);
    // Loads the report's data for the document and returns the number of runs the report asks for.
    const int runs = sestava->nactiData(dokladId);
    // Receipts take the report's runs, the invoice basis and the document list keep the Cil's runs
    // (the dialog's copies, or 1 for the list), and every other kind prints once.
    switch (kind) {
    case TiskovaSestava::tsUctenka:
        // The A4 layout asks for the supplier's runs whatever the dialog said;
        // a till roll prints once.
        cil.runs = runs;
        break;
    case TiskovaSestava::tsPodkladFa:
    case TiskovaSestava::tsSeznamDokladu:
        break;
    default:
        cil.runs = 1;
        break;
    }
    Report& report = sestava->report();
    report.setTitle(titulek);
    PageSetup page = report.page();
    // The issued-documents list is the only landscape report; every other kind is set to portrait.
    page.setOrientation(kind == TiskovaSestava::tsSeznamDokladu ? QPageLayout::Landscape : QPageLayout::Portrait);
    report.setPage(page);
    const Document document = report.layout();
    // Hidden before sending, since a PDF target ends with a message box.
    zaneprazdneni.skryt();
    odeslat(document, cil);
    // Archived only after odeslat returns; a refused print throws and leaves no archive copy.
    archivovat(document, kind, dokladId);
    return true;
}

// Lays out a report already composed by the price list's browser, with no factory and no data
// load; the dialog's copies are kept as runs.
bool TiskovaSluzba::tiskCeniku(Report& cenik)
{
    settings::Tisk& role = m_kontext.dataModul.nastaveni().TiskFaktury;
    const std::optional<Cil> cil = vybratTiskarnu(role);
    if (!cil)
        return false;
    // An A4 list on a till roll would come out cut to its width.
    if (!role.NeprovadetKontroluSirePapiru && role.SirkaPapiru != kSirkaA4) {
        m_prompts.warn(kOdmitnutiSirky);
        return false;
    }
    Zaneprazdneni zaneprazdneni(m_prompts, QStringLiteral("Generování sestavy..."));
    m_tiskovaSestava = TiskovaSestava::tsCenik;
    m_posledniPdf.clear();
    m_posledniArchiv.clear();
    cenik.setTitle(titulekUlohy(TiskovaSestava::tsCenik, {}));
    const Document document = cenik.layout();
    zaneprazdneni.skryt();
    odeslat(document, *cil);
    archivovat(document, TiskovaSestava::tsCenik, 0);
    return true;
}

void TiskovaSluzba::odeslat(const Document& document, const Cil& cil)
{
    // No printer name means one PDF file, whatever cil.runs says.
    if (cil.printer.isEmpty()) {
        ulozitPdf(document);
        return;
    }
    // Each run is a separate job; the first refusal throws, and the runs sent before it stay
    // printed.
    for (int run = 0; run < cil.runs; ++run) {
        if (!m_printers.print(document, cil.printer))
            throw Error(
                Error::Cause::PrintFailed,
                QStringLiteral("Tiskárna „%1“ nepřijala tiskovou úlohu „%2“.").arg(cil.printer, document.title()));
    }
}

void TiskovaSluzba::ulozitPdf(const Document& document)
{
    // mkpath creates the folder and any missing parents, and succeeds when it already exists.
    const QDir folder(m_kontext.dataModul.nastaveni().Slozka.AppPath + kSlozkaTisku);
    if (!folder.mkpath(QStringLiteral(".")))
        throw Error(Error::Cause::PrintFailed,
                    QStringLiteral("Nelze vytvořit složku %1 pro tiskové sestavy.").arg(folder.path()));
    // Names the file by the cleaned title and the time to the second; a clash adds " (2)", " (3)"
    // and so on, so no existing file is overwritten.
    const QString base = nazevSouboru(document.title()) + QLatin1Char(' ')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString path = folder.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    if (!document.writePdf(path))
        throw Error(Error::Cause::PrintFailed,
                    QStringLiteral("Tiskovou sestavu nelze uložit do souboru %1.").arg(path));
    // Recorded only after writing succeeded, so posledniPdf names a file that was written.
    m_posledniPdf = path;
    m_prompts.inform(QStringLiteral("Tisková sestava byla uložena do souboru PDF:\n\n")
                     + QDir::toNativeSeparators(path));
}

QString TiskovaSluzba::nazevArchivu(const ArchivTisku& archiv, TiskovaSestava kind, int dokladId) const
{
    // A closing always has the closing window's filter; a process without
    // one names the day instead of the period.
    const statistics::UzaverkaFiltr* uzaverka = m_kontext.tiskUzaverkyData;
    // Without a filter the period starts today and its end is an invalid QDate.
    const QDate od = uzaverka ? uzaverka->DatumOd : QDate::currentDate();
    const QDate do_ = uzaverka ? uzaverka->DatumDo : QDate();
    switch (kind) {
    case TiskovaSestava::tsUctenka:
    case TiskovaSestava::tsPodkladFa:
    case TiskovaSestava::tsFaktura:
    case TiskovaSestava::tsSeznamPFa: {
        // The four document kinds are named by the document id, and only the list of bases passes
        // the kPodklady suffix. A document deleted since printing throws, which archivovat turns
        // into a log entry.
        const QString pripona = kind == TiskovaSestava::tsSeznamPFa ? ArchivTisku::kPodklady : QString();
        if (const std::optional<QString> nazev = archiv.nazevDokladu(dokladId, pripona))
            return *nazev;
        throw Error(Error::Cause::ArchiveFailed, QStringLiteral("Doklad (id %1) už v databázi není.").arg(dokladId));
    }
    case TiskovaSestava::tsUzaverka:
        return archiv.nazevObdobi(QStringLiteral("Uzaverka"), od, do_);
    case TiskovaSestava::tsUzaverkaPrehled:
        return archiv.nazevObdobi(QStringLiteral("PrehledTrzeb"), od, do_);
    case TiskovaSestava::tsSeznamDokladu:
        return archiv.nazevObdobi(QStringLiteral("SeznamDokladu"), m_seznamDokladuFiltr.od, m_seznamDokladuFiltr.do_);
    case TiskovaSestava::tsCenik:
        // The price list has no period and is named by the current day alone.
        return archiv.nazevObdobi(QStringLiteral("Cenik"), QDate::currentDate());
    }
    return {};
}

void TiskovaSluzba::archivovat(const Document& document, TiskovaSestava kind, int dokladId)
{
    const ArchivTisku archiv(m_kontext);
    // With the archive switched off nothing is written and posledniArchiv stays empty.
    if (!archiv.zapnuto())
        return;
    QString duvod;
    try {
        m_posledniArchiv = archiv.ulozit(document, nazevArchivu(archiv, kind, dokladId));
        // A success re-enables the one-time warning for the next failure.
        m_chybaArchivuHlasena = false;
        return;
    } catch (const Error& e) {
        duvod = e.message();
    } catch (const db::Error& e) {
        duvod = e.message();
    }
    // Every failure is logged; the operator is warned only on the first failure since the last
    // success, and the print itself still counts as done.
    m_kontext.dataModul.zapisLog(
        QString(), QStringLiteral("Archiv PDF: kopii tisku „%1“ nelze uložit: %2").arg(document.title(), duvod));
    if (m_chybaArchivuHlasena)
        return;
    m_chybaArchivuHlasena = true;
    m_prompts.warn(QStringLiteral("Tisk proběhl, ale jeho kopii se nepodařilo uložit do archivu PDF.\n\n") + duvod
                   + QStringLiteral("\n\nDo nápravy se další chyby archivu zapisují jen do logu aplikace."));
}

} // namespace printing
