#pragma once

#include <QDialog>

class QLineEdit;

namespace db {
class Firebird;
}

namespace pricelist {

// "Nová kategorie vozidla": the name (upper case, at most 7 characters) and
// description of a new vehicle category. Closes only with a name that no
// category has yet in any letter case; the caller writes it.
class FrmAddKategorieVozidla : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxDelkaNazvu = 7;
    static constexpr int kMaxDelkaPopisu = 80;
    inline static const QString kExistuje = QStringLiteral("Zadaná kategorie již existuje");
    inline static const QString kZadejteNazev = QStringLiteral("Zadejte název kategorie vozidla.");

    FrmAddKategorieVozidla(db::Firebird& firebird, QWidget* parent = nullptr);

    QString nazev() const; // trimmed
    QString popis() const; // trimmed

public slots:
    void accept() override;

private:
    db::Firebird& m_firebird;
    QLineEdit* m_edtNazev;
    QLineEdit* m_edtPopis;
};

} // namespace pricelist
