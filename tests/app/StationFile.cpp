/*
 * Gives a test a station database under the file name the program opens, in a fresh folder of its
 * own, and writes a matching configuration file. The constructor creates the file through its
 * TestDatabase and moves it into the folder. The destructor moves it back so the TestDatabase
 * cleanup finds it. Every other method works on path(), so each is valid only during the object's
 * lifetime.
 */
#include "StationFile.h"

#include "db/Firebird.h"
#include "db/schema/Upgrade.h"

#include <QDir>
#include <QFile>
#include <QUuid>

using testsupport::TestDatabase;

// Creation and close happen in an inner scope, so the connection is closed before the file is
// moved.
StationFile::StationFile(const stationdb::CreateOptions& options)
{
    {
        db::Firebird fb;
        m_database.open(fb);
        stationdb::create(fb, options);
        fb.closeDatabase(0);
    }
    // A new UUID per instance keeps two StationFile objects from sharing a folder.
    m_folder = QDir(TestDatabase::folder()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QDir().mkpath(m_folder);
    QFile::rename(m_database.path(), path());
}

StationFile::~StationFile()
{
    // The file goes back first, because rmdir removes only an empty folder.
    QFile::rename(path(), m_database.path());
    QDir().rmdir(m_folder);
}

db::ConnectionParams StationFile::params(TestDatabase::Mode mode) const
{
    // Keeps every other setting of the mode and replaces only the database file name.
    db::ConnectionParams p = m_database.params(mode);
    p.database = path();
    return p;
}

QByteArray StationFile::config(quint16 port, int dodavatel) const
{
    QByteArray xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<konfigurace>\r\n  <databaze>\r\n";
    if (port != 0)
        xml += "    <host>127.0.0.1</host>\r\n    <port>" + QByteArray::number(port) + "</port>\r\n";
    else
        xml += "    <vestavena>1</vestavena>\r\n";
    xml += "    <heslo>" + TestDatabase::sysdbaPassword().toUtf8() + "</heslo>\r\n";
    // folder() ends with a slash, so dbAdresar keeps the trailing separator.
    xml += "    <dbAdresar>" + folder().toUtf8() + "</dbAdresar>\r\n";
    xml += "    <fbClient>" + TestDatabase::clientLibrary().toUtf8() + "</fbClient>\r\n";
    xml += "  </databaze>\r\n  <Vaduvod>\r\n    <dodavatel id=\"" + QByteArray::number(dodavatel)
        + "\"/>\r\n  </Vaduvod>\r\n</konfigurace>\r\n";
    return xml;
}

bool StationFile::open(db::Firebird& firebird) const
{
    // Slot 0 is filled before openDatabase reads it.
    db::SlotSettings& s = firebird.settings(0);
    s.password = TestDatabase::sysdbaPassword();
    s.embedded = true;
    firebird.setClientLibrary(TestDatabase::clientLibrary());
    return firebird.openDatabase(QStringLiteral("localhost"), path()) == 0;
}

QPair<int, int> StationFile::versions() const
{
    db::Firebird check;
    // Both versions read -1 when the file will not open.
    if (!open(check))
        return {-1, -1};
    return {db::schema::stationVersion(check), db::schema::receiptsVersion(check)};
}

QString StationFile::userSetting(const QString& key) const
{
    db::Firebird check;
    if (!open(check))
        return {};
    return check.getUserSetting(key, QString());
}
