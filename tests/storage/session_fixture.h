#pragma once
#include "core/session.h"
#include "support/testdb.h"

namespace SessionFixture {

// A session of company 01 on a fresh database of the kind (a TestDb::Kind, as the tests'
// "kind" column holds it). False after a skip.
inline bool open(int kind)
{
    auto h = TestDb::create(TestDb::Kind(kind));
    if (!h.db)
        return false;
    GobjCADO = std::move(h.db);
    GstrKaishaCd = QStringLiteral("01");
    return true;
}

} // namespace SessionFixture
