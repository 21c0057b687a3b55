#pragma once

#include <QDialog>

class QLineEdit;

namespace pricelist {

// "Nová kategorie ceníku": asks for the text of a new price-list category.
// "Přidat" (Enter) accepts a text that is not blank, "Zpět" (Esc) cancels.
class FrmAddKategorieCeniku : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxDelka = 60;
    inline static const QString kZadejtePopis = QStringLiteral("Zadejte popis kategorie ceníku.");

    explicit FrmAddKategorieCeniku(QWidget* parent = nullptr);

    QString popis() const;

public slots:
    void accept() override;

private:
    QLineEdit* m_edtPopis;
};

} // namespace pricelist
