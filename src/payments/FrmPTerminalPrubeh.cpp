/*
 * Builds the frameless, non-modal payment progress window and switches it between two states.
 * zahajit shows the busy bar, caption and countdown at the short height. ukazVysledek hides them
 * and shows the coloured result; anything but approval also gets the taller height, error text and
 * buttons. Each height change goes through setVyska, which fixes the size and recentres on the
 * parent's window. Close requests and Esc are swallowed, and Opakovat and Zrušit only emit the
 * signals of the same names.
 */
#include "payments/FrmPTerminalPrubeh.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace payments {

namespace {

// The system's pale information background and the result colours.
const QColor kPozadi(0xFF, 0xFF, 0xE1);
const QColor kZelena(0x00, 0x80, 0x00);
const QColor kCervena(0xD0, 0x00, 0x00);
const QColor kOranzova(0xC0, 0x60, 0x00);
// Every state keeps this width; only the height switches between kVyskaPrubeh and kVyskaChyba.
constexpr int kSirka = 460;

void setBarva(QLabel* label, const QColor& barva)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, barva);
    label->setPalette(p);
}

} // namespace

FrmPTerminalPrubeh::FrmPTerminalPrubeh(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPTerminalPrubeh"));
    setModal(false);
    // Without auto-fill, the Window colour set below would not be painted behind the widgets.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kPozadi);
    setPalette(p);

    m_animace = new QProgressBar(this);
    m_animace->setObjectName(QStringLiteral("aniPrubeh"));
    m_animace->setTextVisible(false);
    m_animace->setMaximumHeight(12);

    m_titulek = new QLabel(QStringLiteral("Probíhá autorizace platby..."), this);
    m_titulek->setObjectName(QStringLiteral("lblTitulek"));
    QFont tucne = m_titulek->font();
    tucne.setBold(true);
    tucne.setPointSizeF(tucne.pointSizeF() * 1.2);
    m_titulek->setFont(tucne);

    m_odpocet = new QLabel(this);
    m_odpocet->setObjectName(QStringLiteral("lblOdpocet"));
    m_odpocet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_vysledek = new QLabel(this);
    m_vysledek->setObjectName(QStringLiteral("lblVysledek"));
    m_vysledek->setAlignment(Qt::AlignCenter);
    QFont velke = m_vysledek->font();
    velke.setBold(true);
    velke.setPointSizeF(velke.pointSizeF() * 1.8);
    m_vysledek->setFont(velke);

    m_chyba = new QLabel(this);
    m_chyba->setObjectName(QStringLiteral("lblChyba"));
    m_chyba->setWordWrap(true);
    // Plain text, so v.text is never interpreted as rich text.
    m_chyba->setTextFormat(Qt::PlainText);
    m_chyba->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_opakovat = new QPushButton(QStringLiteral("Opakovat"), this);
    m_opakovat->setObjectName(QStringLiteral("btnOpakovat"));
    m_opakovat->setMinimumWidth(110);
    m_zrusit = new QPushButton(QStringLiteral("Zrušit"), this);
    m_zrusit->setObjectName(QStringLiteral("btnZrusit"));
    m_zrusit->setMinimumWidth(110);
    connect(m_opakovat, &QPushButton::clicked, this, &FrmPTerminalPrubeh::opakovat);
    connect(m_zrusit, &QPushButton::clicked, this, &FrmPTerminalPrubeh::zrusit);

    auto* hlavicka = new QHBoxLayout;
    hlavicka->addWidget(m_titulek, 1);
    hlavicka->addWidget(m_odpocet);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    tlacitka->addWidget(m_opakovat);
    tlacitka->addWidget(m_zrusit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    layout->addLayout(hlavicka);
    layout->addWidget(m_animace);
    layout->addWidget(m_vysledek);
    // The error text takes the spare height of the taller layout.
    layout->addWidget(m_chyba, 1);
    layout->addStretch(1);
    layout->addLayout(tlacitka);

    setVyska(kVyskaPrubeh);
}

QString FrmPTerminalPrubeh::textNeznamehoVysledku()
{
    return QStringLiteral(
        "Výsledek platby není znám: terminál mohl platbu provést, ale jeho odpověď nedorazila. "
        "Před stiskem „Opakovat“ ověřte na terminálu, zda platba neproběhla, jinak může být "
        "částka stržena z karty dvakrát.");
}

void FrmPTerminalPrubeh::setVyska(int vyska)
{
    setFixedSize(kSirka, vyska);
    vycentrovat();
}

void FrmPTerminalPrubeh::vycentrovat()
{
    // Centres on the parent's top-level window, not on the parent itself. Example: window geometry
    // 0,0 1280×800 has centre (639, 399) and the 460×135 dialog's rect centre is (229, 67), so it
    // moves to (410, 332). Without a parent nothing moves.
    if (QWidget* rodic = parentWidget())
        move(rodic->window()->geometry().center() - rect().center());
}

void FrmPTerminalPrubeh::zahajit(int sekundy)
{
    setVyska(kVyskaPrubeh);
    // A 0–0 range makes the progress bar an endless busy animation.
    m_animace->setRange(0, 0);
    m_animace->show();
    m_vysledek->hide();
    m_chyba->hide();
    m_opakovat->hide();
    m_zrusit->hide();
    m_titulek->show();
    setOdpocet(sekundy);
    // The window is non-modal, so raise brings it above the main window on every new attempt.
    show();
    raise();
}

void FrmPTerminalPrubeh::setOdpocet(int sekundy)
{
    // The text is set even when hidden, so 0 shows nothing.
    m_odpocet->setVisible(sekundy >= 1);
    m_odpocet->setText(QStringLiteral("%1 sec.").arg(sekundy));
}

void FrmPTerminalPrubeh::ukazVysledek(const VysledekPokusu& v)
{
    m_animace->hide();
    m_odpocet->hide();
    // Approval shows no buttons and keeps the short height; the window stays until its owner
    // removes it.
    if (v.stav == VysledekPokusu::Stav::Schvaleno) {
        setVyska(kVyskaPrubeh);
        m_vysledek->setText(QStringLiteral("SCHVÁLENO"));
        setBarva(m_vysledek, kZelena);
        m_vysledek->show();
        m_chyba->hide();
        m_opakovat->hide();
        m_zrusit->hide();
    } else {
        setVyska(kVyskaChyba);
        const bool neznamy = v.stav == VysledekPokusu::Stav::Neznamy;
        m_vysledek->setText(neznamy ? QStringLiteral("VÝSLEDEK NEZNÁMÝ") : QStringLiteral("ZAMÍTNUTO"));
        setBarva(m_vysledek, neznamy ? kOranzova : kCervena);
        m_vysledek->show();
        // For an unknown outcome, the warning follows the result text on its own line.
        m_chyba->setText(neznamy ? v.text + QLatin1Char('\n') + textNeznamehoVysledku() : v.text);
        m_chyba->show();
        // Trying again helps only once the library or its file is put right.
        m_opakovat->setVisible(v.stav != VysledekPokusu::Stav::ChybaNastaveni);
        m_zrusit->show();
    }
    show();
    raise();
}

void FrmPTerminalPrubeh::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Recentred when shown, since the parent's window may have moved after the last setVyska.
    vycentrovat();
}

void FrmPTerminalPrubeh::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // A borderless window needs an edge of its own against the main window.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // Shrunk by one pixel so the right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrmPTerminalPrubeh::closeEvent(QCloseEvent* event)
{
    // Any close request, such as one from the window system, is ignored.
    event->ignore();
}

void FrmPTerminalPrubeh::reject()
{
    // Esc does not close the window either.
}

} // namespace payments
