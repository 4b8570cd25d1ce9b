#pragma once
#include "core/period.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/kinmuhyo_fixture.h"

// A timesheet month of the fixture's company as the work-sheet tests start from it.
namespace SheetMonth {

inline const QString kShain = QStringLiteral("000001");

// The month as read for the timesheet: the employee's holiday pattern "0", closing day 20, the
// weekday and holiday patterns "01" and "02".
inline void read(KinmuDocument &doc, const QString &shain, const QString &key)
{
    doc.clear();
    std::array<qint32, 9> colors{};
    KyujitsuKinds kinds{};
    GsubGetKyujitsuPattern(QStringLiteral("0"), colors, kinds);
    GfnclngGetKinmuHyo(shain, key, 20, QStringLiteral("0"), doc.days, doc.month, kinds, QStringLiteral("01"),
                       QStringLiteral("02"));
}

// The timesheet document of 000001's "2010 4" with 480 minutes on its first 20 workdays.
inline void inMemory()
{
    KinmuDocument &doc = kinmuHyoDocument();
    read(doc, kShain, KinmuFixture::kMonth);
    for (int i = 0, c = 0; i < 31 && c < 20; ++i)
        if (doc.days[size_t(i)].休日区分 == 0) {
            doc.days[size_t(i)].勤務時間 = 480;
            ++c;
        }
}

} // namespace SheetMonth
