/*
 * Helpers shared by the document layouts. Some build bands when a layout is created: the VAT
 * recapitulation box, the supplier and customer blocks, and the cut line. Others change a
 * BandPrint while it is printed: they add recapitulation rows, place the cut line and set up the
 * footer for two copies on one sheet. The print-time helpers find elements by the names and field
 * keys the build-time ones gave them, such as "strih", "nuzkyVlevo" and "sazba0". umistitStrih
 * therefore relies on pridatStrih having built the same band.
 */
#include "printing/SpolecneTisku.h"

#include "printing/Band.h"
#include "printing/BandPrint.h"
#include "printing/DanovaRekapitulace.h"
#include "printing/PrintContext.h"
#include "printing/TextStyle.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace printing {

QColor barvaNastaveni(std::uint32_t barva)
{
    // Example: 0x00332211 gives red 0x11, green 0x22 and blue 0x33. The highest byte is ignored.
    return QColor(int(barva & 0xFF), int((barva >> 8) & 0xFF), int((barva >> 16) & 0xFF));
}

QImage obrazekNuzek()
{
    // pridatStrih scales the image's width from its 200:140 ratio.
    QImage image(200, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 10, Qt::SolidLine, Qt::RoundCap));
    // Two finger rings on the left, the blades crossing towards the right.
    painter.drawEllipse(QRectF(10, 12, 52, 42));
    painter.drawEllipse(QRectF(10, 86, 52, 42));
    painter.drawLine(QPointF(58, 46), QPointF(192, 100));
    painter.drawLine(QPointF(58, 94), QPointF(192, 40));
    return image;
}

void pridatRekapitulaci(Band& band, const TextStyle& zaklad, const QString& jenPlatce)
{
    band.addFrame({0, 1, 190, 18.4});
    const TextStyle nadpis = zaklad.withSize(8).bold();
    const TextStyle radek = zaklad.withSize(7).right();
    // Only the recapitulation proper carries the jenPlatce prefix. The "Celkem k úhradě" caption,
    // the amount to pay and the program line are unnamed and print for everyone.
    band.addLabel({2, 2, 40, 4}, "Daňová rekapitulace", nadpis).name = jenPlatce + "nadpis";
    struct Sloupec
    {
        double x;
        const char* nadpis;
        const char* pole;
    };
    const Sloupec sloupce[]
        = {{45, "Sazba DPH", "sazba"}, {69, "Základ daně", "zaklad"}, {93, "DPH", "dph"}, {117, "Celkem", "celkem"}};
    for (const Sloupec& s : sloupce) {
        band.addLabel({s.x, 2, 18, 4}, s.nadpis, nadpis.right()).name = jenPlatce + "sloupec";
        for (int r = 0; r < DanovaRekapitulace::kPevnychRadku; ++r) {
            // Row r lies 3.6 mm below row r − 1, so row 1 starts at 10.6. The field starts 4 mm
            // left of the heading and is 22 wide, so right-aligned numbers end at s.x + 18, the
            // heading's right edge.
            const QRectF pole(s.x - 4, 7.0 + r * kRozestupRekapitulace, 22, 3.5);
            // The keys are the column name with the row index, such as "zaklad1".
            // rozsiritRekapitulaci finds the last fixed row by these keys.
            band.addHeaderField(pole, s.pole + QString::number(r), radek).name = jenPlatce + "radek";
        }
    }
    // The dividers lie 2 mm left of each heading's x. The last one, at 139, closes the Celkem
    // column.
    for (double x : {43.0, 67.0, 91.0, 115.0, 139.0})
        band.addLine({x, 1, x, 19.4}).name = jenPlatce + "cara";
    band.addLabel({141, 3, 47, 5}, "Celkem k úhradě", zaklad.withSize(9).bold().right());
    band.addHeaderField({120, 9, 68, 8}, "celkemZaplatit", zaklad.withSize(14).bold().right());
    band.addLabel({0, 19.8, 140, 2.6}, kProgramovyRadek, zaklad.withSize(6));
}

