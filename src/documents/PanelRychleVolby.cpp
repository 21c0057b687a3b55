/*
 * Lays out a grid of toggle buttons from a RozlozeniTlacitek. The user can press one button, or in
 * the editing mode select one and change its place, size, text, Ukon, price category and colours.
 * Every edit goes to m_rozlozeni first, then either rebuilds all widgets through sestavit or
 * re-places or recolours the one affected. m_tlacitka keeps the widgets in the layout's order, so
 * one index names both. m_stisknute is the shared selection the editing methods act on, and klik
 * and uvolnit keep check states, enabled states and colours in step with it.
 */
#include "documents/PanelRychleVolby.h"

#include "ui/Barva.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace documents {

namespace {

// The label gets the text colour over a transparent background so that it matches the button it
// sits on.
QString styl(std::uint32_t pozadi, std::uint32_t pismo)
{
    return QStringLiteral("QToolButton { background-color: %1; color: %2; border: 1px solid #808080; }"
                          " QLabel { color: %2; background: transparent; }")
        .arg(ui::barvaNastaveni(pozadi).name(), ui::barvaNastaveni(pismo).name());
}

QLabel* popisek(QToolButton* tlacitko)
{
    return tlacitko->findChild<QLabel*>();
}

} // namespace

PanelRychleVolby::PanelRychleVolby(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlRychlaVolba"));
    setMinimumSize(200, 120);
}

void PanelRychleVolby::nastavitRozlozeni(const RozlozeniTlacitek& rozlozeni)
{
    m_rozlozeni = rozlozeni;
    // Indices of the old layout mean nothing in the new one, so the selection is cleared before
    // the rebuild.
    m_stisknute = -1;
    sestavit();
}

void PanelRychleVolby::sestavit()
{
    // Each rebuild deletes and recreates every widget. Pointers taken from tlacitko earlier dangle
    // afterwards, and all buttons come back unchecked.
    for (QToolButton* b : m_tlacitka)
        delete b;
    m_tlacitka.clear();
    for (size_t i = 0; i < m_rozlozeni.tlacitka.size(); ++i) {
        const TlacitkoRychleVolby& t = m_rozlozeni.tlacitka[i];
        auto* b = new QToolButton(this);
        b->setObjectName(t.Name);
        b->setCheckable(true);
        auto* l = new QLabel(t.Popis, b);
        l->setObjectName(QStringLiteral("slbl") + t.Name.mid(TlacitkaRychleVolby::kPrefixJmena.size()));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(m_velikostPisma);
        l->setFont(f);
        auto* v = new QVBoxLayout(b);
        v->setContentsMargins(4, 4, 4, 4);
        v->addWidget(l);
        const int index = static_cast<int>(i);
        // The captured index matches m_tlacitka only until the next rebuild, which replaces the
        // buttons and their connections together.
        connect(b, &QToolButton::clicked, this, [this, index] { klik(index); });
        m_tlacitka.push_back(b);
        umistit(index);
        obarvit(index);
        b->show();
    }
}

QToolButton* PanelRychleVolby::tlacitko(int index) const
{
    // An out-of-range index gives nullptr, which umistit and obarvit treat as nothing to do.
    return index >= 0 && index < pocetTlacitek() ? m_tlacitka[static_cast<size_t>(index)] : nullptr;
}

void PanelRychleVolby::umistit(int index)
{
    QToolButton* b = tlacitko(index);
    if (!b)
        return;
    const TlacitkoRychleVolby& t = m_rozlozeni.tlacitka[static_cast<size_t>(index)];
    const QRect m = mrizka();
    // Integer division: a 400-pixel grid of 3 columns gives 133-pixel cells with one pixel left
    // over. A button at column 1 spanning 2 then starts at 133 and is 266 wide.
    const int w = m.width() / m_rozlozeni.sloupcu;
    const int h = m.height() / m_rozlozeni.radku;
    b->setGeometry(m.left() + t.sloupec * w, m.top() + t.radek * h, t.sirka * w, t.vyska * h);
}

QRect PanelRychleVolby::mrizka() const
{
    // In the editing mode the numbers of the rows and columns stand beside the grid.
    const int okraj = m_uprava ? kOkrajCisel : 0;
    // The origin moves with the mode, so switching modes needs every button re-placed, as
    // nastavitUpravu does.
    return rect().adjusted(okraj, okraj, 0, 0);
}

void PanelRychleVolby::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_uprava)
        return;
    QPainter p(this);
    const QRect m = mrizka();
    const int w = m.width() / m_rozlozeni.sloupcu;
    const int h = m.height() / m_rozlozeni.radku;
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    for (int c = 0; c < m_rozlozeni.sloupcu; ++c) {
        // Column numbers are 1-based and sit in the top margin strip, and each dotted line marks a
        // column's left edge. The row loop mirrors this on the left.
        const QRect bunka(m.left() + c * w, 0, w, kOkrajCisel);
        p.drawText(bunka, Qt::AlignCenter, QString::number(c + 1));
        p.drawLine(m.left() + c * w, m.top(), m.left() + c * w, m.top() + m_rozlozeni.radku * h);
    }
    for (int r = 0; r < m_rozlozeni.radku; ++r) {
        const QRect bunka(0, m.top() + r * h, kOkrajCisel, h);
        p.drawText(bunka, Qt::AlignCenter, QString::number(r + 1));
        p.drawLine(m.left(), m.top() + r * h, m.left() + m_rozlozeni.sloupcu * w, m.top() + r * h);
    }
}

