/*
 * Holds the work patterns, reasons and holiday patterns in memory and answers look-ups by code,
 * index or short name. Each setter takes rows of variants by column position and replaces its
 * table whole; work patterns are built aside and moved in, the other two are cleared and refilled
 * in place. Clock texts of work patterns become minutes once, at loading, so readers compare plain
 * integers. Pointers and indexes obtained from a look-up hold only until the next load of that
 * table.
 */
#include "rules/kinmu_tables.h"
#include "rules/time_calc.h"
#include <QHash>

QList<GtypJiyuuRec> GtypJiyuu;
QList<QString> GstrKyujituPtnCd, GstrKyujituPtnName;
QList<std::array<qint32, 9>> GlngKyujituColor;
QList<std::array<qint16, 8>> GintKyujituKbn;
std::array<qint32, 9> GlngShainKyujituColor{};
std::array<qint16, 8> GintShainKyujituKbn{};

namespace {

// A row shorter than expected reads as empty text here and as 0 in intAt, so a missing column
// never indexes past the end.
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
    // Stops at the first character that is no digit, so "15x" gives 15. The bound on n ends the
    // loop at 999999 at the latest, well inside an int.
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

namespace {

// The position in rows is the pattern index, and byCode stores such positions, so the two must be
// replaced together.
struct Patterns {
    QList<KinmuTaikei> rows;
    QHash<QString, int> byCode;
};

Patterns &patterns()
{
    static Patterns p;
    return p;
}

// A negative reference keeps the plain clock minutes. Otherwise a time at or before the reference
// counts as the next day: with reference 300, 05:00 becomes 1740 and 05:01 stays 301.
KinmuJikoku jikoku(const QVariantList &row, int i, int reference)
{
    const QString t = textAt(row, i);
    return {t, static_cast<qint16>(reference < 0 ? GfncintTimeToMin(t) : GfncintTimeToMin(t, reference))};
}

constexpr int kNotShifted = -1;

} // namespace

void setKinmuTaikeiRows(const QList<QVariantList> &rows)
{
    Patterns loaded;
    loaded.rows.reserve(rows.size());
    for (const QVariantList &r : rows) {
        KinmuTaikei p;
        p.勤務体系コード = textAt(r, 1);
        p.勤務体系名称 = textAt(r, 2);
        p.勤務種別 = intAt(r, 3);
        p.出勤区分 = intAt(r, 4);
        // The day-change time first: it is the reference of every shifted time of the row.
        p.日替時刻 = jikoku(r, 12, kNotShifted);
        const int h = p.日替時刻.minutes;
        p.所定出勤時刻 = jikoku(r, 5, kNotShifted);
        p.所定退勤時刻 = jikoku(r, 6, h);
        p.所定勤務時間 = intAt(r, 7);
        p.コアタイム開始時刻 = jikoku(r, 8, h);
        p.コアタイム終了時刻 = jikoku(r, 9, h);
        // The start alone decides whether there is core time; without it the end is set to −1 too,
        // whatever its column holds.
        if (!timeEntered(p.コアタイム開始時刻.text))
            p.コアタイム開始時刻.minutes = p.コアタイム終了時刻.minutes = -1;
        p.深夜開始時刻 = jikoku(r, 10, h);
        p.深夜終了時刻 = jikoku(r, 11, h);
        p.午前半有休時間 = intAt(r, 13);
        p.午後半有休時間 = intAt(r, 14);
        p.通常勤務計算単位 = unitAt(r, 15);
        p.普通残業計算単位 = unitAt(r, 16);
        p.深夜残業計算単位 = unitAt(r, 17);
        p.遅早計算 = leadingNumber(r, 18);
        p.遅刻限度時間 = leadingNumber(r, 19);
        p.遅刻猶予時間 = leadingNumber(r, 20);
        p.早退限度時間 = leadingNumber(r, 21);
        p.昼休憩開始時刻 = jikoku(r, 22, h);
        p.昼休憩終了時刻 = jikoku(r, 23, h);
        // Each break takes three columns from 24 on: name, start, end. The last one, k = 7, reads
        // 45 to 47, just before the overtime start in 48.
        for (int k = 0; k < 8; ++k) {
            KinmuKyukei &b = p.休憩[k];
            b.名称 = textAt(r, 24 + 3 * k);
            b.開始時刻.text = textAt(r, 25 + 3 * k);
            b.終了時刻.text = textAt(r, 26 + 3 * k);
            // A break without an end is not set, even when a start is entered; the −1 pair marks
            // it for the readers.
            if (!timeEntered(b.終了時刻.text)) {
                b.開始時刻.minutes = b.終了時刻.minutes = -1;
                continue;
            }
            // A break that starts exactly at the day-change time still belongs to this day.
            int s = GfncintTimeToMin(b.開始時刻.text);
            // The comparison is strict, unlike the one in jikoku: with h = 300, a start of 05:00
            // stays 300, while 04:59 becomes 1739.
            if (timeEntered(b.開始時刻.text) && s < h)
                s += 1440;
            b.開始時刻.minutes = static_cast<qint16>(s);
            // Equal texts make a break of no length. Without this case a break that starts and
            // ends at the day-change time would have only its end shifted and would last 1440
            // minutes.
            b.終了時刻.minutes = b.終了時刻.text == b.開始時刻.text
                                     ? b.開始時刻.minutes
                                     : static_cast<qint16>(GfncintTimeToMin(b.終了時刻.text, h));
        }
        p.残業開始時間 = intAt(r, 48);
        loaded.rows << std::move(p);
    }
    // The first row of a code is the one its look-ups find, as a scan from the first would.
    for (int i = int(loaded.rows.size()) - 1; i >= 0; --i)
        loaded.byCode.insert(loaded.rows.at(i).勤務体系コード, i);
    // Rows and index change in one step, after every row has been read. Pointers from find() and
    // at() into the former rows must not be used after this.
    patterns() = std::move(loaded);
}

void setJiyuRows(const QList<QVariantList> &rows)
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

void setKyujitsuPatternRows(const QList<QVariantList> &rows)
{
    clearAll(GstrKyujituPtnCd, GstrKyujituPtnName, GlngKyujituColor, GintKyujituKbn);
    for (const QVariantList &r : rows) {
        GstrKyujituPtnCd << textAt(r, 1);
        GstrKyujituPtnName << textAt(r, 2);
        std::array<qint32, 9> colors{};
        std::array<qint16, 8> kinds{};
        // Colour and kind alternate from column 3, so class 7 reads columns 17 and 18. Class 8 has
        // a colour but no kind, and its column 19 is read after the loop.
        for (int j = 0; j < 8; ++j) {
            colors[j] = intAt(r, 3 + 2 * j);
            kinds[j] = intAt(r, 4 + 2 * j);
        }
        colors[8] = intAt(r, 19);
        GlngKyujituColor << colors;
        GintKyujituKbn << kinds;
    }
}

const QList<KinmuTaikei> &KinmuTaikeiTable::all()
{
    return patterns().rows;
}

const KinmuTaikei *KinmuTaikeiTable::find(const QString &code)
{
    const auto it = patterns().byCode.constFind(code);
    // The pointer leads into the shared table itself, not to a copy.
    return it == patterns().byCode.cend() ? nullptr : &patterns().rows.at(*it);
}

const KinmuTaikei *KinmuTaikeiTable::at(int index)
{
    const QList<KinmuTaikei> &rows = patterns().rows;
    return index >= 0 && index < rows.size() ? &rows.at(index) : nullptr;
}

qint16 GfncintGetKinmuTaikeiIndex(const QString &code)
{
    // The result 0 is also the index of the first pattern, so a caller that must recognise an
    // unknown code needs find() instead.
    return static_cast<qint16>(patterns().byCode.value(code, 0));
}

qint16 GtypKinmuDay::patternIndex() const
{
    return GfncintGetKinmuTaikeiIndex(勤務体系コード);
}

void GsubGetKyujitsuPattern(const QString &code, std::array<qint32, 9> &colors, std::array<qint16, 8> &kinds)
{
    if (GstrKyujituPtnCd.isEmpty())
        return;
    // indexOf gives −1 for an unknown code, which qMax turns into 0. One position serves all three
    // lists because the setter appends to each of them once per row.
    const qsizetype i = qMax<qsizetype>(0, GstrKyujituPtnCd.indexOf(code));
    colors = GlngKyujituColor.at(i);
    kinds = GintKyujituKbn.at(i);
}

void GsubGetJiyuName(const QString &code, QString &name, QString &shortName, const QString &detailCode)
{
    // Cleared before the search, so an empty or unknown code cannot leave the names of an earlier
    // call behind.
    name.clear();
    shortName.clear();
    if (code.isEmpty())
        return;
    for (const GtypJiyuuRec &e : std::as_const(GtypJiyuu)) {
        if (e.事由コード != code)
            continue;
        // Without a detail code the first entry of the reason answers. With one, the scan goes on
        // through the reason's entries until the detail matches as well.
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
        // The fields are assigned one by one because replacing the whole slot would also reset the
        // values that must stay.
        KinmuJiyu &s = day.事由.at(slot);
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
    KinmuJiyu &s = day.事由.at(slot);
    // The short name decides which counter gets the day back, so it is read before the slot is
    // emptied. Other reasons change neither counter.
    if (s.事由略称 == u"有休")
        ++wholeDays;
    else if (s.事由略称 == u"前有" || s.事由略称 == u"後有")
        ++halfDays;
    s = KinmuJiyu{};
}

qint32 jiyuuColor(const QString &jiyuKubun)
{
    constexpr qint32 red = 0x0000FF, purple = 0xC000C0, blue = 0xFF0000;
    if (jiyuKubun == u"1" || jiyuKubun == u"2")
        return red;
    if (jiyuKubun == u"3")
        return purple;
    return blue;
}
