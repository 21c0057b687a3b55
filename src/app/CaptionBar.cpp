/*
 * Builds a custom caption bar. It holds a bold title, the supplier combo box and four flat window
 * buttons, and it only emits signals for the buttons. A left press hands the window drag to the
 * window system, and a double-click emits the signal of whichever of maximise or restore is shown.
 * The owning window must call setMaximizedForm to keep the buttons in step with its state.
 */
#include "app/CaptionBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

namespace app {

namespace {

// Makes one 40 by 30 flat button with a bold 13-point glyph; the object name identifies the
// button.
QToolButton* captionButton(QWidget* parent, const char* name, const QString& glyph, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(glyph);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFixedSize(40, 30);
    // NoFocus keeps a click on a caption button from taking focus away from the window's content.
    b->setFocusPolicy(Qt::NoFocus);
    QFont f = b->font();
    f.setPointSize(13);
    f.setBold(true);
    b->setFont(f);
    return b;
}

} // namespace

CaptionBar::CaptionBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlTitulek"));
    setAutoFillBackground(true);
    setFixedHeight(36);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTitulek"));
    QFont f = m_title->font();
    f.setBold(true);
    m_title->setFont(f);

    m_supplierChoice = new QComboBox(this);
    m_supplierChoice->setObjectName(QStringLiteral("cbxDodavatel"));
    m_supplierChoice->setMinimumWidth(260);
    // ClickFocus keeps the Tab key from landing on the supplier choice.
    m_supplierChoice->setFocusPolicy(Qt::ClickFocus);

    m_minimize = captionButton(this, "btnMinimalizovat", QStringLiteral("\u2013"), QStringLiteral("Minimalizovat"));
    m_maximize = captionButton(this, "btnMaximalizovat", QStringLiteral("\u25A1"), QStringLiteral("Maximalizovat"));
    m_restore = captionButton(this, "btnObnovit", QStringLiteral("\u2752"), QStringLiteral("Obnovit"));
    m_close = captionButton(this, "btnZavrit", QStringLiteral("\u2715"), QStringLiteral("Zavřít"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 2, 4, 2);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addStretch(1);
    layout->addWidget(m_supplierChoice);
    // The supplier choice sits 50 pixels left of the maximise / restore button.
    layout->addSpacing(50);
    layout->addWidget(m_minimize);
    layout->addWidget(m_maximize);
    layout->addWidget(m_restore);
    layout->addWidget(m_close);

    connect(m_minimize, &QToolButton::clicked, this, &CaptionBar::minimizeClicked);
    connect(m_maximize, &QToolButton::clicked, this, &CaptionBar::maximizeClicked);
    connect(m_restore, &QToolButton::clicked, this, &CaptionBar::restoreClicked);
    connect(m_close, &QToolButton::clicked, this, &CaptionBar::closeClicked);
    // The bar starts in maximised form, with restore shown and maximise hidden.
    setMaximizedForm(true);
}

void CaptionBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString CaptionBar::title() const
{
    return m_title->text();
}

void CaptionBar::setMaximizedForm(bool maximized)
{
    // Exactly one of the two buttons is visible, which the double-click handler relies on.
    m_maximize->setVisible(!maximized);
    m_restore->setVisible(maximized);
}

void CaptionBar::setColors(const QColor& background, const QColor& text)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    setPalette(p);
    // The title gets the full palette, while the buttons get only the text colour.
    m_title->setPalette(p);
    for (QToolButton* b : {m_minimize, m_maximize, m_restore, m_close}) {
        QPalette bp = b->palette();
        bp.setColor(QPalette::ButtonText, text);
        b->setPalette(bp);
    }
}

void CaptionBar::mousePressEvent(QMouseEvent* event)
{
    // windowHandle is null until the window has a native handle; until then the press falls back
    // to default handling.
    if (event->button() == Qt::LeftButton && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CaptionBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double-click acts like the visible button, so repeated double-clicks alternate between
    // the two forms once the window answers setMaximizedForm.
    if (m_restore->isVisible())
        emit restoreClicked();
    else
        emit maximizeClicked();
    event->accept();
}

} // namespace app
