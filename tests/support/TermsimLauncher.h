#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Runs the terminal simulator as a child process for one test. It records the
// messages it receives into a file of its own temporary folder.
class TermsimLauncher
{
public:
    TermsimLauncher() = default;
    ~TermsimLauncher();
    TermsimLauncher(const TermsimLauncher&) = delete;
    TermsimLauncher& operator=(const TermsimLauncher&) = delete;

    // Starts "termsim --tcp 0" or "termsim --pty" with the extra arguments and
    // waits for the line that says where it listens.
    bool startTcp(const QStringList& arguments = {});
    bool startPty(const QStringList& arguments = {});
    void stop();

    int port() const { return m_port; }
    QString ptyPath() const { return m_ptyPath; }

    // The record lines so far ("VERSION FLAGS CHECK DATA").
    QStringList recorded() const;
    // Waits until at least count lines are recorded.
    bool waitForRecorded(int count, int timeoutMs = 3000) const;

private:
    bool start(const QStringList& arguments);

    QProcess m_process;
    QTemporaryDir m_dir;
    int m_port = 0;
    QString m_ptyPath;
};

} // namespace testsupport
