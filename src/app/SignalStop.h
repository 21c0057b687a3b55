#pragma once

#include <QObject>

class QSocketNotifier;

namespace app {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the user-interface
// thread, so that a stop asked for by the system (a shutdown, the end of the
// session, an administrator) closes the program in order: the chosen supplier
// is saved and the database connection closed. The embedded database engine
// takes these signals for itself when it starts; install() is therefore
// called again after every connection.
class SignalStop : public QObject
{
    Q_OBJECT
public:
    explicit SignalStop(QObject* parent = nullptr);
    ~SignalStop() override;

    void install();

signals:
    void stopRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace app