void PanelRychleVolby::obarvit(int index)
{
    QToolButton* b = tlacitko(index);
    if (!b)
        return;
    const settings::BarvyMenu& barvy = m_rozlozeni.tlacitka[static_cast<size_t>(index)].Barva;
    // Disabled buttons take the panel's menu colours, not their own, so they all look alike.
    // Otherwise the checked state chooses the Selected or Normal colours.
    if (!b->isEnabled())
        b->setStyleSheet(styl(m_barvyMenu.Background.Disabled, m_barvyMenu.Font.Disabled));
    else if (b->isChecked())
        b->setStyleSheet(styl(barvy.Background.Selected, barvy.Font.Selected));
    else
        b->setStyleSheet(styl(barvy.Background.Normal, barvy.Font.Normal));
}

void PanelRychleVolby::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (int i = 0; i < pocetTlacitek(); ++i)
        umistit(i);
}

void PanelRychleVolby::klik(int index)
{
    // clicked fires after the toggle, so isChecked tells whether this click pressed or released
    // the button.
    const bool stisknuto = tlacitko(index)->isChecked();
    m_stisknute = stisknuto ? index : -1;
    for (int i = 0; i < pocetTlacitek(); ++i) {
        // Unchecking the others keeps at most one button pressed. In editing, a press disables all
        // other buttons and a release enables them all again.
        if (i != index)
            tlacitko(i)->setChecked(false);
        // While a button is being edited the others cannot be chosen.
        if (m_uprava)
            tlacitko(i)->setEnabled(!stisknuto || i == index);
        obarvit(i);
    }
    if (m_uprava)
        emit vyberZmenen(m_stisknute);
    else
        emit stisknutoZmeneno(m_stisknute);
}

void PanelRychleVolby::uvolnit()
{
    m_stisknute = -1;
    for (int i = 0; i < pocetTlacitek(); ++i) {
        // setChecked does not emit clicked, so klik is not re-entered and no signal is sent.
        tlacitko(i)->setChecked(false);
        tlacitko(i)->setEnabled(true);
        obarvit(i);
    }
}

void PanelRychleVolby::nastavitUpravu(bool uprava)
{
    m_uprava = uprava;
    // The same index means pressed in one mode and selected in the other, so switching modes
    // releases it.
    uvolnit();
    for (int i = 0; i < pocetTlacitek(); ++i)
        umistit(i);
    update();
}

bool PanelRychleVolby::volnaBunka(int sloupec, int radek) const
{
    return std::none_of(m_rozlozeni.tlacitka.begin(), m_rozlozeni.tlacitka.end(), [&](const TlacitkoRychleVolby& t) {
        // Example: a button at column 1, row 0, spanning 2×1 covers cells (1,0) and (2,0).
        return sloupec >= t.sloupec && sloupec < t.sloupec + t.sirka && radek >= t.radek && radek < t.radek + t.vyska;
    });
}

void PanelRychleVolby::pridatRadek()
{
    ++m_rozlozeni.radku;
    sestavit();
    update();
}

void PanelRychleVolby::pridatSloupec()
{
    ++m_rozlozeni.sloupcu;
    sestavit();
    update();
}

bool PanelRychleVolby::lzeOdebratRadek() const
{
    const int posledni = m_rozlozeni.radku - 1;
    // Example: with 3 rows, a button at row 1 with height 2 ends in row 2, which keeps the last
    // row from being removed.
    return m_rozlozeni.radku > 1
        && std::all_of(m_rozlozeni.tlacitka.begin(), m_rozlozeni.tlacitka.end(),
                       [posledni](const TlacitkoRychleVolby& t) { return t.radek + t.vyska - 1 < posledni; });
}

bool PanelRychleVolby::lzeOdebratSloupec() const
{
    const int posledni = m_rozlozeni.sloupcu - 1;
    return m_rozlozeni.sloupcu > 1
        && std::all_of(m_rozlozeni.tlacitka.begin(), m_rozlozeni.tlacitka.end(),
                       [posledni](const TlacitkoRychleVolby& t) { return t.sloupec + t.sirka - 1 < posledni; });
}

void PanelRychleVolby::odebratRadek()
{
    if (!lzeOdebratRadek())
        return;
    --m_rozlozeni.radku;
    sestavit();
    update();
}

void PanelRychleVolby::odebratSloupec()
{
    if (!lzeOdebratSloupec())
        return;
    --m_rozlozeni.sloupcu;
    sestavit();
    update();
}

