#pragma once

#include "documents/VydaneDoklady.h"
#include "documents/ZadaniSeznamu.h"

#include "ui/WorkWindow.h"

#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;

namespace payments {
class TerminalRunner;
}

namespace documents {

class DokladyModel;
class ExportyRegistru;

// "Seznam vydaných dokladů": the supplier's documents of a period. From it
// the operator prints, cancels, records invoice payments, changes the
// payment kind and opens the items of a document.
class FrmVydaneDoklady : public ui::WorkWindow
{
    Q_OBJECT
public:
    explicit FrmVydaneDoklady(ui::AppContext& context, QWidget* parent = nullptr);
    ~FrmVydaneDoklady() override;

    // The period to list (the operations window returns with its own); lists it.
    void nastavitObdobi(const QDate& od, const QDate& do_);
    // Lists again and keeps the current row where it was.
    void obnovit(bool drzetRadek = false);

    std::optional<TiskoveZadani> tiskoveZadani() const override;

    const DokladRadek* aktualni() const;
    DokladyModel* model() const { return m_model; }
    QTableView* mrizka() const { return m_dbgDoklady; }
    QString celkemText() const;
    const ZadaniSeznamu& zadani() const { return m_zadani; }

    // The buttons, for the main window's shortcuts and the tests.
    void btnStornoClick();
    void btnUhradaClick();
    void btnTiskSeznamuClick();
    void btnCelyMesicClick();
    void btnFiltrClick();
    void btnVyhledatClick();
    void dbgDokladyCellClick(const QModelIndex& index);
    void dbgDokladyDblClick(const QModelIndex& index);
    void dbgDokladyTitleClick(int column);
    // The grid's context menu: the archived PDF and the exports of the current
    // row, the export of the list.
    void naplnitKontextoveMenu(QMenu& menu);

    // "Otevřít archivní PDF": the newest archived print of the current document.
    void mnuArchivniPdfClick();

signals:
    // "Tisk seznamu": the main window prints the list of this period, search and order.
    void tiskSeznamu(const documents::ZadaniSeznamu& zadani);
    // "Vystavení faktury" and "Nový doklad": the main window's entries.
    void vystaveniFaktury();
    void novyDoklad();
    // The operations window of the document replaces this window.
    void provedeneUkony(int dokladId, const QDate& od, const QDate& do_, bool povoleniUprav);

private:
    void zmenaObdobi();
    bool jeSpravce() const;
    bool muzeUpravovat(const DokladRadek& r) const;
    void zmenitPlatbu(const DokladRadek& r);
    QPushButton* tlacitko(const QString& jmeno, const QString& text);
    void dbgDokladyContextMenu(const QPoint& pos);

    VydaneDoklady m_seznam;
    std::unique_ptr<payments::TerminalRunner> m_runner; // the card purchase of a changed payment kind
    ZadaniSeznamu m_zadani;
    DokladyModel* m_model;
    ExportyRegistru* m_exporty;
    bool m_cekaNaFakturu = false;
    bool m_nastavujiObdobi = false;

    QLabel* m_lblNadpis;
    QDateEdit* m_dtpOd;
    QDateEdit* m_dtpDo;
    QLineEdit* m_edtHledat;
    QTableView* m_dbgDoklady;
    QLabel* m_lblCelkem;
    QPushButton* m_btnNovy;
    QPushButton* m_btnFiltr;
    QPushButton* m_btnStorno;
    QPushButton* m_btnUhrada;
    QPushButton* m_btnFaktura;
    QPushButton* m_btnTiskSeznamu;
};

} // namespace documents
