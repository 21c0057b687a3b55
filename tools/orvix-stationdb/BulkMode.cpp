/*
 * Switches a Firebird database file's write mode and page cache through the services manager. It
 * attaches with the user and password, starts a properties action that names the file, and
 * detaches again. The XPB builders and the status are disposed on both the success and the failure
 * path, and any Firebird failure leaves as db::Error.
 */
#include "BulkMode.h"

#include "db/ClientLibrary.h"
#include "db/Connection.h"

#include <QFile>

#include <firebird/Interface.h>
#include <ibase.h>

namespace stationdb {

void setBulkMode(const db::ConnectionParams& params, bool on)
{
    const auto library = db::ClientLibrary::load(params.clientLibrary);
    Firebird::IMaster* master = library->master();
    // ThrowStatusWrapper turns every failing interface call below into a FbException, so there is
    // a single catch for all steps.
    Firebird::ThrowStatusWrapper status(master->getStatus());
    Firebird::IXpbBuilder* attach = nullptr;
    Firebird::IXpbBuilder* start = nullptr;
    Firebird::IService* service = nullptr;
    const QString what = on ? QStringLiteral("bulk mode on") : QStringLiteral("bulk mode off");
    try {
        attach = library->util()->getXpbBuilder(&status, Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
        attach->insertString(&status, isc_spb_user_name, params.user.toUtf8().constData());
        attach->insertString(&status, isc_spb_password, params.password.toUtf8().constData());
        // The embedded engine takes the bare name "service_mgr". A server takes
        // "host/port:service_mgr", so host db with port 3050 gives "db/3050:service_mgr".
        const QByteArray manager = params.embedded
            ? QByteArray("service_mgr")
            : QFile::encodeName(params.host) + '/' + QByteArray::number(params.port) + ":service_mgr";
        service = library->provider()->attachServiceManager(
            &status, manager.constData(), attach->getBufferLength(&status), attach->getBuffer(&status));
        start = library->util()->getXpbBuilder(&status, Firebird::IXpbBuilder::SPB_START, nullptr, 0);
        start->insertTag(&status, isc_action_svc_properties);
        start->insertString(&status, isc_spb_dbname, QFile::encodeName(params.database).constData());
        const unsigned char mode = on ? isc_spb_prp_wm_async : isc_spb_prp_wm_sync;
        start->insertBytes(&status, isc_spb_prp_write_mode, &mode, 1);
        // When switching off, 0 buffers is written instead of kBulkPageBuffers.
        start->insertInt(&status, isc_spb_prp_page_buffers, on ? kBulkPageBuffers : 0);
        service->start(&status, start->getBufferLength(&status), start->getBuffer(&status));
        service->detach(&status);
        service = nullptr;
    } catch (const Firebird::FbException& e) {
        // The error is built from the exception's status before anything is released. Message text
        // is decoded as windows-1250.
        const db::Error error = library->makeError(e.getStatus(), what, QStringLiteral("windows-1250"));
        // service is set to null after a successful detach, so only a service still attached when
        // the failure happened is released here.
        if (service)
            service->release();
        if (attach)
            attach->dispose();
        if (start)
            start->dispose();
        status.dispose();
        throw error;
    }
    attach->dispose();
    start->dispose();
    status.dispose();
}

} // namespace stationdb
