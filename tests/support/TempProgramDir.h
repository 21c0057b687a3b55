#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A fresh temporary program folder for one test: ORVIX_PROGRAM_DIR points at
// it while the object lives and is restored afterwards.
class TempProgramDir
{
public:
    TempProgramDir();
    ~TempProgramDir();

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Writes bytes to a file of the folder (creating subfolders) and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

// The folder that holds the built programs and libraries (ORVIX_BIN_DIR).
QString binDir();

} // namespace testsupport
