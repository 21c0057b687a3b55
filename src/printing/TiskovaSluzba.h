#pragma once

#include "printing/KontextTisku.h"
#include "printing/PrinterSystem.h"
#include "printing/Sestava.h"
#include "printing/TiskovaSestava.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace settings {
struct Tisk;
}

namespace printing {

class ArchivTisku;
class PrintPrompts;

// The filter of the issued-documents window that its list prints with.
struct SeznamDokladuFiltr
{
    QDate od = {};
    QDate do_ = {};
    QString vyhledani = {};
    QString triditDle = {};
    QString smerTrideni = {};
};

// The print dispatcher: every printout of the program goes through it. It
// chooses the report for a document, the printer by the two printer roles of
// the settings (a dialog, or the fixed printer, else the default one), checks
// the paper width, composes the report and prints it the number of runs the
// kind asks for, under its job title. What it shows goes through PrintPrompts.
//
// Without any printer, and on the cups-pdf queue, the job is written as a PDF
// into the folder "Tisky" of the program folder and the operator is told where.
// Every print is also copied into the PDF archive (ArchivTisku) unless the
// settings switch it off.
class TiskovaSluzba
{
public:
    static inline const QString kOdmitnutiSirky = QStringLiteral("Na pokladní tiskárnu lze vytisknout pouze účtenku.");
    static inline const QString kNeniKDispozici = QStringLiteral("Tato část aplikace zatím není k dispozici.");
    static inline const QString kSlozkaTisku = QStringLiteral("Tisky");

    // Creates the report of a kind; for receipts the layout follows the
    // receipt role's normalised paper width. Nothing for kinds not built.
    using TvorbaSestavy =
        std::function<std::unique_ptr<Sestava>(TiskovaSestava kind, int sirkaPapiru, const KontextTisku& kontext)>;

    TiskovaSluzba(const KontextTisku& kontext, PrinterSystem& printers, PrintPrompts& prompts);

    // TiskDokladu: a UctenkyDoklad id, or -1 (revenue closing) and -2 (daily
    // overview). zOknaOperaci: called from the operations window of a
    // document, where an invoice prints the list of its bases instead.
    // True when printing was started; false when the operator cancelled the
    // printer dialog, the paper-width check refused or the report is not
    // available. Throws db::Error while loading and printing::Error when the
    // document does not exist or the printer refused the job.
    bool tiskDokladu(int dokladId, bool zOknaOperaci = false);
    // TiskSeznamuDokladu: the list of issued documents of the filter.
    bool tiskSeznamuDokladu(const SeznamDokladuFiltr& filtr);
    // The price list composed by its browser (RptCenik), on the A4 role with
    // its paper-width check and the dialog's copies. False when nothing was
    // printed (dialog cancelled, width refused); throws printing::Error when
    // the printer refused the job.
    bool tiskCeniku(Report& cenik);

    TiskovaSestava tiskovaSestava() const { return m_tiskovaSestava; }
    // The index of the printer chosen last (-1: none, or the default printer).
    int posledniTiskarna() const { return m_posledniTiskarna; }
    const SeznamDokladuFiltr& seznamDokladuFiltr() const { return m_seznamDokladuFiltr; }
    // The PDF file written by the last print that had no printer; empty otherwise.
    const QString& posledniPdf() const { return m_posledniPdf; }
    // The archive copy of the last print; empty when none was written.
    const QString& posledniArchiv() const { return m_posledniArchiv; }

    void setTvorbaSestavy(TvorbaSestavy tvorba) { m_tvorbaSestavy = std::move(tvorba); }
    // The receipts, the invoice basis, the invoice, the two lists and (with a
    // closing filter) the closings; nothing for the kinds whose layouts are
    // not built.
    static std::unique_ptr<Sestava> vytvoritSestavu(TiskovaSestava kind, int sirkaPapiru, const KontextTisku& kontext);

    // The receipt printer's paper width as the layouts count it: below 580
    // it becomes 580 (the 58 mm layout), below 800 it becomes 800 (80 mm);
    // wider papers stay (A4).
    static int normalizovatSirku(int sirka);
    static QString titulekUlohy(TiskovaSestava kind, const QString& cisloDokladu, bool sCislem = true);

private:
    struct Cil
    {
        int runs = 1;
        QString printer; // empty: write a PDF
    };

    std::optional<Cil> vybratTiskarnu(settings::Tisk& role);
    bool vytisknout(TiskovaSestava kind, int dokladId, const QString& titulek, const QString& busy, Cil cil);
    // Sends a laid-out report to the target: the printer, cil.runs times, or a PDF.
    void odeslat(const Document& document, const Cil& cil);
    void ulozitPdf(const Document& document);
    // The copy in the PDF archive. A failure never stops the print: it is
    // logged, and the operator is told once until a copy succeeds again.
    void archivovat(const Document& document, TiskovaSestava kind, int dokladId);
    QString nazevArchivu(const ArchivTisku& archiv, TiskovaSestava kind, int dokladId) const;

    KontextTisku m_kontext;
    PrinterSystem& m_printers;
    PrintPrompts& m_prompts;
    TvorbaSestavy m_tvorbaSestavy;
    TiskovaSestava m_tiskovaSestava = TiskovaSestava::tsUctenka;
    int m_posledniTiskarna = -1;
    SeznamDokladuFiltr m_seznamDokladuFiltr;
    bool m_sCislem = true;                    // the list of invoice bases names the invoice in its heading
    std::vector<InstalledPrinter> m_tiskarny; // the snapshot of the current print
    QString m_posledniPdf;
    QString m_posledniArchiv;
    bool m_chybaArchivuHlasena = false;
};

} // namespace printing
