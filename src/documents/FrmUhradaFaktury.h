#pragma once

#include "documents/UhradaFaktury.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;

namespace ui {
class AppContext;
}

namespace documents {

// "Úhrada faktury": one payment of an issued invoice, added to what was
// paid before. The date may not lie in the future.
class FrmUhradaFaktury : public QDialog
{
    Q_OBJECT
public:
    FrmUhradaFaktury(ui::AppContext& context, int dokladId, QWidget* parent = nullptr);

    QDateEdit* datum() const { return m_dtpDatum; }
    QLineEdit* zaplaceno() const { return m_edtZaplaceno; }
    QLabel* pro() const { return m_lblPro; }

    void btnUlozitClick();

private:
    ui::AppContext& m_context;
    int m_dokladId;
    QLabel* m_lblPro;
    QDateEdit* m_dtpDatum;
    QLineEdit* m_edtZaplaceno;
};

} // namespace documents
