#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

// Drives modal windows that a test cannot reach while exec() runs: every
// few milliseconds it looks at the active modal window and, when the next
// step's condition holds, runs the step. Message windows that no step asks
// for are answered with their first button and their texts are kept. After
// the time limit every modal window is closed so that a test fails instead
// of hanging.
class ModalniRobot : public QObject
{
    Q_OBJECT
public:
    using Podminka = std::function<bool(QWidget*)>;
    using Akce = std::function<void(QWidget*)>;

    explicit ModalniRobot(int limitMs = 20000);

    void krok(Podminka podminka, Akce akce);
    bool hotovo() const { return m_kroky.empty(); }
    bool vyprselo() const { return m_vyprselo; }

    // Texts of the message windows answered so far.
    const QStringList& zpravy() const { return m_zpravy; }

    static bool jeZprava(QWidget* okno);
    static QString textZpravy(QWidget* okno);
    static void potvrditZpravu(QWidget* okno);

private:
    void tik();

    std::deque<std::pair<Podminka, Akce>> m_kroky;
    QStringList m_zpravy;
    QTimer m_casovac;
    QElapsedTimer m_cas;
    int m_limitMs;
    bool m_vyprselo = false;
};
