#pragma once

#include <QDialog>

namespace app {

// A modal window that shows a text: the news of the version and the about window.
class FrmText : public QDialog
{
    Q_OBJECT
public:
    FrmText(QWidget* parent, const QString& title, const QString& text);
};

} // namespace app