bool PanelRychleVolby::lzePridatTlacitko() const
{
    int bunek = 0;
    for (const TlacitkoRychleVolby& t : m_rozlozeni.tlacitka)
        bunek += t.sirka * t.vyska;
    // Covered cells are summed from the spans. Example: 2×2 cells with one 2×1 button gives 2 < 4,
    // so another button fits.
    return bunek < m_rozlozeni.sloupcu * m_rozlozeni.radku;
}

void PanelRychleVolby::pridatTlacitko()
{
    // Scans rows top to bottom and cells left to right; nothing is added when every cell is
    // covered.
    for (int r = 0; r < m_rozlozeni.radku; ++r) {
        for (int c = 0; c < m_rozlozeni.sloupcu; ++c) {
            if (!volnaBunka(c, r))
                continue;
            TlacitkoRychleVolby t;
            t.Name = TlacitkaRychleVolby::kPrefixJmena + TlacitkaRychleVolby::novaPripona();
            t.Popis = TlacitkaRychleVolby::kVychoziPopis;
            t.Barva = m_barvyMenu;
            t.sloupec = c;
            t.radek = r;
            m_rozlozeni.tlacitka.push_back(t);
            sestavit();
            return;
        }
    }
}

void PanelRychleVolby::odebratVybrane()
{
    if (m_stisknute < 0)
        return;
    m_rozlozeni.tlacitka.erase(m_rozlozeni.tlacitka.begin() + m_stisknute);
    m_stisknute = -1;
    sestavit();
    emit vyberZmenen(-1);
}

bool PanelRychleVolby::lzePosunout(int dx, int dy) const
{
    if (m_stisknute < 0)
        return false;
    const TlacitkoRychleVolby& t = m_rozlozeni.tlacitka[static_cast<size_t>(m_stisknute)];
    // Only one direction is checked: the first non-zero one in the order up, left, right, down,
    // for a one-cell step. Example: with 4 columns, a button at column 2 with width 2 ends in
    // column 3 and cannot move right.
    if (dy < 0)
        return t.radek > 0;
    if (dx < 0)
        return t.sloupec > 0;
    if (dx > 0)
        return t.sloupec + t.sirka - 1 < m_rozlozeni.sloupcu - 1;
    if (dy > 0)
        return t.radek + t.vyska - 1 < m_rozlozeni.radku - 1;
    return false;
}

void PanelRychleVolby::posunout(int dx, int dy)
{
    if (!lzePosunout(dx, dy))
        return;
    TlacitkoRychleVolby& t = m_rozlozeni.tlacitka[static_cast<size_t>(m_stisknute)];
    t.sloupec += dx;
    t.radek += dy;
    umistit(m_stisknute);
}

bool PanelRychleVolby::lzeZmenit(int dSirka, int dVyska) const
{
    if (m_stisknute < 0)
        return false;
    const TlacitkoRychleVolby& t = m_rozlozeni.tlacitka[static_cast<size_t>(m_stisknute)];
    // Shrinking needs a span above 1. Example for widening: with 4 columns, a button at column 1
    // with width 3 gives 1 + 3 < 4, which is false, so it cannot grow.
    if (dVyska < 0)
        return t.vyska > 1;
    if (dSirka < 0)
        return t.sirka > 1;
    // A wider or taller button must still fit the grid from where it stands.
    if (dSirka > 0)
        return t.sirka < m_rozlozeni.sloupcu && t.sloupec + t.sirka < m_rozlozeni.sloupcu;
    if (dVyska > 0)
        return t.vyska < m_rozlozeni.radku && t.radek + t.vyska < m_rozlozeni.radku;
    return false;
}

void PanelRychleVolby::zmenit(int dSirka, int dVyska)
{
    if (!lzeZmenit(dSirka, dVyska))
        return;
    TlacitkoRychleVolby& t = m_rozlozeni.tlacitka[static_cast<size_t>(m_stisknute)];
    t.sirka += dSirka;
    t.vyska += dVyska;
    umistit(m_stisknute);
}

void PanelRychleVolby::nastavitPopis(const QString& popis)
{
    if (m_stisknute < 0)
        return;
    m_rozlozeni.tlacitka[static_cast<size_t>(m_stisknute)].Popis = popis;
    // The label is set directly rather than rebuilding, so the selection and check states survive.
    popisek(tlacitko(m_stisknute))->setText(popis);
}

void PanelRychleVolby::nastavitUkon(int ukon, int kategorieCeniku, const QString& popisUkonu)
{
    if (m_stisknute < 0)
        return;
    TlacitkoRychleVolby& t = m_rozlozeni.tlacitka[static_cast<size_t>(m_stisknute)];
    t.Ukon = ukon;
    t.KategorieCeniku = kategorieCeniku;
    // A text the user gave the button stays; only the placeholder gives way.
    if (t.Popis == TlacitkaRychleVolby::kVychoziPopis)
        nastavitPopis(popisUkonu);
}

void PanelRychleVolby::nastavitBarvy(const settings::BarvyMenu& barvy)
{
    if (m_stisknute < 0)
        return;
    m_rozlozeni.tlacitka[static_cast<size_t>(m_stisknute)].Barva = barvy;
    // The selected button is checked, so it shows the new Selected colours at once.
    obarvit(m_stisknute);
}

} // namespace documents
