#pragma once

#include <QSaveFile>
#include <QString>

namespace documents {

// The file an export writes: written beside its final name and put in place
// only by commit(), so that a failed or cancelled export never leaves half a
// file, nor spoils one that was there before.
class ExportFile
{
public:
    // Throws ExportError(CannotWrite) when the file cannot be created.
    explicit ExportFile(const QString& path);

    // Throws ExportError(CannotWrite).
    void write(const QByteArray& data);
    void commit();

private:
    [[noreturn]] void fail();

    QSaveFile m_file;
};

} // namespace documents
