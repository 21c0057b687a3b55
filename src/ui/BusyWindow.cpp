/*
 * Builds a frameless, non-modal wait window with a bold title, a text, a hidden progress bar and a
 * hidden cancel button. Every setter repaints at once and pumps pending non-input events, because
 * the caller keeps working on the user-interface thread without returning to the event loop. A
 * file-level counter records that pumping, so duringWork() can tell event handlers that they run
 * inside it. Cancelling is only possible once setCancelText has given the button a text; reject
 * then closes the window and emits cancelled.
 */
#include "ui/BusyWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Nesting depth of the processEvents calls made by repaintNow, shared by all busy windows; a
// counter rather than a flag, so an inner call that ends does not clear it while an outer one
// still runs.
int g_pumpingEvents = 0;

} // namespace

BusyWindow::BusyWindow(QWidget* parent, const QString& title, const QString& text)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmCekej"));
    setModal(false);
    setFrameStyleless();

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("lblTitulek"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setAlignment(Qt::AlignCenter);

    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("lblText"));
    m_text->setAlignment(Qt::AlignCenter);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pbPrubeh"));
    m_bar->setTextVisible(false);
    m_bar->setVisible(false);

    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("btnZrusit"));
    m_cancel->setVisible(false);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &BusyWindow::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 24);
    layout->setSpacing(10);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignCenter);
    setMinimumWidth(420);
}

void BusyWindow::setFrameStyleless()
{
    setStyleSheet(QStringLiteral("#frmCekej { border: 2px solid palette(dark); background: palette(window); }"));
}

void BusyWindow::setTitle(const QString& title)
{
    m_title->setText(title);
    repaintNow();
}

void BusyWindow::setText(const QString& text)
{
    m_text->setText(text);
    repaintNow();
}

void BusyWindow::setProgressMaximum(int maximum)
{
    // A negative maximum is treated as 0; the bar restarts at 0 and is shown only for a maximum
    // above 0.
    m_bar->setRange(0, std::max(maximum, 0));
    m_bar->setValue(0);
    m_bar->setVisible(maximum > 0);
    repaintNow();
}

void BusyWindow::setProgress(int value)
{
    // Values above the maximum are capped, so with the bar hidden at maximum 0 every value becomes
    // 0.
    m_bar->setValue(std::min(value, m_bar->maximum()));
    repaintNow();
}

void BusyWindow::advance(int ticks)
{
    // Adds to the current value through setProgress: with maximum 10 and value 9, advance(3) lands
    // at 10.
    setProgress(m_bar->value() + ticks);
}

int BusyWindow::progress() const
{
    return m_bar->value();
}

int BusyWindow::progressMaximum() const
{
    return m_bar->maximum();
}

QString BusyWindow::title() const
{
    return m_title->text();
}

QString BusyWindow::text() const
{
    return m_text->text();
}

void BusyWindow::showNow()
{
    show();
    // Raises the window above the one that started the work, so the first paint is not covered.
    raise();
    repaintNow();
}

void BusyWindow::setCancelText(const QString& text)
{
    m_cancel->setText(text);
    // Hiding the button also makes Esc do nothing, because reject checks its visibility.
    m_cancel->setVisible(!text.isEmpty());
}

void BusyWindow::reject()
{
    // Without a cancel button there is nothing the wait can be ended with.
    if (!m_cancel->isVisible())
        return;
    // The window is hidden before cancelled() is emitted, so listeners find it already closed.
    QDialog::reject();
    emit cancelled();
}

void BusyWindow::repaintNow()
{
    // A hidden window has nothing to paint, and returning here also keeps setters called before
    // showNow from pumping events.
    if (!isVisible())
        return;
    // The work goes on on this thread: paint now, the event loop is not running.
    repaint();
    ++g_pumpingEvents;
    // User input stays queued, so clicks and keys cannot start other work in the middle; timers
    // and other events still run, which is what duringWork() reports.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --g_pumpingEvents;
}

bool BusyWindow::duringWork()
{
    return g_pumpingEvents > 0;
}

} // namespace ui
