/*
 * Connects a TerminalRunner's signals to one FrmPTerminalPrubeh window, created on demand, and
 * turns a purchase into a call that blocks. Start and result signals create the window if needed.
 * The countdown only updates it, and prubehZavren deletes it. The window's opakovat and zrusit
 * buttons go back to the runner's slots. zaplatit runs a local event loop until platbaDokoncena
 * arrives.
 */
#include "payments/PrubehPlatby.h"

#include "payments/FrmPTerminalPrubeh.h"

#include "ui/OknoZpravy.h"

#include <QEventLoop>

namespace payments {

PrubehPlatby::PrubehPlatby(TerminalRunner& runner, QWidget* hlavniOkno)
    : QObject(hlavniOkno)
    , m_runner(runner)
    , m_hlavniOkno(hlavniOkno)
{
    connect(&runner, &TerminalRunner::prubehZahajen, this, [this](int sekundy) { zajistitOkno()->zahajit(sekundy); });
    connect(&runner, &TerminalRunner::odpocetZmenen, this, [this](int sekundy) {
        // The countdown never creates a window; a tick arriving with no window is dropped.
        if (m_okno)
            m_okno->setOdpocet(sekundy);
    });
    connect(&runner, &TerminalRunner::pokusUkoncen, this,
            [this](const VysledekPokusu& vysledek) { zajistitOkno()->ukazVysledek(vysledek); });
    connect(&runner, &TerminalRunner::prubehZavren, this, &PrubehPlatby::zavritOkno);
    // The question belongs to the progress window while it exists, otherwise to the main window.
    // The destructor clears this callback because it captures this.
    runner.setOtazkaPodpisu([this] { return otazkaPodpisu(m_okno ? m_okno.data() : m_hlavniOkno.data()); });
}

PrubehPlatby::~PrubehPlatby()
{
    m_runner.setOtazkaPodpisu({});
    zavritOkno();
}

FrmPTerminalPrubeh* PrubehPlatby::zajistitOkno()
{
    if (!m_okno) {
        m_okno = new FrmPTerminalPrubeh(m_hlavniOkno);
        connect(m_okno, &FrmPTerminalPrubeh::opakovat, &m_runner, &TerminalRunner::opakovat);
        connect(m_okno, &FrmPTerminalPrubeh::zrusit, &m_runner, &TerminalRunner::zrusit);
    }
    return m_okno;
}

void PrubehPlatby::zavritOkno()
{
    // Deleting through data() is a no-op when no window exists, and QPointer resets itself to null
    // once the window is destroyed.
    delete m_okno.data();
}

PrubehPlatby::Vysledek PrubehPlatby::zaplatit(std::int32_t castkaHaleru, int dokladId, int dodavatelId)
{
    QEventLoop smycka;
    int trxResult = PayTerminal::kPending;
    // Connected before the purchase starts so the finish signal cannot be missed. The loop is the
    // context, so the connection also goes away with it if zahajitNakup throws.
    const auto spojeni = connect(&m_runner, &TerminalRunner::platbaDokoncena, &smycka, [&](int vysledek) {
        trxResult = vysledek;
        smycka.quit();
    });
    const TerminalRunner::Zahajeni zahajeni = m_runner.zahajitNakup(castkaHaleru, dokladId, dodavatelId);
    if (zahajeni == TerminalRunner::Zahajeni::Zahajeno)
        smycka.exec();
    disconnect(spojeni);
    switch (zahajeni) {
    case TerminalRunner::Zahajeni::BezTerminalu: return Vysledek::BezTerminalu;
    case TerminalRunner::Zahajeni::Obsazeno: return Vysledek::Obsazeno;
    case TerminalRunner::Zahajeni::Zahajeno: break;
    }
    // Any other result, such as 2 (kAbandoned), counts as Zruseno.
    return trxResult == PayTerminal::kApproved ? Vysledek::Schvaleno : Vysledek::Zruseno;
}

bool PrubehPlatby::otazkaPodpisu(QWidget* parent)
{
    ui::OknoZpravy otazka(parent, ui::OknoZpravy::Druh::Otazka,
                          QStringLiteral("Porovnejte prosím podpis na účtence a na kartě.\nJsou podpisy shodné ?"),
                          QStringLiteral("Ano"), QStringLiteral("Ne"));
    otazka.setWindowTitle(QStringLiteral("Porovnání podpisů"));
    ui::zobrazitZpravu(otazka);
    return otazka.vysledek() == 1;
}

} // namespace payments
