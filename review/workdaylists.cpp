#include "review/workdaylists.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/period.h"
#include "core/session.h"
#include "rules/kinmu_tables.h"
#include <QHash>

namespace WorkdayLists {

QString linkText(const QString &nengetsudo, int shimebi, const QString &day, const QString &youbi)
{
    int year = 0, month = 0;
    GsubGetYearMonth(nengetsudo, shimebi, day.trimmed().toInt(), year, month);
    return QString::number(year) + u'/' + GfncstrSpace2(month) + u'/' + day + u'(' + youbi + u')';
}

QString leaveDayOfPrompt(const QString &message)
{
    return message.mid(0, 4) + u'/' + message.mid(5, 2) + u'/' + message.mid(8, 2) + message.mid(11, 3);
}

Failure checkKyushutuPick(const QString &kyushutuDate, const QString &message)
{
    const QString leave = leaveDayOfPrompt(message);
    if (kyushutuDate <= leave)
        return {};
    return {leave + QStringLiteral("以前の日付を指定して下さい。"), QStringLiteral("休出日不正"), {}, -1};
}

namespace {

bool isDaikyu(const QString &code) { return code == u"105" || code == u"106" || code == u"107"; }

// Columns of the day reads: 年月度, 日, 曜日, 出勤時刻, 退勤時刻, 勤務時間.
const QString kDayColumns = QStringLiteral("年月度, 日, 曜日, 出勤時刻, 退勤時刻, 勤務時間");

// The employee's days of the months from..to whose first reason is the code, in day order, as
// the lists' rows begin: the day's link text, clock-in, clock-out and worked minutes; with the
// rows of each link text. False when the read failed (reported by the database class).
struct Workday
{
    QString text, in, out;
    int minutes = 0;
};
bool readDays(const QString &shainBng, const QString &from, const QString &to, const QString &code, int shimebi,
              QList<Workday> &days, QHash<QString, QList<int>> &byText)
{
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(QStringLiteral("select ") + kDayColumns
                                               + QStringLiteral(" from 勤務表日別 where 会社コード = ? and 社員番号 = ?"
                                                                " and 年月度 >= ? and 年月度 <= ? and 事由コード1 = ?"
                                                                " order by 年月度, 日IDX"),
                                           {GstrKaishaCd, shainBng, from, to, code}, t);
    for (int r = 0; r < n; ++r) {
        days << Workday{linkText(t.text(0, r), shimebi, t.text(1, r), t.text(2, r)), t.text(3, r), t.text(4, r),
                        t.integer(5, r)};
        byText[days.back().text] << r; // a date kept under two closing days has two rows
    }
    return n >= 0;
}

bool canRead(const QString &shainBng, const QString &from, const QString &to)
{
    return GobjCADO && !shainBng.isEmpty() && !from.isEmpty() && !to.isEmpty() && from <= to;
}

} // namespace

QList<Kyushutu> KyushutuList::shown(bool onlyRemaining) const
{
    QList<Kyushutu> out;
    for (const Kyushutu &d : days)
        if (!onlyRemaining || d.未消化時間 >= 1)
            out << d;
    return out;
}

KyushutuList readKyushutu(const QString &shainBng, const QString &from, const QString &to, int shimebi)
{
    KyushutuList l;
    if (!canRead(shainBng, from, to))
        return l;
    QList<Workday> read;
    QHash<QString, QList<int>> byText;
    l.readOk = readDays(shainBng, from, to, QStringLiteral("300"), shimebi, read, byText);
    if (read.isEmpty())
        return l;
    for (const Workday &w : read)
        l.days << Kyushutu{w.text, w.in, w.out, w.minutes, {}, 0};
    // Every linked leave of the employee in one read, whatever its month: a link names its day
    // only by text, so the leave days are matched to the holiday work here.
    ResultTable k;
    const int m = GobjCADO->GfnclngGetData(
        QStringLiteral("select 年月度, 日, 曜日, 事由コード1, 対応出勤日1, 代休時間1, 事由コード2, 対応出勤日2, 代休時間2"
                       " from 勤務表日別 where 会社コード = ? and 社員番号 = ?"
                       " and ((事由コード1 in ('105', '106', '107') and 対応出勤日1 <> '')"
                       " or (事由コード2 in ('105', '106', '107') and 対応出勤日2 <> '')) order by 年月度, 日IDX"),
        {GstrKaishaCd, shainBng}, k);
    for (int r = 0; r < m; ++r) {
        const QString own = linkText(k.text(0, r), shimebi, k.text(1, r), k.text(2, r));
        for (int slot = 0; slot < 2; ++slot) {
            const QString code = k.text(3 + 3 * slot, r);
            const int minutes = k.integer(5 + 3 * slot, r);
            // A slot counts only for the day it names: a day of two halves may make up for two
            // different holiday-work days, and neither may be charged with the other's half.
            const auto it = byText.constFind(k.text(4 + 3 * slot, r));
            if (!isDaikyu(code) || minutes <= 0 || it == byText.cend())
                continue;
            QString name, ryakusho;
            GsubGetJiyuName(code, name, ryakusho);
            for (int i : *it)
                l.days[i].daikyu << Daikyu{own, ryakusho, minutes, slot};
        }
    }
    for (Kyushutu &d : l.days) {
        int left = d.勤務時間;
        for (const Daikyu &e : d.daikyu)
            left -= e.minutes;
        d.未消化時間 = std::max(0, left);
        l.kinmuTotal += d.勤務時間;
        l.mishokaTotal += d.未消化時間;
    }
    return l;
}

QStringList kyushutuHeaders()
{
    return {QStringLiteral("休出日"),     QStringLiteral("出勤時刻"),   QStringLiteral("退勤時刻"),
            QStringLiteral("勤務時間"),   QStringLiteral("代休（１）"), QStringLiteral("代休（２）"),
            QStringLiteral("未消化時間")};
}

QStringList kyushutuCells(const Kyushutu &d)
{
    QStringList c{d.休出日, d.出勤時刻, d.退勤時刻, GfncstrMinToHour(d.勤務時間, false)};
    for (int k = 0; k < 2; ++k) {
        const Daikyu e = d.entry(k);
        c << e.date + u' ' + e.ryakusho;
    }
    c << GfncstrMinToHour(d.未消化時間, false);
    return c;
}

QList<Furishutu> FurishutuList::shown(bool onlyUnset) const
{
    QList<Furishutu> out;
    for (const Furishutu &d : days)
        if (!onlyUnset || d.振替休日.isEmpty())
            out << d;
    return out;
}

FurishutuList readFurishutu(const QString &shainBng, const QString &from, const QString &to, int shimebi)
{
    FurishutuList l;
    if (!canRead(shainBng, from, to))
        return l;
    QList<Workday> read;
    QHash<QString, QList<int>> byText;
    l.readOk = readDays(shainBng, from, to, QStringLiteral("400"), shimebi, read, byText);
    if (read.isEmpty())
        return l;
    for (const Workday &w : read)
        l.days << Furishutu{w.text, w.in, w.out, w.minutes, {}};
    // The pair is slot 1 only; the first holiday in day order names the workday's.
    ResultTable k;
    const int m = GobjCADO->GfnclngGetData(
        QStringLiteral("select 年月度, 日, 曜日, 対応出勤日1 from 勤務表日別 where 会社コード = ? and 社員番号 = ?"
                       " and 事由コード1 = '109' and 対応出勤日1 <> '' order by 年月度, 日IDX"),
        {GstrKaishaCd, shainBng}, k);
    for (int r = 0; r < m; ++r) {
        const auto it = byText.constFind(k.text(3, r));
        if (it == byText.cend())
            continue;
        for (int i : *it)
            if (l.days[i].振替休日.isEmpty())
                l.days[i].振替休日 = linkText(k.text(0, r), shimebi, k.text(1, r), k.text(2, r));
    }
    return l;
}

QStringList furishutuHeaders()
{
    return {QStringLiteral("振替出勤日"), QStringLiteral("出勤時刻"), QStringLiteral("退勤時刻"),
            QStringLiteral("勤務時間"), QStringLiteral("振替休日")};
}

QStringList furishutuCells(const Furishutu &d)
{
    return {d.振替出勤日, d.出勤時刻, d.退勤時刻, GfncstrMinToHour(d.勤務時間, false), d.振替休日};
}

Source source(const QString &listName, const QString &yearFrom, const QString &monthFrom, const QString &yearTo,
              const QString &monthTo, const QStringList &shozoku, const QStringList &figures, const QString &taisho,
              const QList<QStringList> &gridRows)
{
    Source s;
    s.title = yearFrom + QStringLiteral("年") + monthFrom + QStringLiteral("月度～") + yearTo + QStringLiteral("年")
              + monthTo + QStringLiteral("月度　") + listName;
    s.shozoku = shozoku;
    s.figures = figures;
    s.taisho = taisho;
    for (const QStringList &cells : gridRows) {
        QVariantList row{cells.value(0), QString()};
        for (int c = 1; c < cells.size(); ++c)
            row << cells.at(c);
        s.rows << row;
    }
    return s;
}

} // namespace WorkdayLists
