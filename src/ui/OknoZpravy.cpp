/*
 * Builds the modal message window: an icon and a caption chosen by its kind, the text with its
 * line breaks normalised and shown as plain, selectable text, and one or two centred buttons. The
 * first button sets result 1 and accepts; the optional second one sets 2 and rejects. Esc and the
 * close box go through the reject override, which sets 2 only when a second button exists, so a
 * one-button window keeps the 1 it was given at construction.
 */
#include "ui/OknoZpravy.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

namespace {

// Varovani leaves the switch and gets the warning icon after it, as would any value outside the
// enum; OK uses the style's apply icon.
QStyle::StandardPixmap pixmapFor(OknoZpravy::Druh druh)
{
    switch (druh) {
    case OknoZpravy::Druh::Stop:
        return QStyle::SP_MessageBoxCritical;
    case OknoZpravy::Druh::OK:
        return QStyle::SP_DialogApplyButton;
    case OknoZpravy::Druh::Informace:
        return QStyle::SP_MessageBoxInformation;
    case OknoZpravy::Druh::Otazka:
        return QStyle::SP_MessageBoxQuestion;
    case OknoZpravy::Druh::Varovani:
        break;
    }
    return QStyle::SP_MessageBoxWarning;
}

// Informace and OK share the caption "Informace"; Stop and Varovani fall through to "Upozornění".
QString captionFor(OknoZpravy::Druh druh)
{
    switch (druh) {
    case OknoZpravy::Druh::Informace:
    case OknoZpravy::Druh::OK:
        return QStringLiteral("Informace");
    case OknoZpravy::Druh::Otazka:
        return QStringLiteral("Dotaz");
    case OknoZpravy::Druh::Stop:
    case OknoZpravy::Druh::Varovani:
        break;
    }
    return QStringLiteral("Upozornění");
}

} // namespace

OknoZpravy::OknoZpravy(QWidget* parent, Druh druh, const QString& text, const QString& prvni, const QString& druhe)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZprava"));
    setWindowTitle(captionFor(druh));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIkona"));
    icon->setPixmap(style()->standardIcon(pixmapFor(druh)).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    // Plain-text format keeps angle brackets and ampersands in the text from being read as markup.
    m_text = new QLabel(radkyTextu(text), this);
    m_text->setObjectName(QStringLiteral("lblText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setMinimumWidth(360);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addWidget(m_text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* first = new QPushButton(prvni, this);
    first->setObjectName(QStringLiteral("btnPrvni"));
    // Default plus autoDefault makes Enter press this button wherever the focus is inside the
    // window.
    first->setDefault(true);
    first->setAutoDefault(true);
    first->setMinimumWidth(110);
    buttons->addWidget(first);
    connect(first, &QPushButton::clicked, this, [this] {
        m_vysledek = 1;
        accept();
    });
    if (!druhe.isEmpty()) {
        auto* second = new QPushButton(druhe, this);
        second->setObjectName(QStringLiteral("btnDruhe"));
        // With autoDefault off, focus on the second button does not make it the Enter target, so
        // Enter still gives 1.
        second->setAutoDefault(false);
        second->setMinimumWidth(110);
        buttons->addWidget(second);
        connect(second, &QPushButton::clicked, this, [this] {
            m_vysledek = 2;
            QDialog::reject();
        });
    } else {
        // One-button window: every way of closing counts as the first button, since reject changes
        // the result only when btnDruhe exists.
        m_vysledek = 1;
    }
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->addLayout(top);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    first->setFocus();
}

QString OknoZpravy::text() const
{
    return m_text->text();
}

void OknoZpravy::reject()
{
    // Esc or the window's close box: a one-button window just closes, a
    // question answers with its second button.
    if (findChild<QPushButton*>(QStringLiteral("btnDruhe")))
        m_vysledek = 2;
    QDialog::reject();
}

} // namespace ui
