/*
 * Keeps the period shared by the closing and performance windows and runs the period check before
 * each rebuild. The constructor creates both date editors and the "Celý měsíc" button, and wires
 * them to dtpZmena and btnCelyMesicClick. Both paths end in kontrolaObdobi, which writes the
 * corrected dates back and then calls the subclass's obnovit. Dates written through nastavitDatumy
 * hold m_zamek, so dtpZmena ignores their dateChanged signals.
 */
#include "statistics/OknoObdobi.h"

#include "statistics/KontrolaObdobi.h"
#include "statistics/PrvkyStatistiky.h"

#include "settings/DataModul.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/Zpravy.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace statistics {

OknoObdobi::OknoObdobi(ui::AppContext& context, QWidget* parent)
    : ui::WorkWindow(context, parent)
{
    const settings::Nastaveni& n = context.dataModul().nastaveni();
    setFont(QFont(n.Font.Name, n.Font.Size));
    m_dtpOd = editorData(this, "dtpOd");
    m_dtpDo = editorData(this, "dtpDo");
    m_btnCelyMesic = new QPushButton(QStringLiteral("Celý měsíc"), this);
    m_btnCelyMesic->setObjectName(QStringLiteral("btnCelyMesic"));
    connect(m_dtpOd, &QDateEdit::dateChanged, this, &OknoObdobi::dtpZmena);
    connect(m_dtpDo, &QDateEdit::dateChanged, this, &OknoObdobi::dtpZmena);
    connect(m_btnCelyMesic, &QPushButton::clicked, this, &OknoObdobi::btnCelyMesicClick);
}

void OknoObdobi::nastavitDatumy(const QDate& od, const QDate& do_)
{
    // Zamek restores the earlier value on exit, so a caller that already held the lock still holds
    // it afterwards.
    const Zamek zamek(m_zamek);
    m_dtpOd->setDate(od);
    m_dtpDo->setDate(do_);
}

QGridLayout* OknoObdobi::mrizkaFiltru()
{
    auto* filtr = new QGridLayout;
    filtr->addWidget(new QLabel(QStringLiteral("Období od:"), this), 0, 0);
    filtr->addWidget(m_dtpOd, 0, 1);
    filtr->addWidget(new QLabel(QStringLiteral("do:"), this), 0, 2);
    filtr->addWidget(m_dtpDo, 0, 3);
    filtr->addWidget(m_btnCelyMesic, 0, 4);
    return filtr;
}

void OknoObdobi::dtpZmena()
{
    if (!m_zamek)
        kontrolaObdobi();
}

bool OknoObdobi::kontrolaObdobi()
{
    QDate od = m_dtpOd->date();
    QDate do_ = m_dtpDo->date();
    const bool platne = KontrolaObdobi::zkontrolovat(od, do_, context().uzivatel().ma(settings::pravo::kJineObdobi),
                                                     QDate::currentDate());
    // Written back even when valid, because zkontrolovat may have moved the start; the lock keeps
    // this write from re-entering the check.
    nastavitDatumy(od, do_);
    if (!platne) {
        ui::varovani(this, KontrolaObdobi::kJenDnes);
        return false;
    }
    obnovit();
    return true;
}

void OknoObdobi::btnCelyMesicClick()
{
    const QDate dnes = QDate::currentDate();
    // On the 17th this sets the 1st to the 17th and runs the check once. Without the right to
    // another period, the 1st lies before today, so both dates become today and the warning shows,
    // except on the 1st itself.
    nastavitDatumy(zacatekMesice(dnes), dnes);
    kontrolaObdobi();
}

CekaciKurzor::CekaciKurzor()
{
    // Each constructor pushes onto Qt's override-cursor stack and each destructor pops it, so
    // nested scopes stay balanced.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CekaciKurzor::~CekaciKurzor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace statistics
