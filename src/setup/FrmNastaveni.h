#pragma once

#include "printing/PrinterSystem.h"
#include "settings/Nastaveni.h"
#include "ui/WorkWindow.h"

#include <QFont>

#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace setup {

class StrankaProvozovatel;

// TfrmNastaveni, "Nastavení aplikace": the connection to the database, the
// supplier pages, the other options and the printers. In forced mode (no
// configuration file at start) it shows only the database page.
class FrmNastaveni : public ui::WorkWindow
{
    Q_OBJECT
public:
    // The tags of the main window's settings reload.
    static constexpr int kUlozeno = 1;
    static constexpr int kUkoncit = 2;

    // printers: the system's printers, read once when the window opens.
    FrmNastaveni(ui::AppContext& context, bool vynuceni, std::vector<printing::InstalledPrinter> printers,
                 QWidget* parent = nullptr);

    bool vynuceni() const { return m_vynuceni; }

    // The handlers of the buttons, public for the main window and the tests.
    void btnUlozitClick();
    void btnStornoClick();
    void btnTestClick();
    // Takes the client library after its version check; false (with the
    // warning) when it is older than 2.5.7 or no client library at all.
    bool vybratKlienta(const QString& soubor);

    StrankaProvozovatel* provozovatel() const { return m_provozovatel; }

signals:
    // Saved: the main window reloads its suppliers, restarts its countdowns
    // and, when the font changed, rebuilds its menu.
    void ulozeno(bool zmenaFontu);
    // Forced mode: the main window's settings reload is to be armed with this tag.
    void znovuNacist(int tag);

private:
    QWidget* vytvoritDatabazi();
    QWidget* vytvoritOstatni();
    QWidget* vytvoritTiskarny();
    void zobrazitDatabazi();
    void povolitTest();
    void btnKlientClick();
    void btnAdresarClick();
    void zobrazitSirku(int role);
    QWidget* vytvoritArchiv();
    void btnArchivPdfClick();

    // The database page's values after the rules (empty fields take their
    // defaults); false after the warnings of the fields that fail.
    bool zkontrolovatDatabazi(settings::Databaze& databaze);
    bool zkontrolovat(settings::Nastaveni& nove);
    void nastavitTiskarnu(int role, settings::Tisk& tisk) const;

    bool m_vynuceni;
    std::vector<printing::InstalledPrinter> m_tiskarny;
    QFont m_puvodniFont;

    QTabWidget* m_stranky = nullptr;
    QWidget* m_pripojeni = nullptr;
    QWidget* m_ostatni = nullptr;
    QWidget* m_tisk = nullptr;
    // Database
    QLineEdit* m_edtHost = nullptr;
    QLineEdit* m_edtPort = nullptr;
    QLineEdit* m_edtUzivatel = nullptr;
    QLineEdit* m_edtHeslo = nullptr;
    QLineEdit* m_edtAdresar = nullptr;
    QLabel* m_lblKlient = nullptr;
    QCheckBox* m_chbVestavena = nullptr;
    QPushButton* m_btnAdresar = nullptr;
    QPushButton* m_btnTest = nullptr;
    // Other
    QFontComboBox* m_cbFont = nullptr;
    QSpinBox* m_spnVelikost = nullptr;
    QLabel* m_lblUkazka = nullptr;
    QSpinBox* m_spnAktualizace = nullptr;
    QSpinBox* m_spnKontrolaPlateb = nullptr;
    QCheckBox* m_chbVyvojovyLog = nullptr;
    QCheckBox* m_chbAutoSize = nullptr;
    // Printers: receipts (0) and invoices (1)
    QRadioButton* m_rbVybrat[2] = {};
    QRadioButton* m_rbTisknout[2] = {};
    QComboBox* m_cbTiskarna[2] = {};
    QLabel* m_lblSirka[2] = {};
    QCheckBox* m_chbBezKontrolySire = nullptr;
    // The PDF archive of the prints
    QCheckBox* m_chbArchivPdf = nullptr;
    QLineEdit* m_edtArchivPdf = nullptr;

    StrankaProvozovatel* m_provozovatel = nullptr;
};

} // namespace setup
