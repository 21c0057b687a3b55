#pragma once

#include "ui/WorkWindow.h"

#include <QDate>

class QDateEdit;
class QGridLayout;
class QPushButton;

namespace statistics {

// A work window over a period: the two dates, "Celý měsíc" and the period
// check before every rebuild. Dates the window sets itself start no handling.
class OknoObdobi : public ui::WorkWindow
{
    Q_OBJECT
public:
    explicit OknoObdobi(ui::AppContext& context, QWidget* parent = nullptr);

protected:
    // Rebuilds what the window shows for the period.
    virtual void obnovit() = 0;

    // The period check: warns and keeps today without the right to another
    // period, else rebuilds. False when it warned.
    bool kontrolaObdobi();
    void nastavitDatumy(const QDate& od, const QDate& do_);
    // The filter's grid with the period on its first row (columns 0 to 4).
    QGridLayout* mrizkaFiltru();

    QDateEdit* m_dtpOd = nullptr;
    QDateEdit* m_dtpDo = nullptr;
    QPushButton* m_btnCelyMesic = nullptr;
    bool m_zamek = false; // the guard flag

private:
    void dtpZmena();
    void btnCelyMesicClick();
};

// Sets the guard flag for a scope.
class Zamek
{
public:
    explicit Zamek(bool& zamek)
        : m_zamek(zamek)
        , m_predtim(zamek)
    {
        m_zamek = true;
    }
    ~Zamek() { m_zamek = m_predtim; }
    Zamek(const Zamek&) = delete;
    Zamek& operator=(const Zamek&) = delete;

private:
    bool& m_zamek;
    bool m_predtim;
};

// The busy mouse cursor for a scope.
class CekaciKurzor
{
public:
    CekaciKurzor();
    ~CekaciKurzor();
    CekaciKurzor(const CekaciKurzor&) = delete;
    CekaciKurzor& operator=(const CekaciKurzor&) = delete;
};

} // namespace statistics
