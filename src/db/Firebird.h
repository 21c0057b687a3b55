#pragma once

#include "db/Connection.h"
#include "db/Query.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace db {

// Settings of one connection slot, in declared order.
struct SlotSettings
{
    QString userName = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("dbsec7x2q");
    QString codePage = QStringLiteral("WIN1250");
    int pageSize = 8192;
    QString clientLibrary;
    QString protocol = QStringLiteral("firebird");
    QString databasePath;
    QString hostName = QStringLiteral("localhost");
    quint16 port = 3050;
    int lastError = 0;
    int reconnections = 0;
    bool embedded = false;   // open the file through the embedded engine (databaze/vestavena = "1")
};

// The database module: six numbered connection slots; the program uses slot 0,
// the main connection, for everything. It opens, checks and silently re-opens
// the connection and offers id reservation, a look-up of an id by one column,
// an index check and the database-wide key/value settings.
class Firebird
{
public:
    enum ErrorCode { NoErrors = 0, NotOpened = 1, LibraryNotDefined = 33, LibraryNotFound = 34 };
    static constexpr int kSlotCount = 6;

    Firebird();
    ~Firebird();

    // Slot settings; setting the client library applies to all six slots.
    SlotSettings& settings(int slot = 0);
    void setClientLibrary(const QString& path);
    static QString errorText(int code);

    // Connection.
    int openDatabase(const QString& host, const QString& databasePath, int slot = 0);
    void closeDatabase(int slot = 0);
    bool isDatabaseOpen(int slot = 0) const;
    bool isConnected(int slot = 0);
    void reConnect(int slot = 0);
    bool checkDBConn(int slot = 0);
    int getReConnections(int slot = 0) const;
    int lastError(int slot = 0) const;
    // Why the slot is not connected (the last failed open or re-connection),
    // for the operator and the log.
    const ConnectFailure& connectFailure(int slot = 0) const;

    // Notifications of the main connection (slot 0).
    void setAfterConnect(std::function<void()> handler);
    void setAfterDisconnect(std::function<void()> handler);

    // The program's check before work on slot 0 (the main window's ReConn:
    // CheckDBConn with the re-connection count in the status bar and the
    // log), for services below the windows. Without a handler it is
    // checkDBConn(0).
    void setReConn(std::function<void()> handler);
    void reConn();

    // Services on slot 0.
    int reserveID(const QString& table, int minimum = 0);
    int getFieldIndex(const QString& table, const QString& column, const QString& order,
                      const QString& value);
    bool indexExists(const QString& name);
    QString getUserSetting(const QString& key, const QString& defaultValue);
    int getUserSetting(const QString& key, int defaultValue);
    void setUserSetting(const QString& key, const QString& value);
    void setUserSetting(const QString& key, int value);

    // The connection of a slot and the shared statements of slot 0.
    Connection& connection(int slot = 0);
    Query& sqlQuery();   // SQLQuery: the general statement
    Query& tempQuery();  // TempQuery: a second statement while SQLQuery stays open

    // The module keeps its own statements (id reservation, look-ups, user
    // settings) prepared on slot 0. A prepared statement keeps its tables in
    // use, so a schema step that drops such a table releases them first.
    void releaseStatements();

    // The waits of a forced re-connection (500 ms each); tests shorten them.
    void setReconnectWait(int milliseconds);

private:
    struct Slot;
    std::array<std::unique_ptr<Slot>, kSlotCount> m_slots;
    std::function<void()> m_afterConnect;
    std::function<void()> m_afterDisconnect;
    std::function<void()> m_reConn;
    int m_reconnectWaitMs = 500;
};

} // namespace db
