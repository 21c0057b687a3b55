#pragma once

#include "printing/PrintPrompts.h"

#include <QStringList>

#include <optional>
#include <vector>

// The operator's side of a print, scripted: the printer dialog's answer and
// the heading choice, with a record of what was shown.
class FakePrompts : public printing::PrintPrompts
{
public:
    std::optional<Choice> answer = Choice{0, 1};
    std::vector<int> dialogsPreselecting;
    QStringList warnings;
    QStringList informations;
    QStringList busy;
    bool busyShown = false;
    bool withNumber = true;
    int headingsAsked = 0;

    std::optional<Choice> choosePrinter(const QStringList&, int lastChosen) override
    {
        dialogsPreselecting.push_back(lastChosen);
        return answer;
    }
    void warn(const QString& text) override { warnings << text; }
    void inform(const QString& text) override { informations << text; }
    void showBusy(const QString& title) override
    {
        busy << title;
        busyShown = true;
    }
    void hideBusy() override { busyShown = false; }
    bool headingWithNumber(const QString&) override
    {
        ++headingsAsked;
        return withNumber;
    }
};
