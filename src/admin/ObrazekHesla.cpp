/*
 * A small eye picture that shows the linked password fields in clear while the left button is held
 * on it. Fields are registered with pridatPole and held through QPointer, so a field deleted in
 * the meantime is skipped. Disabling the label hides the text again and redraws the eye in grey.
 */
#include "admin/ObrazekHesla.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace admin {

ObrazekHesla::ObrazekHesla(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("imgHeslo"));
    setFixedSize(28, 22);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    nakreslit();
}

void ObrazekHesla::pridatPole(QLineEdit* pole)
{
    m_pole.append(pole);
}

void ObrazekHesla::mousePressEvent(QMouseEvent* event)
{
    // The text is revealed only while the label is enabled, but the release hides it in every
    // case, so it never stays visible after the button is let go.
    if (event->button() == Qt::LeftButton && isEnabled())
        zobrazit(true);
    QLabel::mousePressEvent(event);
}

void ObrazekHesla::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        zobrazit(false);
    QLabel::mouseReleaseEvent(event);
}

void ObrazekHesla::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            zobrazit(false);
        nakreslit();
    }
    QLabel::changeEvent(event);
}

void ObrazekHesla::zobrazit(bool vCiste)
{
    // A guarded pointer becomes null when its field is deleted. Such entries stay in the list and
    // are skipped here.
    for (const QPointer<QLineEdit>& pole : std::as_const(m_pole)) {
        if (pole)
            pole->setEchoMode(vCiste ? QLineEdit::Normal : QLineEdit::Password);
    }
}

void ObrazekHesla::nakreslit()
{
    // The pixmap is drawn at the device pixel ratio so that the eye stays sharp on high-density
    // screens, while its logical size stays 24 by 16.
    const qreal dpr = devicePixelRatioF();
    QPixmap obraz(QSize(24, 16) * dpr);
    obraz.setDevicePixelRatio(dpr);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor barva = isEnabled() ? QColor(0x30, 0x30, 0x30) : QColor(0xA0, 0xA0, 0xA0);
    p.setPen(QPen(barva, 1.6));
    QPainterPath oko;
    oko.moveTo(2, 8);
    oko.quadTo(12, -2, 22, 8);
    oko.quadTo(12, 18, 2, 8);
    p.drawPath(oko);
    p.setBrush(barva);
    p.drawEllipse(QPointF(12, 8), 3.2, 3.2);
    p.end();
    setPixmap(obraz);
}

} // namespace admin
