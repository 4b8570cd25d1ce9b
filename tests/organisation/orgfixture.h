#pragma once
#include "organisation/unitstate.h"
#include "support/testdb.h"
#include <QStringList>
#include <memory>
#include <QVariantList>

// A company "01" with closing day 20 and fiscal year ending in March, logged in as 000001
// (山田　太郎) with update scope 4, on a fresh database of the test's kind; the head-office
// and branch rows 02 and 01 (so the lowest code is 01). Dates are "yyyy/mm/dd" texts; an empty
// end is the open end.
namespace OrgFixture {

bool open(TestDb::Handle &h);

// What a test keeps from init() to cleanup(): the database and the message recorder.
struct Case
{
    TestDb::Handle h;
    std::unique_ptr<ScopedMessages> msg;
    void init() { msg = std::make_unique<ScopedMessages>(); }
    void cleanup();
    bool open() { return OrgFixture::open(h); }
};
void exec(const QString &sql, const QVariantList &params = {});
void office(const QString &code, const QString &name, const QString &kana, const QString &start,
            const QString &end = {}, const QString &valid = {});
void dept(const QString &j, const QString &b, const QString &name, const QString &start, const QString &end = {});
void section(const QString &j, const QString &b, const QString &k, const QString &start, const QString &end = {});
void rireki(const QString &shain, const QString &j, const QString &b, const QString &k, const QString &start,
            const QString &end = {});
void job(const QString &ki, const QString &j, const QString &b, const QString &k, const QString &number);
// The editor states of the record logic at "2010 4" (reference date 2010/ 4/20): a new unit, and
// a stored one loaded with its code and start.
Organisation::EditState newState();
Organisation::EditState storedState(const QString &code, const QString &start);
// The departments and sections with their dates, in key order, as rows() gives them.
extern const QString kDepts, kSections;

// The rows of a query, each as its columns joined by "|" (dates "yyyy/MM/dd").
using TestDb::rows;

} // namespace OrgFixture
