#pragma once

namespace db {
struct ConnectionParams;
}

namespace stationdb {

// Page buffers of a database in bulk mode: 20 000 pages of 8 KB hold a
// station of 100 000 documents whole.
constexpr int kBulkPageBuffers = 20000;

// Puts the database file of params in bulk mode or back, through the
// services manager (embedded or on the server, as params say). In bulk mode
// forced writes are off, so the engine leaves page writes to the operating
// system's cache, and the file asks for a page cache of kBulkPageBuffers
// pages, so that index pages are not written again and again (an embedded
// engine in SuperClassic mode keeps 256 pages by default). A station must
// never run that way: a fill switches bulk mode off again at its end, which
// restores forced writes and the server's default cache. The cache applies
// from the next attachment. Throws db::Error.
void setBulkMode(const db::ConnectionParams& params, bool on);

} // namespace stationdb
