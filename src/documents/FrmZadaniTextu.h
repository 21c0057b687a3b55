#pragma once

#include "documents/PodkladyDokladu.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace documents {

// A heading, a prompt and either a text field or a chooser of price-list
// descriptions. MResult: 1 OK, 2 cancelled.
class FrmZadaniTextu : public QDialog
{
    Q_OBJECT
public:
    // Text field holding text.
    FrmZadaniTextu(const QString& nadpis, const QString& vyzva, const QString& text, QWidget* parent = nullptr);
    // Chooser of the descriptions.
    FrmZadaniTextu(const QString& nadpis, const QString& vyzva, std::vector<CPopis> popisy, QWidget* parent = nullptr);

    int MResult() const { return m_mResult; }
    QString Text() const { return m_text; }
    int ID() const { return m_id; }
    int Kategorie() const { return m_kategorie; }
    int ItemIndex() const { return m_itemIndex; }

    QLineEdit* pole() const { return m_edtText; }
    QListWidget* seznam() const { return m_lstPopisy; }

protected:
    void reject() override;

private:
    void sestavit(const QString& nadpis, const QString& vyzva, QWidget* vstup);
    void btnOKClick();

    std::vector<CPopis> m_popisy;
    QLineEdit* m_edtText = nullptr;
    QListWidget* m_lstPopisy = nullptr;
    int m_mResult = 2;
    QString m_text;
    int m_id = 0;
    int m_kategorie = 0;
    int m_itemIndex = -1;
};

} // namespace documents
