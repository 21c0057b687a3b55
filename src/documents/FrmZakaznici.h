#pragma once

#include "ui/WorkWindow.h"

class QToolButton;

namespace documents {

class PanelZakazniku;

// "Seznam zákazníků", a work window of the main window. Adding, editing
// and retiring customers is offered to users with the right to edit them.
class FrmZakaznici : public ui::WorkWindow
{
    Q_OBJECT
public:
    explicit FrmZakaznici(ui::AppContext& context, QWidget* parent = nullptr);

    PanelZakazniku* panel() const { return m_panel; }

private:
    void imgPridatClick();
    void imgUpravitClick();
    void imgSmazatClick();
    // The editor for a customer (0: a new one); the list reloads after a save.
    void upravit(int customerId);
    bool muzeUpravovat() const;

    PanelZakazniku* m_panel;
    QToolButton* m_imgPridat;
    QToolButton* m_imgUpravit;
    QToolButton* m_imgSmazat;
};

} // namespace documents
