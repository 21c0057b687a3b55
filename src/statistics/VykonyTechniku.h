#pragma once

#include "statistics/UzaverkaTrzeb.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace db {
class Connection;
class Query;
} // namespace db

namespace statistics {

// An item of the period that a job may be paired with.
struct SeznamDokladu
{
    int ID = 0;          // UctenkyUkon.id
    QString Doklad = {}; // the document number
    QString RZ = {};     // the document's registration number
    bool IDPouzito = false;
};

// A completed technical inspection of the period.
struct SeznamProhlidek
{
    int ID = 0;     // Jobs.id
    int UkonID = 0; // the item given to the job; 0 none
    int TechnikID = 0;
    QString Protokol = {};
    QString Technik = {};
    QString RZ = {};
};

// A row of the performance grid: a technician's operation at one unit price.
struct RadekVykonu
{
    QString technik;
    QString popis;
    int pocetUkonu = 0;
    QString jednCena; // made by the database: "1210.00 Kč"
    QString vydelekCelkem;
    int userId = 0;
};

// The technician performance: links every completed technical inspection of a
// period to a billed item (Jobs.ukonID) and adds up the linked items per
// technician, operation and unit price. Neither list is limited to a supplier.
class VykonyTechniku
{
public:
    static inline const QString kVsichniTechnici = QStringLiteral("-- všichni technici --");

    explicit VykonyTechniku(db::Connection& connection);

    // "-- všichni technici --" (-1), then the valid, unlocked technicians of
    // inspections and mechanics of emission measurements by name.
    std::vector<PolozkaVyberu> technici();

    // The priced items of the documents not cancelled dated in the period,
    // by document number.
    std::vector<SeznamDokladu> doklady(const QDate& od, const QDate& do_);
    // The completed technical inspections begun in the period's days, by
    // protocol number.
    std::vector<SeznamProhlidek> prohlidky(const QDate& od, const QDate& do_);

    // Gives each job, in list order, the first item not given yet whose
    // registration number is the job's (ignoring blanks and case); a job
    // without one, and a job without a registration number, keeps 0.
    static void sparovat(std::vector<SeznamDokladu>& doklady, std::vector<SeznamProhlidek>& prohlidky);

    // Writes every job's UkonID (0 included) in one transaction: a refresh
    // that fails half-way leaves the earlier links as they were. prubeh gets
    // the position of each job written.
    void zapsat(const std::vector<SeznamProhlidek>& prohlidky, const std::function<void(int)>& prubeh = {});

    // The grid and its total for a technician (-1: all).
    std::vector<RadekVykonu> vykony(const QDate& od, const QDate& do_, int technik);
    // "… Kč", or empty when nothing is linked.
    QString celkem(const QDate& od, const QDate& do_, int technik);

    // "Ve vybraném období je evidováno …": the counts differ.
    static QString textNesouhlasu(int dokladu, int prohlidek);

private:
    void pridatPodminky(db::Query& q, int technik);
    void nastavitParametry(db::Query& q, const QDate& od, const QDate& do_, int technik);

    db::Connection& m_connection;
};

} // namespace statistics
