#pragma once

#include "documents/DokladRadek.h"
#include "documents/StrankovanyModel.h"
#include "documents/VydaneDoklady.h"

#include <optional>

namespace documents {

// The rows of the issued-documents register with their colours: cancelled
// documents, account documents waiting for an invoice and, while invoice
// payments are watched, overdue invoices.
class DokladyModel : public StrankovanyModelRadku<DokladRadek, VydaneDoklady>
{
    Q_OBJECT
public:
    static inline const QColor kStorno = QColor(0xFB, 0x92, 0x86);
    static inline const QColor kPodklad = QColor(0xC1, 0xED, 0xFF);
    static inline const QColor kCastecneUhrazena = QColor(0xFF, 0xFF, 0x9B);
    static inline const QColor kNeuhrazena = QColor(0xFF, 0x20, 0x20);

    DokladyModel(VydaneDoklady& seznam, QObject* parent = nullptr);

    void setKontrolaPlateb(bool zapnuto) { m_kontrolaPlateb = zapnuto; }
    // The sort column and direction the heading marks with an arrow.
    void setRazeni(int sloupec, bool sestupne);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The background of an unselected row other than the alternating colours.
    std::optional<QColor> barvaRadku(const DokladRadek& r) const;

protected:
    QString text(int row, int column) const override;

private:
    bool m_kontrolaPlateb = false;
    int m_sloupecRazeni = -1;
    bool m_sestupne = false;
};

} // namespace documents
