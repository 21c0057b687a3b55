#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace printing {

// Asks which heading the list of an invoice's bases prints: with the invoice
// number or without. "Pokračovat" is enabled once a choice is made and is the
// only way out.
class FrmPodkladFaText : public QDialog
{
    Q_OBJECT
public:
    FrmPodkladFaText(const QString& cisloFaktury, QWidget* parent = nullptr);

    // True for "Seznam podkladů k faktuře č. <number>".
    bool sCislem() const;

protected:
    void reject() override;

private:
    QRadioButton* m_rbtnSCislem;
    QRadioButton* m_rbtnBezCisla;
    QPushButton* m_btnPokracovat;
};

} // namespace printing
