/*
 * Writes an export through QSaveFile, so bytes reach the final name only at commit(). A failed
 * open, short write or failed commit all go through fail(), which throws ExportError(CannotWrite).
 */
#include "documents/ExportFile.h"

#include "documents/ExportError.h"

#include <QDir>

namespace documents {

ExportFile::ExportFile(const QString& path)
    : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        fail();
}

void ExportFile::write(const QByteArray& data)
{
    if (m_file.write(data) != data.size())
        fail();
}

void ExportFile::commit()
{
    if (!m_file.commit())
        fail();
}

void ExportFile::fail()
{
    const QString reason = m_file.errorString();
    m_file.cancelWriting();
    throw ExportError(
        ExportError::Cause::CannotWrite,
        QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(m_file.fileName()), reason));
}

} // namespace documents
