#pragma once

#include "printing/Sestava.h"

#include <QImage>

namespace statistics {
struct UzaverkaFiltr;
}

namespace printing {

class Band;

// What the closing report and the daily overview report share: A4 portrait
// with 10 mm margins, the page header with the supplier and the filter of
// the closing window (the main window's closing record), and the footer text.
class SestavaUzaverky : public Sestava
{
public:
    static constexpr double kSirka = 189.8;

    // The pictures of the header and the rows, drawn here.
    static QImage obrazekFajfky();
    static QImage obrazekKrizku();
    static QImage obrazekSipky(bool dolu);
    static QImage obrazekKarty();
    static QImage obrazekPodkladu();

protected:
    SestavaUzaverky(const KontextTisku& kontext, const QString& titulek, double vyskaHlavicky);

    // The closing record; printing::Error when the program keeps none.
    statistics::UzaverkaFiltr& filtr() const;
    // Fills the header: supplier, period, payments shown, category, operator,
    // the sort label with its arrow, and the footer text.
    void nacistHlavicku(const QString& trideni, bool dolu);
    int dodavatel() const;

    // "Tisk: " and the current date and time.
    static QString textPaticky();
};

} // namespace printing
