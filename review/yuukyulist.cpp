/*
 * Lists an employee's paid leave over a range of months and prepares it for display and for the
 * workbook. The read function turns the leave codes in each day's two reason slots into entries
 * and counts them by kind. List::shown then filters those entries by the ticked kinds, and source
 * lays out the chosen ones with title, counts and tick marks.
 */
#include "review/yuukyulist.h"
#include "core/period.h"
#include "core/session.h"
#include <QLocale>

namespace YuukyuList {

QString dateText(const QString &nengetsudo, int shimebi, const QString &day, const QString &youbi)
{
    // The calendar month comes from the period key and closing day together, since a period may
    // span two months. The day is trimmed only for the conversion; its stored padding stays in the
    // text, as in "2010年 4月 5日(月)".
    int year = 0, month = 0;
    GsubGetYearMonth(nengetsudo, shimebi, day.trimmed().toInt(), year, month);
    return QString::number(year) + QStringLiteral("年") + GfncstrSpace2(month) + QStringLiteral("月") + day
           + QStringLiteral("日(") + youbi + u')';
}

const QString &kindName(int kind)
{
    // The index must be 0 to 2 and is not checked here. The array is static, so the returned
    // reference stays valid.
    static const QString names[] = {QStringLiteral("有休"), QStringLiteral("午前半有休"), QStringLiteral("午後半有休")};
    return names[kind];
}

int kindOf(const QString &name)
{
    for (int k = 0; k < 3; ++k)
        if (name == kindName(k))
            return k;
    return -1;
}

QList<Entry> List::shown(const std::array<bool, 3> &ticked) const
{
    QList<Entry> out;
    for (const Entry &e : entries) {
        // Entries carry their kind as text, so kindOf must recognise exactly what kindName wrote;
        // an unknown name is left out whatever is ticked.
        const int k = kindOf(e.kind);
        if (k >= 0 && ticked[k])
            out << e;
    }
    return out;
}

List read(const QString &shainBng, const QString &from, const QString &to, int shimebi)
{
    List l;
    if (from.isEmpty() || to.isEmpty() || from > to || !GobjCADO || shainBng.isEmpty())
        return l;
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(
        QStringLiteral("select 年月度, 日, 曜日, 事由コード1, 事由コード2 from 勤務表日別 where 会社コード = ? and 社員番号 = ?"
                       " and 年月度 >= ? and 年月度 <= ? and (事由コード1 in ('101', '102', '103')"
                       " or 事由コード2 in ('101', '102', '103')) order by 年月度, 日IDX"),
        {GstrKaishaCd, shainBng, from, to}, t);
    // A negative result marks a failed read, and the loop below then does not run.
    l.readOk = n >= 0;
    for (int r = 0; r < n; ++r) {
        // Slots 3 and 4 are the column positions of the two reason codes in the select. A day with
        // 102 and 103 gives two entries with the same date, one for each half.
        for (int slot = 3; slot <= 4; ++slot) {
            const QString code = t.text(slot, r);
            if (code != u"101" && code != u"102" && code != u"103")
                continue;
            // A whole day's leave in both slots is one day taken, as the month counts it.
            if (slot == 4 && code == u"101" && t.text(3, r) == code)
                continue;
            // The kind is the code's: a company may name its reasons as it likes (the template
            // calls 101 有給休暇), and the list must not lose them for that.
            const int k = code.back().digitValue() - 1;
            l.entries << Entry{dateText(t.text(0, r), shimebi, t.text(1, r), t.text(2, r)), kindName(k)};
            ++l.counts[k];
        }
    }
    return l;
}

Source source(const QList<Entry> &shown, const QString &yearFrom, const QString &monthFrom, const QString &yearTo,
              const QString &monthTo, const QStringList &shozoku, const QStringList &counts,
              const std::array<bool, 3> &ticked)
{
    Source s;
    s.title = yearFrom + QStringLiteral("年") + monthFrom + QStringLiteral("月度～") + yearTo + QStringLiteral("年") + monthTo
              + QStringLiteral("月度　有休一覧");
    s.shozoku = shozoku;
    s.counts = counts;
    for (int k = 0; k < 3; ++k)
        s.ticked[k] = ticked[k] ? 1 : 0;
    const QLocale en(QLocale::English);
    // Numbering restarts at 1 for the entries passed in, and the English locale groups digits, so
    // row 1000 reads "1,000".
    for (int i = 0; i < shown.size(); ++i)
        s.rows << QVariantList{en.toString(i + 1), shown.at(i).date, QString(), QString(), QString(), shown.at(i).kind};
    return s;
}

} // namespace YuukyuList
