/*
 * A work window that deletes itself once closed and accepts a close only from its own button or a
 * program-wide closing flag; closed() is emitted for each accepted close.
 */
#include "ui/WorkWindow.h"

#include "ui/AppContext.h"

#include <QCloseEvent>

namespace ui {

WorkWindow::WorkWindow(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void WorkWindow::closeByButton()
{
    m_closeAllowed = true;
    close();
}

void WorkWindow::closeEvent(QCloseEvent* event)
{
    if (m_closeAllowed || m_context.exitConfirmed() || m_context.closingAll()) {
        event->accept();
        emit closed();
        return;
    }
    event->ignore();
}

} // namespace ui
