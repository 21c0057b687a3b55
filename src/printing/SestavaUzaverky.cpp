/*
 * Base of the closing reports. The constructor builds the A4 page header: the supplier block on
 * the left and the closing filter on the right, with header fields and the images platba0–platba3
 * and sipka. nacistHlavicku later fills those fields from the supplier's UctenkyDodavatel row and
 * from the filter, and it sets the images. Each picture is drawn on a transparent square of 96
 * pixels. filtr throws printing::Error when the context holds no filter, so a load fails before
 * any query is run.
 */
#include "printing/SestavaUzaverky.h"

#include "printing/Error.h"
#include "printing/Report.h"

#include "common/Formats.h"
#include "db/Query.h"
#include "settings/DataModul.h"
#include "statistics/UzaverkaFiltr.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>

namespace printing {

namespace {

const TextStyle kPismo{.font = {.family = QStringLiteral("Arial CE"), .pointSize = 9}};
constexpr int kStrana = 96; // pixels of the drawn pictures

// Each picture draws in the coordinates 0 to 96 of this square, whatever size the report later
// gives the image.
QImage platno()
{
    QImage image(kStrana, kStrana, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Round caps and joins keep the 12-pixel strokes of the tick and the cross from ending in sharp
// corners.
QPen pero(const QColor& barva, double sirka)
{
    QPen pen(barva, sirka);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace

QImage SestavaUzaverky::obrazekFajfky()
{
    QImage image = platno();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pero(QColor(0x00, 0x80, 0x00), 12));
    p.drawPolyline(QPolygonF({QPointF(14, 52), QPointF(38, 76), QPointF(82, 20)}));
    return image;
}

QImage SestavaUzaverky::obrazekKrizku()
{
    QImage image = platno();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pero(QColor(0xC0, 0x00, 0x00), 12));
    p.drawLine(QPointF(20, 20), QPointF(76, 76));
    p.drawLine(QPointF(76, 20), QPointF(20, 76));
    return image;
}

QImage SestavaUzaverky::obrazekSipky(bool dolu)
{
    QImage image = platno();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x00, 0x80));
    QPolygonF sipka({QPointF(48, 8), QPointF(84, 48), QPointF(60, 48), QPointF(60, 88), QPointF(36, 88),
                     QPointF(36, 48), QPointF(12, 48)});
    // The transform maps y to 96 − y. The tip at (48, 8) moves to (48, 88), so the same outline
    // points down.
    if (dolu)
        sipka = QTransform(1, 0, 0, -1, 0, kStrana).map(sipka);
    p.drawPolygon(sipka);
    return image;
}

QImage SestavaUzaverky::obrazekKarty()
{
    QImage image = platno();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pero(QColor(0x20, 0x40, 0x90), 4));
    p.setBrush(QColor(0xD8, 0xE4, 0xF8));
    p.drawRoundedRect(QRectF(6, 20, 84, 56), 8, 8);
    p.fillRect(QRectF(8, 32, 80, 12), QColor(0x20, 0x40, 0x90));
    p.fillRect(QRectF(16, 54, 18, 12), QColor(0xD0, 0xA0, 0x30));
    return image;
}

QImage SestavaUzaverky::obrazekPodkladu()
{
    QImage image = platno();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pero(QColor(0x40, 0x40, 0x40), 4));
    p.setBrush(Qt::white);
    // The sheet's outline cuts the upper right corner off between (62, 6) and (80, 24). The
    // polyline after it draws the fold of that corner, and the loop draws three text lines.
    QPainterPath list;
    list.moveTo(18, 6);
    list.lineTo(62, 6);
    list.lineTo(80, 24);
    list.lineTo(80, 90);
    list.lineTo(18, 90);
    list.closeSubpath();
    p.drawPath(list);
    p.drawPolyline(QPolygonF({QPointF(62, 6), QPointF(62, 24), QPointF(80, 24)}));
    for (int y : {40, 54, 68})
        p.drawLine(QPointF(28, y), QPointF(70, y));
    return image;
}

