#pragma once

#include "documents/ZmenaPlatby.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;

namespace payments {
class TerminalRunner;
}
namespace ui {
class AppContext;
}

namespace documents {

// The payment kind of a document, in two modes.
//
// Change ("Změna druhu platby", from the register): shows the kind of an
// issued document and writes a new one; a card through the supplier's
// terminal is taken first (the document total, its id as reference). A card
// document paid through the terminal cannot be changed: the dialog says so
// and closes at once.
//
// Completion ("Dokončení platby", from the new-document window): there is no
// document yet; "Zaplatit" only hands the chosen kind and customer back to
// the caller, which saves the document.
//
// Either way DruhPlatby() is the kind chosen (0 cash, 1 account, 2 card) or
// -1 when the operator went back, and ZakaznikID() the customer (0 none).
// Account needs a customer.
class FrmZmenaPlatby : public QDialog
{
    Q_OBJECT
public:
    using Platba = ZmenaPlatby::Platba;
    static constexpr int kZpet = -1;

    // Completion mode.
    explicit FrmZmenaPlatby(ui::AppContext& context, QWidget* parent = nullptr);
    // Change mode for the document dokladId. Throws db::Error from reading it.
    FrmZmenaPlatby(ui::AppContext& context, int dokladId, payments::TerminalRunner& runner, QWidget* parent = nullptr);

    int DruhPlatby() const { return m_druhPlatby; }
    int ZakaznikID() const { return m_zakaznikId; }

    // Chooses the kind as its picture button does.
    void vybratDruh(Platba platba);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    FrmZmenaPlatby(ui::AppContext& context, int dokladId, payments::TerminalRunner* runner, QWidget* parent);

    QToolButton* tlacitkoDruhu(const QString& jmeno, const QString& text, Platba platba);
    Platba vybranyDruh() const;
    void btnOdberatelClick();
    void btnZmenitClick();
    bool zapsatZmenu(Platba platba);
    void nastavitTlacitka();

    ui::AppContext& m_context;
    const int m_dokladId;
    payments::TerminalRunner* const m_runner;
    ZmenaPlatby::Doklad m_doklad;
    QButtonGroup* m_druhy;
    QLabel* m_lblOdberatel;
    QPushButton* m_btnZmenit;
    int m_druhPlatby = kZpet;
    int m_zakaznikId = 0;
    bool m_zakazano = false;
    bool m_otevreno = false;
};

} // namespace documents
