#pragma once

#include "printing/Document.h"
#include "printing/PrinterSystem.h"

#include <QString>

#include <vector>

// The operating system's printers, scripted: the installed ones and a record
// of the jobs each took.
class FakePrinters : public printing::PrinterSystem
{
public:
    struct Job
    {
        QString printer;
        QString title;
        double paperWidth; // mm
    };

    std::vector<printing::InstalledPrinter> installed;
    std::vector<Job> jobs;
    bool accepts = true;

    std::vector<printing::InstalledPrinter> printers() override { return installed; }
    bool print(const printing::Document& document, const QString& printer) override
    {
        jobs.push_back({printer, document.title(), document.page().paperSize().width()});
        return accepts;
    }
};