double rozsiritRekapitulaci(BandPrint& p, double rozestup)
{
    // The number of rows the header holds beyond the fixed ones. With two more rows than fixed,
    // navic is 2. Zero or fewer leaves the band as it is.
    const int navic = p.context().header(DanovaRekapitulace::kPocetRadku).toInt() - DanovaRekapitulace::kPevnychRadku;
    if (navic <= 0)
        return 0.0;

    // posledni is the last fixed row's index as text, the suffix of the fields that get copied.
    const QString posledni = QString::number(DanovaRekapitulace::kPevnychRadku - 1);
    std::vector<Element> radek;
    for (const Element& e : p.elements()) {
        if (e.kind != ElementKind::HeaderField)
            continue;
        for (const char* pole : {"sazba", "zaklad", "dph", "celkem"}) {
            if (e.text == QLatin1String(pole) + posledni)
                radek.push_back(e);
        }
    }
    // A band without fields of the last fixed row gains nothing.
    if (radek.empty())
        return 0.0;

    // The new rows start one spacing below the topmost of the last row's fields, where the next
    // row would begin.
    double dalsiRadek = std::numeric_limits<double>::max();
    for (const Element& e : radek)
        dalsiRadek = std::min(dalsiRadek, e.rect.top() + rozestup);
    // The space is opened first, so the elements below that point move down. The copies added
    // after it fill the gap.
    p.insertSpace(dalsiRadek, navic * rozestup);
    for (int n = 1; n <= navic; ++n) {
        for (Element kopie : radek) {
            // Removing the old suffix by its length and appending the new index also works for
            // indexes of more than one digit.
            kopie.text.chop(posledni.size());
            kopie.text += QString::number(DanovaRekapitulace::kPevnychRadku - 1 + n);
            kopie.rect.translate(0, n * rozestup);
            p.add(std::move(kopie));
        }
    }
    return navic * rozestup;
}

void pridatBlokyA4(Band& band, const TextStyle& zaklad)
{
    const TextStyle tucne = zaklad.bold();
    band.addHeaderField({2, 10, 91, 5}, "dodavatelNazev", tucne);
    band.addHeaderField({2, 15, 91, 5}, "dodavatelAdresa", tucne);
    band.addHeaderField({2, 20, 91, 5}, "dodavatelObec", tucne);
    band.addHeaderField({2, 26, 45, 5}, "dodavatelICO", zaklad);
    band.addHeaderField({47, 26, 46, 5}, "dodavatelDIC", zaklad.right());

    TextStyle nadpis = zaklad.withSize(8);
    // The white background makes the caption's area opaque instead of transparent.
    nadpis.background = Qt::white;
    band.addLabel({100, 6.8, 19, 3.4}, "  Odběratel  ", nadpis);
    band.addHeaderField({98, 11, 90, 5}, "odberatelNazev", tucne);
    band.addHeaderField({98, 16, 90, 5}, "odberatelAdresa", tucne);
    band.addHeaderField({98, 21, 90, 5}, "odberatelObec", tucne);
    band.addHeaderField({98, 27, 45, 5}, "odberatelICO", zaklad);
    band.addHeaderField({143, 27, 45, 5}, "odberatelDIC", zaklad);
}

void pridatStrih(Band& band)
{
    band.addLine({6, 0, 184, 0}, Pen::dashed(0.3)).name = QStringLiteral("strih");
    const QImage nuzky = obrazekNuzek();
    const double vyskaNuzek = 3.8;
    // Example: 3.8 × 200 / 140 gives about 5.43 mm.
    const double sirkaNuzek = vyskaNuzek * nuzky.width() / nuzky.height();
    band.addImage({0, 0, sirkaNuzek, vyskaNuzek}, nuzky).name = QStringLiteral("nuzkyVlevo");
    // The right scissors are mirrored to face left, and their right edge sits at 190.
    band.addImage({190 - sirkaNuzek, 0, sirkaNuzek, vyskaNuzek}, nuzky.mirrored(true, false)).name
        = QStringLiteral("nuzkyVpravo");
}

void umistitStrih(BandPrint& paticka, bool viditelny, double odSpodu, double nuzkyNadStrihem)
{
    // The line is placed from the footer's bottom. A height of 100 with odSpodu 10 puts it at 90.
    const double strih = paticka.height() - odSpodu;
    Element& cara = paticka.element(QStringLiteral("strih"));
    cara.visible = viditelny;
    cara.rect.moveTop(strih);
    for (const char* name : {"nuzkyVlevo", "nuzkyVpravo"}) {
        Element& obrazek = paticka.element(QLatin1String(name));
        obrazek.visible = viditelny;
        obrazek.rect.moveTop(strih - nuzkyNadStrihem);
    }
}

void upravitPaticku(BandPrint& paticka, const DvaNaList& dva)
{
    // groupNumber 0 marks the first copy. With any copy count other than 2, the footer is neither
    // stretched nor given a page break.
    const bool prvniZeDvou = dva.pocetKopii == 2 && paticka.context().groupNumber() == 0;
    const bool natazena = prvniZeDvou && dva.vejdouSe;
    if (natazena)
        paticka.setHeight(dva.vyska);
    // Copies that do not fit one sheet together are no halves to cut
    // apart: the second copy starts a sheet of its own.
    paticka.setNewPageAfter(prvniZeDvou && !natazena);
    // The cut line is shown only on a stretched first footer. Every other footer passes false,
    // which hides it.
    umistitStrih(paticka, natazena, dva.strihOdSpodu, dva.nuzkyNadStrihem);
}

} // namespace printing