SestavaUzaverky::SestavaUzaverky(const KontextTisku& kontext, const QString& titulek, double vyskaHlavicky)
    : Sestava(kontext)
{
    m_report.setPage(PageSetup::a4(QPageLayout::Portrait, 10.0));
    Band& band = m_report.band(BandKind::PageHeader);
    band.setHeight(vyskaHlavicky);
    band.addLabel({0, 0, kSirka, 6}, titulek, kPismo.withSize(12).bold().right());
    // The frame runs from 7.4 to 51.5, and the line at x 94.5 spans the same height. It divides
    // the supplier block from the filter block.
    band.addFrame({0, 7.4, kSirka, 44.1});
    band.addLine({94.5, 7.4, 94.5, 51.5});

    band.addLabel({5.3, 9.0, 19, 4}, "Dodavatel:", kPismo.withSize(8));
    const TextStyle tucne = kPismo.bold();
    band.addHeaderField({24.7, 9.3, 66.8, 4.5}, "nazev", tucne);
    band.addHeaderField({24.7, 14.6, 66.8, 4.5}, "adresa", tucne);
    band.addHeaderField({24.7, 19.8, 66.8, 4.5}, "dObec", tucne);
    band.addHeaderField({24.7, 30.0, 66.8, 4.5}, "dICO", kPismo);
    band.addHeaderField({24.7, 35.2, 66.8, 4.5}, "dDIC", kPismo);

    band.addLabel({99.0, 9.5, 37, 4.5}, "Vybrané období:", kPismo);
    band.addHeaderField({136.5, 9.5, 52, 4.5}, "obdobi", kPismo);
    band.addLabel({99.0, 14.8, 37, 4.5}, "Zobrazené platby:", kPismo);
    const char* platby[] = {"Hotově", "Platba kartou", "Fakturace", "Podklad pro fakturaci"};
    const double radky[] = {14.6, 19.6, 24.7, 29.8};
    for (int i = 0; i < 4; ++i) {
        // The keys platba0 to platba3 follow the order of the labels. nacistHlavicku sets them in
        // the same order from its zobrazene array.
        band.addImage({136.5, radky[i], 4.4, 4.4}, QStringLiteral("platba%1").arg(i));
        band.addLabel({144.0, radky[i], 44, 4.5}, platby[i], kPismo);
    }
    band.addLabel({99.0, 35.9, 37, 4.5}, "Kategorie služeb:", kPismo);
    band.addHeaderField({136.5, 35.9, 52, 4.5}, "kategorie", kPismo);
    band.addLabel({99.0, 41.2, 37, 4.5}, "Jméno operátora:", kPismo);
    band.addHeaderField({136.5, 41.2, 52, 4.5}, "operator", kPismo);
    band.addLabel({99.0, 46.5, 37, 4.5}, "Setřídění seznamu:", kPismo);
    band.addImage({136.5, 45.9, 5.3, 5.3}, QStringLiteral("sipka"));
    band.addHeaderField({144.0, 46.5, 44, 4.5}, "trideni", kPismo);
}

statistics::UzaverkaFiltr& SestavaUzaverky::filtr() const
{
    // The closing record is held in the printing context. Without it there is nothing to print,
    // and the load stops with NoSuchDocument.
    if (!m_kontext.tiskUzaverkyData)
        throw Error(Error::Cause::NoSuchDocument, QStringLiteral("Uzávěrka tržeb nemá zadaný filtr."));
    return *m_kontext.tiskUzaverkyData;
}

int SestavaUzaverky::dodavatel() const
{
    return m_kontext.dataModul.nastaveni().Dodavatel;
}

QString SestavaUzaverky::textPaticky()
{
    const QDateTime ted = QDateTime::currentDateTime();
    // The result is the formatted date, two spaces and the time as hh:mm:ss.
    return QStringLiteral("Tisk: ") + common::formatDate(ted.date()) + QStringLiteral("  ")
        + ted.time().toString(QStringLiteral("hh:mm:ss"));
}

void SestavaUzaverky::nacistHlavicku(const QString& trideni, bool dolu)
{
    // Calling filtr first makes a missing filter throw before a connection or query is used.
    const statistics::UzaverkaFiltr& f = filtr();
    DataRecord& h = m_report.header();
    db::Query q(pripojeni());
    q.add(QStringLiteral("SELECT"));
    // The postal code and town are joined with a space. The IČO and DIČ get their prefix only when
    // they are not empty, so a missing number prints as an empty field.
    q.add(QStringLiteral("nazev, adresa, psc || ' ' || obec AS dObec,"));
    q.add(QStringLiteral("CASE WHEN (ico IS NULL) OR (ico='') THEN '' ELSE 'IČO: ' || ico END AS dICO,"));
    q.add(QStringLiteral("CASE WHEN (dic IS NULL) OR (dic='') THEN '' ELSE 'DIČ: ' || dic END AS dDIC,"));
    q.add(QStringLiteral("telefon, email, platceDPH"));
    q.add(QStringLiteral("FROM UctenkyDodavatel WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dodavatel());
    q.open();
    // When no supplier row matches, eof holds and each of the five fields is set to an empty
    // string. Otherwise each value is trimmed.
    for (const char* pole : {"nazev", "adresa", "dObec", "dICO", "dDIC"})
        h.set(QLatin1String(pole), q.eof() ? QString() : q.field(QLatin1String(pole)).asString().trimmed());
    q.close();

    h.set(QStringLiteral("obdobi"),
          common::formatDate(f.DatumOd) + QStringLiteral(" - ") + common::formatDate(f.DatumDo));
    h.set(QStringLiteral("kategorie"), f.Kategorie);
    h.set(QStringLiteral("operator"), f.OperatorJmeno);
    h.set(QStringLiteral("trideni"), trideni);
    h.set(QStringLiteral("paticka"), textPaticky());
    // HotKarta counts for both cash and card. A filter with only HotKarta set ticks the first two
    // payment kinds and crosses the other two.
    const bool zobrazene[] = {f.Hotovost || f.HotKarta, f.Karta || f.HotKarta, f.Faktura, f.Podklad};
    for (int i = 0; i < 4; ++i)
        m_report.setImage(QStringLiteral("platba%1").arg(i), zobrazene[i] ? obrazekFajfky() : obrazekKrizku());
    // The arrow points down when dolu is true and up otherwise.
    m_report.setImage(QStringLiteral("sipka"), obrazekSipky(dolu));
}

} // namespace printing
