#pragma once

#include "payments/KestrelConfiguration.h"

#include <QString>

namespace payments {

// The program's side of the terminal settings: the record that mirrors
// "EcrCfg.ini" of the program folder, filled with defaults, read from the
// file and written into it.
class KestrelTerminal
{
public:
    static constexpr int kFileNotFound = -11;

    // programDir: the program folder (common::programDir() in the program).
    explicit KestrelTerminal(const QString& programDir);

    // The defaults of every field.
    void initSetting();

    // initSetting, then every key of "EcrCfg.ini" in ConfigFilePath with its
    // default and rule; a timeout below 1000 ms takes its default, as in the
    // library. kFileNotFound when the file does not exist (the record
    // keeps the defaults), 0 after reading. Throws Error when it cannot be read.
    int loadSetting();

    // Writes the record into the file: the template first when the file does
    // not exist, then every key in place. Values that would be unusable are
    // replaced in the record as well; PathLog is written only when its folder
    // exists or can be created and windows-1250 can hold its name. Throws
    // Error when the file cannot be created, read or written.
    void saveSetting();

    KestrelConfiguration getKestrelSetting() const { return m_config; }
    // Takes the record and writes it into the file (see saveSetting).
    void setKestrelSetting(const KestrelConfiguration& config);

    // "EcrCfg.ini" in ConfigFilePath.
    QString configFile() const;

private:
    QString m_programDir;
    KestrelConfiguration m_config;
};

} // namespace payments
