/*
 * Builds a modal text viewer: a read-only text view that fills the dialog, with a default close
 * button below it that accepts the dialog.
 */
#include "app/FrmText.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

FrmText::FrmText(QWidget* parent, const QString& title, const QString& text)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmText"));
    setWindowTitle(title);
    auto* view = new QPlainTextEdit(text, this);
    view->setObjectName(QStringLiteral("memText"));
    view->setReadOnly(true);
    auto* ok = new QPushButton(QStringLiteral("Zavřít"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the view all extra height, while the button keeps its size at the right.
    layout->addWidget(view, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(560, 420);
}

} // namespace app
