#pragma once

#include "documents/ZadaniVozidla.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class AppContext;
}

namespace documents {

// "Zadání vozidla": a new vehicle with its kind, category, make and model
// (a make or model may be typed in as new). MResult: Zadano (1) with
// VozidloID, Zruseno (2), or Hledat (4) with SearchData when the registration
// number or VIN belongs to several registered vehicles, for the search to list.
class FrmZadaniVozidla : public QDialog
{
    Q_OBJECT
public:
    enum Vysledek { Zadano = 1, Zruseno = 2, Hledat = 4 };

    explicit FrmZadaniVozidla(ui::AppContext& context, QWidget* parent = nullptr);

    int VozidloID() const { return m_vozidloId; }
    int MResult() const { return m_mResult; }
    QString SearchData() const { return m_searchData; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void btnOKClick();
    void btnStornoClick();
    void edtRZExit();
    void edtVINExit();
    // The look-up on leaving a field.
    void zkontrolovat(ZadaniVozidla::Podle podle, const QString& hodnota, const QString& vice);
    void nacistVozidlo(ZadaniVozidla::Podle podle, const QString& hodnota);
    void cbxDruhChange();
    void cbxZnackaChange();
    void naplnit(QComboBox* vyber, const std::vector<ZadaniVozidla::Polozka>& polozky);
    void povolit();
    // The id of the entry whose text is exactly the selector's text; 0 for a typed name.
    int vybrane(QComboBox* vyber) const;
    void ukoncit(int vysledek);
    void chybaDatabaze(const QString& zprava);

    ui::AppContext& m_context;
    ZadaniVozidla m_zadani;
    int m_vozidloId = 0;
    int m_mResult = Zruseno;
    QString m_searchData;
    bool m_kontrola = false;

    QLineEdit* m_edtRZ;
    QLineEdit* m_edtVIN;
    QLabel* m_lblVIN;
    QComboBox* m_cbxDruh;
    QComboBox* m_cbxKategorie;
    QComboBox* m_cbxZnacka;
    QComboBox* m_cbxModel;
    QPushButton* m_btnOK;
    QPushButton* m_btnStorno;
};

} // namespace documents
