#pragma once

#include "ui/ZpravaDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QTimer>

// Answers the next modal message window with its first or second button.
inline void answerNextMessage(int button, QString* seenText = nullptr)
{
    QTimer::singleShot(50, [button, seenText] {
        auto* dlg = qobject_cast<ui::ZpravaDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            answerNextMessage(button, seenText);
            return;
        }
        if (seenText)
            *seenText = dlg->text();
        dlg->findChild<QPushButton*>(button == 1 ? "btnPrvni" : "btnDruhe")->click();
    });
}

