#include "organisation/jigyosho.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/transaction.h"
#include "organisation/unitsave.h"

namespace Organisation::Jigyosho {

using namespace UnitSave;

namespace {

Failure fail(const char *message, const char *title, const char *field)
{
    return {QString::fromUtf8(message), QString::fromUtf8(title), QString::fromUtf8(field)};
}

} // namespace

Failure check(CADO &db, const Input &in, const EditState &st)
{
    if (in.code.isEmpty())
        return fail("事業所コードが未入力です。", "事業所コード未入力", "txtJigyoshoCd");
    if (in.name.isEmpty())
        return fail("事業所名称が未入力です。", "事業所名称未入力", "txtJigyoshoName");
    if (GfnclngLenB(in.name) > 40)
        return fail("事業所名称が40バイトを超えています。", "事業所名称不正", "txtJigyoshoName");
    if (GfnclngLenB(in.kana) > 40)
        return fail("事業所名称ｶﾅが40バイトを超えています。", "事業所名称ｶﾅ不正", "txtJigyoshoKana");
    if (in.ryaku.isEmpty())
        return fail("事業所略称が未入力です。", "事業所略称未入力", "txtJigyoshoRyaku");
    if (GfnclngLenB(in.ryaku) > 40)
        return fail("事業所略称が40バイトを超えています。", "事業所略称不正", "txtJigyoshoRyaku");
    if (in.start.isEmpty())
        return fail("設置開始日が未入力です。", "データ未入力", "txtStart");

    const QVariant ref = date(st.simeDate);
    CResultTable t;
    if (in.code != st.motoCd) {
        const int n = db.GfnclngGetData(QStringLiteral("select 事業所コード from 事業所一覧 where 会社コード = ?"
                                                       " and 事業所コード = ? and ") + Soshiki::currentOn(),
                                        {GstrKaishaCd, in.code, ref, ref}, t);
        if (n < 0)
            return {{}, {}, {}, true};
        if (n > 0)
            return fail("同一事業所コードが既に存在します。", "事業所コード重複", "txtJigyoshoCd");
    }
    if (st.mode == 1)
        return {};

    const QDate start = ::Input::parseDate(in.start);
    const QDate end = ::Input::parseDate(in.end);
    const QDate open(4712, 12, 31);
    const int n = db.GfnclngGetData(QStringLiteral("select 設置開始日, 設置終了日 from 部門一覧 where 会社コード = ?"
                                                   " and 事業所コード = ? and ") + Soshiki::currentOn(),
                                    {GstrKaishaCd, st.motoCd, ref, ref}, t);
    if (n < 0)
        return {{}, {}, {}, true};
    for (int r = 0; r < n; ++r) {
        if (t(0, r).toDate() < start)
            return fail("設置開始日より前に開設された部門が存在します。", "設置開始日不正", "txtStart");
        const QDate rowEnd = t(1, r).toDate();
        if (!in.end.isEmpty() && rowEnd != open && rowEnd > end)
            return fail("設置終了日より後も開設されている部門が存在します。", "設置終了日不正", "txtEnd");
    }
    bool startFailed = false;
    if (!GfnclngGetShozokuShain(in.start, in.end, startFailed, ref, st.motoCd, QString(), QString(), QString())) {
        if (startFailed)
            return fail("設置開始日より前の履歴が存在します。", "設置開始日不正", "txtStart");
        return fail("設置終了日より後の履歴が存在します。", "設置終了日不正", "txtEnd");
    }
    return {};
}

bool save(CADO &db, const Input &in, const EditState &st)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    const QVariant ref = date(st.simeDate);
    const QVariant end = endDate(in.end);
    const QVariant valid = validDate(in.end);
    const QVariant open = date(Soshiki::openEnd());

    if (!in.end.isEmpty() && !st.motoCd.isEmpty()) {
        for (const char *table : {"部門一覧", "部課一覧"}) {
            const QString sql = QStringLiteral("update ") + QString::fromUtf8(table)
                                + QStringLiteral(" set 設置終了日 = ?, 設置有効日 = ? where 会社コード = ? and 事業所コード = ?"
                                                 " and 設置終了日 = ? and ") + Soshiki::currentOn();
            if (!db.GfncblnExecute(sql, {end, valid, GstrKaishaCd, st.motoCd, open, ref, ref}, false))
                return false;
        }
    }
    const QVariantList values{in.code, in.name, in.kana, in.ryaku, in.daihyo, date(in.start), end, valid};
    if (st.isNewInsert()) {
        if (!db.GfncblnExecute(QStringLiteral("insert into 事業所一覧 (会社コード, 事業所コード, 事業所名称, 事業所名称ｶﾅ,"
                                              " 事業所略称, 代表者, 設置開始日, 設置終了日, 設置有効日)"
                                              " values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               QVariantList{GstrKaishaCd} + values, false)
            || !Soshiki::insertOfficePlaceholders(db, GstrKaishaCd, in.code, date(in.start), end, valid,
                                                  GfncstrGetHonshaCd()))
            return false;
    } else {
        if (!db.GfncblnExecute(QStringLiteral("update 事業所一覧 set 事業所コード = ?, 事業所名称 = ?, 事業所名称ｶﾅ = ?,"
                                              " 事業所略称 = ?, 代表者 = ?, 設置開始日 = ?, 設置終了日 = ?, 設置有効日 = ?"
                                              " where 会社コード = ? and 事業所コード = ? and 設置開始日 = ?"),
                               values + QVariantList{GstrKaishaCd, st.motoCd, date(st.motoStart)}, false))
            return false;
        if (in.code != st.motoCd) {
            Schema::RenameScope scope{GstrKaishaCd};
            scope.skipTables = {QStringLiteral("事業所一覧")};
            scope.validOn = ref.toDate();
            scope.equal = {{QStringLiteral("年度期"), GfncstrGetNendoKi(st.nengetsudo)}};
            if (!Schema::renameCode(db, Schema::Code::Office, st.motoCd, in.code, scope))
                return false;
        }
    }
    return tx.commit();
}

} // namespace Organisation::Jigyosho
