#pragma once
#include "core/failure.h"
#include "rules/kinmu_records.h"
#include <QList>
#include <QString>

class CADO;

// The company's reasons (事由一覧) and their details (事由詳細一覧): the kinds and their code
// rules, the checks of the two editors, their saves with the code changes carried to every row
// that names the code, and the deletions with their refusals. Every write runs in one
// transaction; the messages go through the message seam.
namespace JiyuuData {

// The kinds of the list's kind combo, by index.
enum Kind { HeijitsuKinmu = 0, HeijitsuKyuka = 1, KyujitsuJiyuu = 2 };
QString kindText(int kind);

struct Reason
{
    QString kubun; // 事由区分
    QString code;
    QString name;
    QString ryaku;
    bool koushin = true; // 更新可否
};

struct Detail
{
    QString kubun;
    QString reason; // 事由コード
    QString code;   // 事由詳細コード
    QString name;
    QString ryaku;
    int hlyKbn = 0; // 休日区分: 0 none, 1 所定休日, 2 法定休日
    bool koushin = true;
};

// The company's reasons of a kind in code order; -1 when the query failed.
int reasons(CADO &db, const QString &company, int kind, QList<Reason> &out);
// The details of a reason in code order; -1 when the query failed.
int details(CADO &db, const QString &company, const QString &reason, QList<Detail> &out);

// The first failed test of a check, with the field that gets the focus.
using Failure = ::Failure;

// The reason editor's check. storedCode: the code the shown reason is stored under (empty for
// a new one).
Failure checkReason(CADO &db, const QString &company, int kind, const Reason &r, const QString &storedCode);
// The detail editor's check of a detail of r.reason.
Failure checkDetail(CADO &db, const QString &company, const Detail &d, const QString &storedCode);

// A new reason: 事由区分 from its code's first character, 更新可否 True.
bool insertReason(CADO &db, const QString &company, const Reason &r);
// The reason stored under storedCode takes r's code and names; a changed code reaches its details
// and the company's timesheet days. False (reported) on failure, nothing changed then.
bool updateReason(CADO &db, const QString &company, const QString &storedCode, const Reason &r);
bool insertDetail(CADO &db, const QString &company, const Detail &d);
// A changed detail code reaches the company's days whose slot holds this reason with it.
bool updateDetail(CADO &db, const QString &company, const QString &storedCode, const Detail &d);

// The company's timesheet days naming the reason (slot 1 or 2), or the detail of the reason in
// the same slot; -1 when the query failed.
int reasonUse(CADO &db, const QString &company, const QString &reason);
int detailUse(CADO &db, const QString &company, const QString &reason, const QString &detail);

// The deletions from the list, each refusal in turn ("削除不可"), the exclusive-use row taken for
// the attempt and released when it ends, the question "削除確認". True when the record is gone.
// Once the question was answered, month (when given) gets the change of reasonsChanged().
bool deleteReason(const Reason &r, MonthChange *month = nullptr);
bool deleteDetail(const QString &reason, const Detail &d, MonthChange *month = nullptr);

// After any change of the reasons: the loaded reason table read again. Returns the change of a
// month (the timesheet's days and their stored copy): a renamed code and the current names.
MonthChange reasonsChanged(const QString &fromReason = {}, const QString &toReason = {},
                           const QString &detailReason = {}, const QString &fromDetail = {},
                           const QString &toDetail = {});

} // namespace JiyuuData
