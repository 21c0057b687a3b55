#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>

// Pieces the document reports share.
namespace printing {

// The program line in the lower left corner of the A4 documents' footers.
inline const QString kProgramovyRadek = QStringLiteral("Orvix-Účtenky 2.4 (www.orvix.cz)");

// A colour of the configuration (red in the lowest byte, then green, then blue).
QColor barvaNastaveni(std::uint32_t barva);

// The scissors at both ends of the cut line between two documents on one sheet.
QImage obrazekNuzek();

class Band;
class BandPrint;
struct TextStyle;

// The distance of the A4 recapitulation's rows.
constexpr double kRozestupRekapitulace = 3.6;

// The A4 footer's VAT recapitulation box (room for three rows), the total to
// pay and the program line. The elements of the recapitulation proper are
// named with the prefix jenPlatce: only a VAT payer prints them.
void pridatRekapitulaci(Band& band, const TextStyle& zaklad, const QString& jenPlatce);

// Called by the before-print hook of a band with recapitulation rows: when
// the header holds more rows than the band has room for
// (DanovaRekapitulace::kPocetRadku), each further row is a copy of the last
// one's fields (sazba2, zaklad2, dph2, celkem2) rozestup lower, and the band
// makes room for them (BandPrint::insertSpace). Returns the height added.
double rozsiritRekapitulaci(BandPrint& p, double rozestup);

// The header box's supplier (left) and customer (right, under the caption
// "Odběratel") of the A4 receipt and the invoice basis.
void pridatBlokyA4(Band& band, const TextStyle& zaklad);

// The dashed cut line with the scissors at both ends, hidden until placed.
void pridatStrih(Band& band);
// Shows or hides the cut line of a footer and puts it that far above the
// footer's lower edge, the scissors' top that far above the line.
void umistitStrih(BandPrint& paticka, bool viditelny, double odSpodu, double nuzkyNadStrihem);

// The footer of a copy when two share a sheet: the first copy's footer is
// stretched to vyska and shows the cut line when the copies fit one sheet
// (vejdouSe); otherwise the second copy starts a sheet of its own.
struct DvaNaList
{
    int pocetKopii;
    bool vejdouSe;
    double vyska;
    double strihOdSpodu;
    double nuzkyNadStrihem;
};
void upravitPaticku(BandPrint& paticka, const DvaNaList& dva);

} // namespace printing
