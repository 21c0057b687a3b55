#pragma once

#include "documents/TlacitkaRychleVolby.h"

#include <QWidget>

#include <vector>

class QToolButton;

namespace documents {

// The quick-choice panel: a grid of C × R equal cells in which the user's
// buttons stand with their spans. Outside the editing mode a press chooses
// the button's description (one button pressed at most); in the editing
// mode a press selects the button to be changed, and the other buttons are
// shown disabled meanwhile.
class PanelRychleVolby : public QWidget
{
    Q_OBJECT
public:
    explicit PanelRychleVolby(QWidget* parent = nullptr);

    void nastavitRozlozeni(const RozlozeniTlacitek& rozlozeni);
    const RozlozeniTlacitek& rozlozeni() const { return m_rozlozeni; }
    // The colours of new buttons and of disabled ones (the configured menu colours).
    void nastavitBarvyMenu(const settings::BarvyMenu& barvy) { m_barvyMenu = barvy; }
    // The font size of the buttons' bold text.
    void nastavitVelikostPisma(int velikost) { m_velikostPisma = velikost; }

    void nastavitUpravu(bool uprava);
    bool uprava() const { return m_uprava; }

    // The pressed (outside editing) or selected (in editing) button; -1 none.
    int stisknute() const { return m_stisknute; }
    void uvolnit();
    QToolButton* tlacitko(int index) const;
    int pocetTlacitek() const { return static_cast<int>(m_rozlozeni.tlacitka.size()); }

    // Grid editing and its enabling rules.
    void pridatRadek();
    void odebratRadek();
    void pridatSloupec();
    void odebratSloupec();
    bool lzeOdebratRadek() const;
    bool lzeOdebratSloupec() const;
    // The buttons cover fewer cells than the grid has.
    bool lzePridatTlacitko() const;
    // A new button with "Popis tlačítka", no description, in the first free cell.
    void pridatTlacitko();
    void odebratVybrane();

    // Placement of the selected button: dx, dy move by one cell; the size
    // changes by one column or row. False when the rule forbids it.
    bool lzePosunout(int dx, int dy) const;
    void posunout(int dx, int dy);
    bool lzeZmenit(int dSirka, int dVyska) const;
    void zmenit(int dSirka, int dVyska);

    void nastavitPopis(const QString& popis);
    void nastavitUkon(int ukon, int kategorieCeniku, const QString& popisUkonu);
    void nastavitBarvy(const settings::BarvyMenu& barvy);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

signals:
    // Outside editing: a button became pressed (index) or was released (-1).
    void stisknutoZmeneno(int index);
    // In editing: the selection changed (-1: none).
    void vyberZmenen(int index);

private:
    static constexpr int kOkrajCisel = 18;

    QRect mrizka() const;
    void sestavit();
    void umistit(int index);
    void obarvit(int index);
    void klik(int index);
    bool volnaBunka(int sloupec, int radek) const;

    RozlozeniTlacitek m_rozlozeni;
    settings::BarvyMenu m_barvyMenu;
    int m_velikostPisma = 11;
    std::vector<QToolButton*> m_tlacitka;
    bool m_uprava = false;
    int m_stisknute = -1;
};

} // namespace documents
