/*
 * Polls the active modal widget every 10 ms and handles it in one of three ways on each tick. Once
 * the time limit has passed, it flags the timeout and ends the window, using done(2) for a dialog.
 * If the next queued step's condition matches, it schedules that step's action. Otherwise it
 * records the text of a message window and confirms it. Steps run strictly in queue order, and
 * each step is removed once it matches.
 */
#include "support/widgets/ModalniRobot.h"

#include "ui/ZpravaDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

ModalniRobot::ModalniRobot(int limitMs)
    : m_limitMs(limitMs)
{
    m_cas.start();
    connect(&m_casovac, &QTimer::timeout, this, &ModalniRobot::tik);
    m_casovac.start(10);
}

void ModalniRobot::krok(Podminka podminka, Akce akce)
{
    m_kroky.emplace_back(std::move(podminka), std::move(akce));
}

bool ModalniRobot::jeZprava(QWidget* okno)
{
    return qobject_cast<ui::ZpravaDialog*>(okno) || qobject_cast<QMessageBox*>(okno);
}

QString ModalniRobot::textZpravy(QWidget* okno)
{
    if (auto* zprava = qobject_cast<ui::ZpravaDialog*>(okno))
        return zprava->text();
    if (auto* box = qobject_cast<QMessageBox*>(okno))
        return box->text();
    return QString();
}

void ModalniRobot::potvrditZpravu(QWidget* okno)
{
    if (auto* box = qobject_cast<QMessageBox*>(okno)) {
        box->button(QMessageBox::Ok)->click();
        return;
    }
    // Any window other than a QMessageBox is confirmed by clicking the first QPushButton child
    // that is found; only a dialog without push buttons is ended with result 1.
    const QList<QPushButton*> tlacitka = okno->findChildren<QPushButton*>();
    if (!tlacitka.isEmpty())
        tlacitka.first()->click();
    else if (auto* dialog = qobject_cast<QDialog*>(okno))
        dialog->done(1);
}

void ModalniRobot::tik()
{
    QWidget* okno = QApplication::activeModalWidget();
    if (!okno)
        return;
    if (m_cas.elapsed() > m_limitMs) {
        m_vyprselo = true;
        if (auto* dialog = qobject_cast<QDialog*>(okno))
            dialog->done(2);
        else
            okno->close();
        return;
    }
    // A matching step takes precedence over automatic confirmation, so a step can handle a message
    // window itself.
    if (!m_kroky.empty() && m_kroky.front().first(okno)) {
        // Deferred: an action that opens a modal window of its own blocks in
        // it, and a timer does not fire again while its handler runs.
        QTimer::singleShot(0, this, [akce = std::move(m_kroky.front().second), okno = QPointer<QWidget>(okno)] {
            if (okno)
                akce(okno);
        });
        m_kroky.pop_front();
        return;
    }
    if (jeZprava(okno)) {
        m_zpravy.append(textZpravy(okno));
        potvrditZpravu(okno);
    }
}
