#include "rules/kinmu_tables.h"
#include "rules/time_calc.h"

namespace {

QString textAt(const QVariantList &row, int i)
{
    return i < row.size() ? row.at(i).toString() : QString();
}
int intAt(const QVariantList &row, int i)
{
    return i < row.size() ? row.at(i).toInt() : 0;
}

// The numeric value that leads the text form of a value (a non-numeric text gives 0).
int leadingNumber(const QVariantList &row, int i)
{
    const QString s = textAt(row, i).trimmed();
    int n = 0, k = 0;
    bool negative = false;
    if (k < s.size() && (s[k] == u'-' || s[k] == u'+'))
        negative = s[k++] == u'-';
    for (; k < s.size() && s[k].isDigit() && n < 100000; ++k)
        n = n * 10 + s[k].digitValue();
    return negative ? -n : n;
}

// A rounding unit of 0 would divide by zero; the editor offers 1 to 60, so 0 only comes from a
// damaged row, and counting such a pattern minute by minute is the harmless reading.
qint16 unitAt(const QVariantList &row, int i)
{
    return static_cast<qint16>(qMax(1, leadingNumber(row, i)));
}

template <typename... Lists> void clearAll(Lists &...lists)
{
    (lists.clear(), ...);
}

} // namespace

void GsubSetKinmuTaikeiRows(const QList<QVariantList> &rows)
{
    clearAll(GstrKinmuTaikeiCd, GstrKinmuTaikeiNm, GintKinmuSbt, GintShukkinKbn, GstrShoteiShukkin, GintShoteiShukkin,
             GstrShoteiTaikin, GintShoteiTaikin, GintShoteiTime, GstrCoreStart, GstrCoreEnd, GintCoreStart, GintCoreEnd,
             GstrSinyaStart, GstrSinyaEnd, GintSinyaStart, GintSinyaEnd, GstrHigawari, GintHigawari, GintYuukyuGozen,
             GintYuukyuGogo, GintTuujyoUnit, GintZangyoUnit, GintSinyaUnit, GintTisouCalc, GintTikokuLimit,
             GintTikokuYuuyo, GintSoutaiLimit, GstrLunchStart, GstrLunchEnd, GintLunchStart, GintLunchEnd,
             GstrKyukeiName, GstrKyukeiStart, GstrKyukeiEnd, GintKyukeiStart, GintKyukeiEnd, GintZangyoStart);
    for (const QVariantList &r : rows) {
        GstrKinmuTaikeiCd << textAt(r, 1);
        GstrKinmuTaikeiNm << textAt(r, 2);
        GintKinmuSbt << intAt(r, 3);
        GintShukkinKbn << intAt(r, 4);
        // The day-change time first: it is the reference of every shifted time of the row.
        const QString higawari = textAt(r, 12);
        const int h = GfncintTimeToMin(higawari);
        GstrHigawari << higawari;
        GintHigawari << h;

        GstrShoteiShukkin << textAt(r, 5);
        GintShoteiShukkin << GfncintTimeToMin(textAt(r, 5));
        GstrShoteiTaikin << textAt(r, 6);
        GintShoteiTaikin << GfncintTimeToMin(textAt(r, 6), h);
        GintShoteiTime << intAt(r, 7);
        const QString coreStart = textAt(r, 8), coreEnd = textAt(r, 9);
        GstrCoreStart << coreStart;
        GstrCoreEnd << coreEnd;
        const bool noCore = !GfncblnTimeEntered(coreStart);
        GintCoreStart << (noCore ? -1 : GfncintTimeToMin(coreStart, h));
        GintCoreEnd << (noCore ? -1 : GfncintTimeToMin(coreEnd, h));
        GstrSinyaStart << textAt(r, 10);
        GintSinyaStart << GfncintTimeToMin(textAt(r, 10), h);
        GstrSinyaEnd << textAt(r, 11);
        GintSinyaEnd << GfncintTimeToMin(textAt(r, 11), h);
        GintYuukyuGozen << intAt(r, 13);
        GintYuukyuGogo << intAt(r, 14);
        GintTuujyoUnit << unitAt(r, 15);
        GintZangyoUnit << unitAt(r, 16);
        GintSinyaUnit << unitAt(r, 17);
        GintTisouCalc << leadingNumber(r, 18);
        GintTikokuLimit << leadingNumber(r, 19);
        GintTikokuYuuyo << leadingNumber(r, 20);
        GintSoutaiLimit << leadingNumber(r, 21);
        GstrLunchStart << textAt(r, 22);
        GintLunchStart << GfncintTimeToMin(textAt(r, 22), h);
        GstrLunchEnd << textAt(r, 23);
        GintLunchEnd << GfncintTimeToMin(textAt(r, 23), h);

        std::array<QString, 8> names, starts, ends;
        std::array<qint16, 8> startMin, endMin;
        for (int k = 0; k < 8; ++k) {
            names[k] = textAt(r, 24 + 3 * k);
            starts[k] = textAt(r, 25 + 3 * k);
            ends[k] = textAt(r, 26 + 3 * k);
            if (!GfncblnTimeEntered(ends[k])) {
                startMin[k] = endMin[k] = -1;
                continue;
            }
            // A break that starts exactly at the day-change time still belongs to this day.
            int s = GfncintTimeToMin(starts[k]);
            if (GfncblnTimeEntered(starts[k]) && s < h)
                s += 1440;
            startMin[k] = s;
            endMin[k] = ends[k] == starts[k] ? s : GfncintTimeToMin(ends[k], h);
        }
        GstrKyukeiName << names;
        GstrKyukeiStart << starts;
        GstrKyukeiEnd << ends;
        GintKyukeiStart << startMin;
        GintKyukeiEnd << endMin;
        GintZangyoStart << intAt(r, 48);
    }
}

