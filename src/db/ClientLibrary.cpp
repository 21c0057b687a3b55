/*
 * Loads a Firebird client library by path with dlopen, caches it per path in a process-wide map
 * under a mutex, and turns a failed call's status vector into an Error. load takes the master
 * interface and, from it, the utility and dispatcher interfaces that connections use. makeError
 * copies every string argument of the status, so the Error owns what its vector points to.
 */
#include "db/ClientLibrary.h"

#include "common/TextEncoding.h"

#include <QFile>
#include <QHash>

#include <dlfcn.h>

#include <mutex>
#include <string>
#include <vector>

namespace db {

namespace {

using MasterFunction = Firebird::IMaster* (*)();

// Guards s_libraries. load holds it for the whole lookup and load, so two threads asking for one
// path get the same object.
std::mutex s_mutex;
// Only load touches this map, and it only inserts, so each library stays loaded until the process
// ends.
QHash<QString, std::shared_ptr<ClientLibrary>> s_libraries;

} // namespace

std::shared_ptr<ClientLibrary> ClientLibrary::load(const QString& path)
{
    std::lock_guard lock(s_mutex);
    if (auto found = s_libraries.value(path))
        return found;

    // RTLD_NOW resolves every symbol at once, so a broken library fails here; RTLD_LOCAL keeps its
    // symbols out of the global namespace.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw Error(QStringLiteral("Cannot load the Firebird client library %1: %2")
                        .arg(path, QString::fromLocal8Bit(dlerror())));
    auto getMaster = reinterpret_cast<MasterFunction>(dlsym(handle, "fb_get_master_interface"));
    if (!getMaster) {
        dlclose(handle);
        throw Error(QStringLiteral("%1 is not a Firebird 3 client library").arg(path));
    }

    std::shared_ptr<ClientLibrary> library(new ClientLibrary);
    library->m_path = path;
    library->m_handle = handle;
    library->m_master = getMaster();
    library->m_util = library->m_master->getUtilInterface();
    library->m_provider = library->m_master->getDispatcher();
    // isc_sqlcode is optional; when it is absent, makeError reports SQL code 0.
    library->m_sqlCode = reinterpret_cast<SqlCodeFunction>(dlsym(handle, "isc_sqlcode"));
    s_libraries.insert(path, library);
    return library;
}

Error ClientLibrary::makeError(Firebird::IStatus* status, const QString& sql,
                               const QString& encoding) const
{
    std::vector<std::intptr_t> vector;
    auto strings = std::make_shared<std::vector<std::string>>();
    const intptr_t* errors = status->getErrors();

    // The strings are collected first so that the pointers taken below stay valid.
    for (const intptr_t* p = errors; *p != isc_arg_end;) {
        const intptr_t kind = *p;
        if (kind == isc_arg_cstring) {
            strings->emplace_back(reinterpret_cast<const char*>(p[2]), static_cast<std::size_t>(p[1]));
            p += 3;
        } else {
            if (kind == isc_arg_string || kind == isc_arg_interpreted || kind == isc_arg_sql_state)
                strings->emplace_back(reinterpret_cast<const char*>(p[1]));
            p += 2;
        }
    }
    // The second pass rebuilds the vector and points each string argument at its copy, taken in
    // the same order as the first pass collected them.
    std::size_t next = 0;
    for (const intptr_t* p = errors; *p != isc_arg_end;) {
        const intptr_t kind = *p;
        vector.push_back(kind);
        if (kind == isc_arg_cstring) {
            const std::string& text = (*strings)[next++];
            vector.push_back(static_cast<std::intptr_t>(text.size()));
            vector.push_back(reinterpret_cast<std::intptr_t>(text.data()));
            p += 3;
        } else if (kind == isc_arg_string || kind == isc_arg_interpreted || kind == isc_arg_sql_state) {
            vector.push_back(reinterpret_cast<std::intptr_t>((*strings)[next++].data()));
            p += 2;
        } else {
            vector.push_back(p[1]);
            p += 2;
        }
    }
    vector.push_back(isc_arg_end);

    char buffer[2048];
    // The reported length is clamped to the buffer size before decoding.
    const unsigned length = m_util->formatStatus(buffer, sizeof buffer, status);
    const QString message = common::decodeText(QByteArray(buffer, int(qMin<unsigned>(length, sizeof buffer))),
                                               encoding).trimmed();
    const int sqlCode = m_sqlCode ? int(m_sqlCode(errors)) : 0;
    // The GDS code is the first argument when the vector opens with isc_arg_gds, else 0.
    const std::intptr_t gdsCode = vector.size() > 1 && vector[0] == isc_arg_gds ? vector[1] : 0;

    Error error(message, sqlCode, gdsCode, std::move(vector), sql);
    // The Error keeps the shared copies alive, so the string pointers inside its status vector
    // remain valid.
    error.keepStrings(std::move(strings));
    return error;
}

} // namespace db
