#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>

class QLineEdit;
class QMouseEvent;

namespace admin {

// The picture beside a password field: while the mouse button is held on it
// the password fields show their text in clear.
class ObrazekHesla : public QLabel
{
    Q_OBJECT
public:
    explicit ObrazekHesla(QWidget* parent = nullptr);

    void pridatPole(QLineEdit* pole);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void zobrazit(bool vCiste);
    void nakreslit();

    QList<QPointer<QLineEdit>> m_pole;
};

} // namespace admin