void GsubSetJiyuRows(const QList<QVariantList> &rows)
{
    GtypJiyuu.clear();
    GtypJiyuu.reserve(rows.size());
    for (const QVariantList &r : rows) {
        GtypJiyuuRec e;
        e.事由区分 = textAt(r, 0);
        e.事由コード = textAt(r, 1);
        e.事由名称 = textAt(r, 2);
        e.事由略称 = textAt(r, 3);
        e.事由詳細コード = textAt(r, 4);
        e.事由詳細名称 = textAt(r, 5);
        e.事由詳細略称 = textAt(r, 6);
        e.休日区分 = intAt(r, 7);
        GtypJiyuu << e;
    }
}

void GsubSetKyujitsuPatternRows(const QList<QVariantList> &rows)
{
    clearAll(GstrKyujituPtnCd, GstrKyujituPtnName, GlngKyujituColor, GintKyujituKbn);
    for (const QVariantList &r : rows) {
        GstrKyujituPtnCd << textAt(r, 1);
        GstrKyujituPtnName << textAt(r, 2);
        std::array<qint32, 9> colors{};
        std::array<qint16, 8> kinds{};
        for (int j = 0; j < 8; ++j) {
            colors[j] = intAt(r, 3 + 2 * j);
            kinds[j] = intAt(r, 4 + 2 * j);
        }
        colors[8] = intAt(r, 19);
        GlngKyujituColor << colors;
        GintKyujituKbn << kinds;
    }
}

qint16 GfncintGetKinmuTaikeiIndex(const QString &code)
{
    const qsizetype i = GstrKinmuTaikeiCd.indexOf(code);
    return i < 0 ? 0 : static_cast<qint16>(i);
}

bool GfncblnKinmuTaikeiLoaded(int index)
{
    // Every array is filled row by row together; the last one filled tells the count.
    return index >= 0 && index < GintZangyoStart.size();
}

void GsubGetKyujitsuPattern(const QString &code, std::array<qint32, 9> &colors, std::array<qint16, 8> &kinds)
{
    if (GstrKyujituPtnCd.isEmpty())
        return;
    const qsizetype i = qMax<qsizetype>(0, GstrKyujituPtnCd.indexOf(code));
    colors = GlngKyujituColor.at(i);
    kinds = GintKyujituKbn.at(i);
}

void GsubGetJiyuName(const QString &code, QString &name, QString &shortName, const QString &detailCode)
{
    name.clear();
    shortName.clear();
    if (code.isEmpty())
        return;
    for (const GtypJiyuuRec &e : std::as_const(GtypJiyuu)) {
        if (e.事由コード != code)
            continue;
        if (detailCode.isEmpty()) {
            name = e.事由名称;
            shortName = e.事由略称;
            return;
        }
        if (e.事由詳細コード == detailCode) {
            name = e.事由詳細名称;
            shortName = e.事由詳細略称;
            return;
        }
    }
}

void GsubSetJiyuCode(GtypKinmuDay &day, int slot, const QString &shortName, bool byDetail)
{
    Q_ASSERT(slot == 0 || slot == 1);
    for (const GtypJiyuuRec &e : std::as_const(GtypJiyuu)) {
        if ((byDetail ? e.事由詳細略称 : e.事由略称) != shortName)
            continue;
        GtypKinmuJiyu &s = day.事由.at(slot);
        s.事由区分 = e.事由区分;
        s.事由コード = e.事由コード;
        s.事由名称 = e.事由名称;
        s.事由略称 = e.事由略称;
        s.事由詳細コード = e.事由詳細コード;
        s.事由詳細名称 = e.事由詳細名称;
        s.事由詳細略称 = e.事由詳細略称;
        return;
    }
}

void GsubClearJiyu(GtypKinmuDay &day, int slot, int &wholeDays, int &halfDays)
{
    Q_ASSERT(slot == 0 || slot == 1);
    GtypKinmuJiyu &s = day.事由.at(slot);
    if (s.事由略称 == u"有休")
        ++wholeDays;
    else if (s.事由略称 == u"前有" || s.事由略称 == u"後有")
        ++halfDays;
    s = GtypKinmuJiyu{};
}

qint32 GfnclngJiyuuColor(const QString &jiyuKubun)
{
    constexpr qint32 red = 0x0000FF, purple = 0xC000C0, blue = 0xFF0000;
    if (jiyuKubun == u"1" || jiyuKubun == u"2")
        return red;
    if (jiyuKubun == u"3")
        return purple;
    return blue;
}
