#pragma once

#include <QProcess>
#include <QString>
#include <QtGlobal>

namespace testsupport {

// A Firebird server of the test's own, on a free port of its own, for cases
// that stop and start the server under a working program. The shared server
// on 3050 is never touched. It runs as user firebird with the system's
// configuration (the same lock folder and server mode), so it opens the
// files TestDatabase makes; starting it needs root, as the scripts do.
class PrivateServer
{
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    quint16 port() const { return m_port; }

    // Starts the server and waits until it accepts connections. False with
    // the reason in error() when it does not.
    bool start();
    // Stops it with TERM, as an administrator or the system would, and
    // waits for the end.
    void stop();
    bool running() const { return m_process.state() == QProcess::Running; }
    QString error() const { return m_error; }

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace testsupport
