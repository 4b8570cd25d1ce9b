/*
 * Prepares, checks and saves the input of a work pattern. The input starts from newPattern or
 * fromLoaded; MsubCalcShoteiTime derives the working times and applyShoteiTime writes them into
 * the input. MfncblnCheckInput is meant to pass before MfncblnSaveData, which does not check
 * again. Clock times stay texts in the input and become minutes for calculation, counted from the
 * changeover time so that a shift past midnight remains one span. After a code change,
 * patternRenamed carries the new code into a loaded month.
 */
#include "rules/db/kinmutaikei_edit.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"
#include "rules/kinmu_tables.h"
#include "rules/time_calc.h"

namespace {

bool empty(const QString &time) { return time.isEmpty() || time == Input::kNoTime; }
// Entered in all four digit places.
bool complete(const QString &time) { return time.size() == 5 && !time.contains(u'_'); }

// The index stays -1 for a single field; for the break rows it tells which of the eight is meant.
KinmuTaikeiFailure fail(const char *message, const char *title, const char *field, int index = -1)
{
    return {QString::fromUtf8(message), QString::fromUtf8(title), QString::fromUtf8(field), index};
}

// Moves a time at or before the changeover h into the next day. With h = 300 (05:00), 02:00
// becomes 120 + 1440 = 1560 and 18:00 stays 1080. A time equal to h counts as the end of the day:
// 05:00 becomes 1740.
int shifted(const QString &time, int h)
{
    const int m = GfncintTimeToMin(time);
    return m <= h ? m + 1440 : m;
}

// Pads both parts to two digits, so 65 gives "01:05". The padding matters because times are also
// compared as texts.
QString hhmm(int minutes) { return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0')); }

} // namespace

KinmuTaikeiInput KinmuTaikeiInput::newPattern()
{
    KinmuTaikeiInput in;
    in.所定出勤時刻 = QStringLiteral("09:00");
    in.所定退勤時刻 = QStringLiteral("18:00");
    // In minutes, as saveTaikin adds it to the start time.
    in.残業開始時間 = 480;
    in.コアタイム開始時刻 = in.コアタイム終了時刻 = Input::kNoTime;
    in.深夜開始時刻 = QStringLiteral("22:00");
    in.深夜終了時刻 = QStringLiteral("05:00");
    in.日替時刻 = QStringLiteral("05:00");
    in.遅刻限度時間 = QStringLiteral("60");
    in.遅刻猶予時間 = QStringLiteral("0");
    in.早退限度時間 = QStringLiteral("60");
    in.昼休憩開始時刻 = QStringLiteral("12:00");
    in.昼休憩終了時刻 = QStringLiteral("13:00");
    in.休憩開始時刻.fill(Input::kNoTime);
    in.休憩終了時刻.fill(Input::kNoTime);
    // Must follow the times set above, since the derived hours are calculated from them.
    KinmuTaikeiEdit::applyShoteiTime(in, KinmuTaikeiEdit::MsubCalcShoteiTime(in));
    return in;
}

// Clock times are taken over as texts. The three limits become text for editing, and limitValue
// turns them back into numbers on saving.
KinmuTaikeiInput KinmuTaikeiInput::fromLoaded(const KinmuTaikei &p)
{
    KinmuTaikeiInput in;
    in.勤務体系コード = p.勤務体系コード;
    in.勤務体系名称 = p.勤務体系名称;
    in.勤務種別 = p.勤務種別;
    in.出勤区分 = p.出勤区分;
    in.遅早計算 = p.遅早計算;
    in.所定出勤時刻 = p.所定出勤時刻.text;
    in.所定退勤時刻 = p.所定退勤時刻.text;
    in.所定勤務時間 = p.所定勤務時間;
    in.コアタイム開始時刻 = p.コアタイム開始時刻.text;
    in.コアタイム終了時刻 = p.コアタイム終了時刻.text;
    in.深夜開始時刻 = p.深夜開始時刻.text;
    in.深夜終了時刻 = p.深夜終了時刻.text;
    in.日替時刻 = p.日替時刻.text;
    in.午前半有休時間 = p.午前半有休時間;
    in.午後半有休時間 = p.午後半有休時間;
    in.通常勤務計算単位 = p.通常勤務計算単位;
    in.普通残業計算単位 = p.普通残業計算単位;
    in.深夜残業計算単位 = p.深夜残業計算単位;
    in.遅刻限度時間 = QString::number(p.遅刻限度時間);
    in.遅刻猶予時間 = QString::number(p.遅刻猶予時間);
    in.早退限度時間 = QString::number(p.早退限度時間);
    in.昼休憩開始時刻 = p.昼休憩開始時刻.text;
    in.昼休憩終了時刻 = p.昼休憩終了時刻.text;
    for (size_t i = 0; i < 8; ++i) {
        in.休憩名称[i] = p.休憩[i].名称;
        in.休憩開始時刻[i] = p.休憩[i].開始時刻.text;
        in.休憩終了時刻[i] = p.休憩[i].終了時刻.text;
    }
    in.残業開始時間 = p.残業開始時間;
    return in;
}

namespace KinmuTaikeiEdit {

// Returns at the first failure, so the order of the tests is the order in which the user meets the
// messages.
KinmuTaikeiFailure MfncblnCheckInput(const KinmuTaikeiInput &in)
{
    if (in.勤務体系コード.isEmpty())
        return fail("勤務体系コードが未入力です。", "勤務体系コード未入力", "txtKinmuTaikeiCd");
    if (!Input::isCode(in.勤務体系コード, 10))
        return fail("勤務体系コードが不正です。", "勤務体系コード不正", "txtKinmuTaikeiCd");
    if (in.勤務体系名称.isEmpty())
        return fail("勤務体系名称が未入力です。", "勤務体系名称未入力", "txtKinmuTaikeiNm");
    if (GfnclngLenB(in.勤務体系名称) > 40)
        return fail("勤務体系名称が40バイトを超えています。", "勤務体系名称不正", "txtKinmuTaikeiNm");
    if (empty(in.深夜開始時刻))
        return fail("深夜時間開始時刻が未入力です。", "深夜時間開始時刻未入力", "mskSinyaStart");
    if (empty(in.深夜終了時刻))
        return fail("深夜時間終了時刻が未入力です。", "深夜時間終了時刻未入力", "mskSinyaEnd");
    if (empty(in.日替時刻))
        return fail("日替時刻が未入力です。", "日替時刻未入力", "mskHigawari");
    // Text comparison works as time comparison because "HH:MM" has fixed width with leading zeros.
    // With a changeover of "05:00", an end of "05:00" passes and "05:30" is refused.
    if (in.深夜終了時刻 > in.日替時刻)
        return fail("深夜時間終了時刻は日替時刻以前の時刻を入力して下さい。", "深夜時間終了時刻不正", "mskSinyaEnd");
    if (empty(in.昼休憩開始時刻))
        return fail("昼休憩開始時刻が未入力です。", "昼休憩開始時刻未入力", "mskLunchStart");
    if (empty(in.昼休憩終了時刻))
        return fail("昼休憩終了時刻が未入力です。", "昼休憩終了時刻未入力", "mskLunchEnd");
    // A pattern by hours needs no leaving time, because saveTaikin derives it; the overtime start
    // it is derived from is required instead.
    if (in.byHoursOnly()) {
        if (empty(in.所定出勤時刻))
            return fail("出勤開始時刻が未入力です。", "出勤開始時刻未入力", "mskShukkin");
        if (in.所定出勤時刻 < in.日替時刻)
            return fail("出勤開始時刻は日替時刻以降の時刻を入力して下さい。", "出勤開始時刻不正", "mskShukkin");
        // Tests for a missing value, so an entered 0 passes.
        if (!in.残業開始時間)
            return fail("残業開始時間が未入力です。", "残業開始時間未入力", "txtZangyoStart");
    } else {
        if (empty(in.所定出勤時刻))
            return fail("所定出勤時刻が未入力です。", "所定出勤時刻未入力", "mskShukkin");
        if (in.所定出勤時刻 < in.日替時刻)
            return fail("所定出勤時刻は日替時刻以降の時刻を入力して下さい。", "所定出勤時刻不正", "mskShukkin");
        if (empty(in.所定退勤時刻))
            return fail("所定退勤時刻が未入力です。", "所定退勤時刻未入力", "mskTaikin");
    }
    if (in.勤務種別 == 1 && in.遅早計算 == 0) {
        if (empty(in.コアタイム開始時刻))
            return fail("コアタイム開始時刻が未入力です。", "コアタイム開始時刻未入力", "mskCoreStart");
        if (empty(in.コアタイム終了時刻))
            return fail("コアタイム終了時刻が未入力です。", "コアタイム終了時刻未入力", "mskCoreEnd");
    }
    // A break needs both times or neither. A name without times is accepted.
    for (int i = 0; i < 8; ++i) {
        const size_t k = size_t(i);
        if (GfnclngLenB(in.休憩名称[k]) > 20)
            return fail("休憩名称が20バイトを超えています。", "休憩名称不正", "txtKyukeiName", i);
        if (!empty(in.休憩開始時刻[k]) && empty(in.休憩終了時刻[k]))
            return fail("休憩終了時間が未入力です。", "休憩終了時間未入力", "mskKyukeiEnd", i);
        if (!empty(in.休憩終了時刻[k]) && empty(in.休憩開始時刻[k]))
            return fail("休憩開始時間が未入力です。", "休憩開始時間未入力", "mskKyukeiStart", i);
    }
    return {};
}

// Gives the whole day's time and its two halves, or a kind that says why there are none. It also
// runs on unfinished input, so it reports nothing and leaves the messages to MfncblnCheckInput.
ShoteiTime MsubCalcShoteiTime(const KinmuTaikeiInput &in)
{
    ShoteiTime t;
    if (in.勤務種別 == 2 && in.遅早計算 != 0) {
        t.kind = ShoteiTime::Zero;
        return t;
    }
    // A time still holding an underscore is not converted; the result then goes back with its
    // initial kind.
    for (const QString *time : {&in.所定退勤時刻, &in.昼休憩終了時刻, &in.所定出勤時刻, &in.昼休憩開始時刻, &in.日替時刻})
        if (!complete(*time))
            return t;
    const int h = GfncintTimeToMin(in.日替時刻);
    // The start is not shifted, since the check refuses a start before the changeover. A shift
    // from 22:00 to 06:00 with changeover 05:00 keeps its start at 1320; its end is 360 and stays
    // below it, so the next test ends the calculation. An end of 04:00 becomes 1680.
    const int s = GfncintTimeToMin(in.所定出勤時刻);
    const int e = shifted(in.所定退勤時刻, h);
    if (e < s)
        return t;
    KyukeiList breaks;
    const int ls = shifted(in.昼休憩開始時刻, h), le = shifted(in.昼休憩終了時刻, h);
    breaks.add(ls, le);
    // Half-entered breaks are passed over, so typing one time does not disturb the result.
    for (size_t i = 0; i < 8; ++i)
        if (complete(in.休憩開始時刻[i]) && complete(in.休憩終了時刻[i]))
            breaks.add(shifted(in.休憩開始時刻[i], h), shifted(in.休憩終了時刻[i], h));
    t.kind = ShoteiTime::Computed;
    // Lunch splits the day. For 09:00 to 18:00 with lunch from 12:00 to 13:00 the spans are 540 to
    // 1080, 540 to 720 and 780 to 1080, measured against the same list of breaks.
    t.shotei = GfncintJitsudoJikan(s, e, breaks);
    t.gozen = GfncintJitsudoJikan(s, ls, breaks);
    t.gogo = GfncintJitsudoJikan(le, e, breaks);
    return t;
}

void applyShoteiTime(KinmuTaikeiInput &in, const ShoteiTime &t)
{
    switch (t.kind) {
    // Zero sets the working time alone and leaves the half-day leave times as entered, whereas
    // Blank clears the three together.
    case ShoteiTime::Zero:
        in.所定勤務時間 = 0;
        break;
    case ShoteiTime::Blank:
        in.所定勤務時間.reset();
        in.午前半有休時間.reset();
        in.午後半有休時間.reset();
        break;
    case ShoteiTime::Computed:
        in.所定勤務時間 = t.shotei;
        in.午前半有休時間 = t.gozen;
        in.午後半有休時間 = t.gogo;
        break;
    }
}

QString saveTaikin(const KinmuTaikeiInput &in)
{
    if (!in.byHoursOnly())
        return in.所定退勤時刻;
    // Start plus hours until overtime plus lunch: 540 + 480 + (780 - 720) = 1080, stored as
    // "18:00". A start at 22:00 gives 1860, which wraps to 420, "07:00".
    const int t = (GfncintTimeToMin(in.所定出勤時刻) + in.残業開始時間.value_or(0) + GfncintTimeToMin(in.昼休憩終了時刻)
                   - GfncintTimeToMin(in.昼休憩開始時刻)) % 1440;
    // The remainder of a negative number is negative in C++. Lunch from 23:30 to 00:30 contributes
    // -1380, so a start at 09:00 gives -360, and adding 1440 brings it to 1080.
    return hhmm((t + 1440) % 1440);
}

int limitValue(const QString &text) { return int(Input::leadingNumber(text.trimmed())); }

bool MfncblnSaveData(CADO &db, const KinmuTaikeiInput &in, const QString &storedCode)
{
    Schema::Row r(QStringLiteral("勤務体系一覧"));
    // Missing optional numbers are stored as 0. A pattern by hours stores a working time of 0 even
    // if the input holds another value.
    r(QStringLiteral("会社コード"), GstrKaishaCd)(QStringLiteral("勤務体系コード"), in.勤務体系コード)
        (QStringLiteral("勤務体系名称"), in.勤務体系名称)(QStringLiteral("勤務種別"), in.勤務種別)
        (QStringLiteral("出勤区分"), in.出勤区分)(QStringLiteral("所定出勤時刻"), in.所定出勤時刻)
        (QStringLiteral("所定退勤時刻"), saveTaikin(in))
        (QStringLiteral("所定勤務時間"), in.byHoursOnly() ? 0 : in.所定勤務時間.value_or(0))
        (QStringLiteral("コアタイム開始時刻"), in.コアタイム開始時刻)(QStringLiteral("コアタイム終了時刻"), in.コアタイム終了時刻)
        (QStringLiteral("深夜開始時刻"), in.深夜開始時刻)(QStringLiteral("深夜終了時刻"), in.深夜終了時刻)
        (QStringLiteral("日替時刻"), in.日替時刻)(QStringLiteral("午前半有休時間"), in.午前半有休時間.value_or(0))
        (QStringLiteral("午後半有休時間"), in.午後半有休時間.value_or(0))
        // A holiday pattern has no normal work: its overtime unit stands in for it.
        (QStringLiteral("通常勤務計算単位"), in.出勤区分 == 0 ? in.通常勤務計算単位 : in.普通残業計算単位)
        (QStringLiteral("普通残業計算単位"), in.普通残業計算単位)(QStringLiteral("深夜残業計算単位"), in.深夜残業計算単位)
        (QStringLiteral("遅早計算"), in.遅早計算)(QStringLiteral("遅刻限度時間"), limitValue(in.遅刻限度時間))
        (QStringLiteral("遅刻猶予時間"), limitValue(in.遅刻猶予時間))(QStringLiteral("早退限度時間"), limitValue(in.早退限度時間))
        (QStringLiteral("昼休憩開始時刻"), in.昼休憩開始時刻)(QStringLiteral("昼休憩終了時刻"), in.昼休憩終了時刻)
        (QStringLiteral("残業開始時間"), in.残業開始時間.value_or(0));
    // The array counts from 0 and the column names from 1, so element 0 goes to 休憩1.
    for (size_t i = 0; i < 8; ++i) {
        const int n = int(i) + 1;
        r(QStringLiteral("休憩%1名称").arg(n), in.休憩名称[i])(QStringLiteral("休憩%1開始時刻").arg(n), in.休憩開始時刻[i])
            (QStringLiteral("休憩%1終了時刻").arg(n), in.休憩終了時刻[i]);
    }

    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    if (storedCode.isEmpty())
        return r.insert(db) && tx.commit();

    // The first column, the company, is left out of both lists. Names and values are paired by
    // position, so both must skip the same column and keep the table's order.
    QStringList sets;
    QVariantList params = r.values().mid(1);
    for (int c = 1; c < r.table().columns.size(); ++c)
        sets << r.table().columns.at(c).name + QStringLiteral(" = ?");
    // The row is found under its old code, while the new code is among the values being set.
    params << GstrKaishaCd << storedCode;
    if (!db.executeOne(QStringLiteral("update 勤務体系一覧 set ") + sets.join(QStringLiteral(", "))
                               + QStringLiteral(" where 会社コード = ? and 勤務体系コード = ?"),
                           params))
        return false;
    // The update above has already written the new code to 勤務体系一覧, so that table is skipped and
    // the rename covers the others. Being in the same transaction, a failed rename keeps the
    // update from being committed.
    if (in.勤務体系コード != storedCode) {
        Schema::RenameScope scope;
        scope.company = GstrKaishaCd;
        scope.skipTables = {QStringLiteral("勤務体系一覧")};
        if (!Schema::renameCode(db, Schema::Code::WorkPattern, storedCode, in.勤務体系コード, scope))
            return false;
    }
    return tx.commit();
}

// A new pattern or an unchanged code gives an empty MonthChange, which the caller must test before
// calling it.
MonthChange patternRenamed(const QString &from, const QString &to)
{
    if (from.isEmpty() || from == to)
        return {};
    return [from, to](KinmuDocument &doc) {
        for (KinmuDays *days : {&doc.days, &doc.stored})
            for (GtypKinmuDay &d : *days)
                if (d.勤務体系コード == from)
                    d.勤務体系コード = to;
    };
}

} // namespace KinmuTaikeiEdit
