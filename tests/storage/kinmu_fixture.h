#pragma once
#include "core/schema.h"
#include "core/period.h"
#include "core/session.h"
#include "rules/fixtures.h"
#include "rules/kinmu_records.h"
#include "session_fixture.h"
#include <QtTest>

// A session on a fresh database with the engine's test patterns ("A" weekday, "N" used for
// holidays) and reasons loaded, and the holiday rows a calendar reads.
namespace KinmuFixture {

// The session of company 01 on a fresh database of the kind with the engine's patterns and
// reasons. False after a skip.
inline bool open(int kind)
{
    if (!SessionFixture::open(kind))
        return false;
    Fixture::loadAll();
    Fixture::loadReasons();
    return true;
}

// National holidays 1, Sunday 2 (statutory), Monday to Friday workdays, Saturday 1.
inline std::array<qint16, 8> kinds(qint16 national = 1) { return {national, 2, 0, 0, 0, 0, 0, 1}; }

inline void national(int y, int m, int d, const char *name)
{
    QVERIFY(Schema::Row("祝祭日一覧")("年", QString::number(y))("月", GfncstrSpace2(m))("日", GfncstrSpace2(d))(
                "曜日", "")("祝祭日名称", QString::fromUtf8(name))
                .insert(*GobjCADO));
}

inline void company(const char *ptn, int y, int m, int d, int kind, const char *kaisha = "01")
{
    QVERIFY(Schema::Row("会社規定休日一覧")("会社コード", QString::fromUtf8(kaisha))("休日パターンコード", QString::fromUtf8(ptn))(
                "年", QString::number(y))("月", GfncstrSpace2(m))("日", GfncstrSpace2(d))("曜日", "")("休日名称", "")(
                "休日区分", kind)
                .insert(*GobjCADO));
}

// The name of the first field in which the two days differ, or empty when they agree in all.
inline QString firstDifference(const GtypKinmuDay &a, const GtypKinmuDay &b)
{
#define KF_CMP(f)                                                                                                     \
    if (!(a.f == b.f))                                                                                                \
        return QStringLiteral(#f);
    KF_CMP(社員番号) KF_CMP(年月度) KF_CMP(週) KF_CMP(日) KF_CMP(曜日) KF_CMP(曜日色インデックス) KF_CMP(休日区分)
    KF_CMP(勤務体系コード) KF_CMP(事由[0]) KF_CMP(事由[1]) KF_CMP(出勤時刻) KF_CMP(外出時刻)
    KF_CMP(再入時刻) KF_CMP(退勤時刻) KF_CMP(勤務時間) KF_CMP(通常勤務時間) KF_CMP(残業時間) KF_CMP(普通残業時間)
    KF_CMP(深休残業時間) KF_CMP(平日深夜残業時間) KF_CMP(所定休出普通残業時間) KF_CMP(法定休出普通残業時間)
    KF_CMP(所定休出深夜残業時間) KF_CMP(法定休出深夜残業時間) KF_CMP(遅刻時間) KF_CMP(早退時間) KF_CMP(外出時間)
    KF_CMP(入力未入力フラグ) KF_CMP(承認未承認フラグ)
#undef KF_CMP
    return {};
}

inline int count(const QString &sql, const QVariantList &params = {})
{
    ResultTable t;
    GobjCADO->GfnclngGetData(sql, params, t);
    return t.integer(0, 0);
}

} // namespace KinmuFixture
