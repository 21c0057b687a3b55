#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace ui {
class AppContext;
}

namespace documents {

// "Filtr zobrazení dokladů": which documents the register shows. The
// choice lives in the settings record until the program ends; it is not
// written to the configuration file.
class FrmFiltrZobrazeni : public QDialog
{
    Q_OBJECT
public:
    explicit FrmFiltrZobrazeni(ui::AppContext& context, QWidget* parent = nullptr);

    QCheckBox* hotovost() const { return m_chkHotovost; }
    QCheckBox* karta() const { return m_chkKarta; }
    QCheckBox* faktura() const { return m_chkFaktura; }
    QComboBox* faktury() const { return m_cmbFaktury; }
    QComboBox* stornovane() const { return m_cmbStornovane; }

    void btnUlozitClick();

private:
    ui::AppContext& m_context;
    QCheckBox* m_chkHotovost;
    QCheckBox* m_chkKarta;
    QCheckBox* m_chkFaktura;
    QComboBox* m_cmbFaktury;
    QComboBox* m_cmbStornovane;
};

} // namespace documents
