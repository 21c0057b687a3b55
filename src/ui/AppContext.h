#pragma once

namespace db {
class Firebird;
}
namespace printing {
class Report;
}
namespace settings {
class DataModul;
struct Uzivatel;
}

namespace ui {

// What every window needs of the process: the database module, the settings
// module, the logged-in user, the main window's connection check and the two
// process-wide closing flags. The main window implements it.
class AppContext
{
public:
    virtual ~AppContext() = default;

    virtual db::Firebird& firebird() = 0;
    virtual settings::DataModul& dataModul() = 0;
    virtual settings::Uzivatel& uzivatel() = 0;

    // ReConn: pings the server and silently re-connects; called before every
    // operation that uses the database.
    virtual void reConn() = 0;

    // Once set, no confirmation is asked and every work window agrees to close.
    virtual bool exitConfirmed() const = 0;
    // Set while the shell closes all work windows at once.
    virtual bool closingAll() const = 0;

    // The logged-in user's rights changed: the main window closes the work
    // windows and rebuilds the menu (through a 100 ms one-shot timer).
    virtual void rightsChanged() = 0;

    // TiskDokladu: prints a stored document (a UctenkyDoklad id), or -1 the
    // revenue closing and -2 the daily overview of the closing window, through
    // the print dispatcher. False when nothing was printed (printer dialog
    // cancelled, paper-width refusal, an error that was shown).
    virtual bool tiskDokladu(int dokladId) = 0;
    // Prints the price list that its browser composed, through the print
    // dispatcher; false when nothing was printed.
    virtual bool tiskCeniku(printing::Report& cenik) = 0;
};

} // namespace ui
