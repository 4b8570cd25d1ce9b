#include "core/cado.h"
#include "outside_check.h"
#include "sagyohyo_year.h"
#include <QtTest>

using namespace KinmuFixture;

// The stored work sheets of a fiscal year as the stock database clients read them, checked by a
// script of their own (sagyohyo_check.py): every day's rows add up to the worked time less the
// leave, the week and month rows to their days, and every amount agrees with the amount rule
// recomputed in single precision.
class TstSagyoHyoOutside : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { SagyoHyoYear::cleanup(); }

    void fiscalYear_data() { TestDb::addKinds(); }
    void fiscalYear()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(GobjCADO->GfncblnExecute("update 社員一覧 set 時間単価 = 1730 where 会社コード = '01' and 社員番号 = '000001'", false));
        QVERIFY(GobjCADO->GfncblnExecute("update 会社一覧 set 金額計算桁 = 10, 金額計算方法 = 1 where 会社コード = '01'", false));
        GintKingakuKeta = 10;
        GintKingakuHoho = 1;
        QVERIFY(SagyoHyoYear::year());
        QVERIFY(m.rec.shown.empty());
        const OutsideCheck::Run p =
            OutsideCheck::run(QStringLiteral(KORVANI_CHECK_SCRIPT), h, {SagyoHyoYear::kShain}, 120000);
        QVERIFY(p.finished);
        const QString out = p.out;
        qInfo().noquote() << out.trimmed();
        QVERIFY2(p.status == QProcess::NormalExit && p.code == 0, qPrintable(out));
        QVERIFY(out.contains(QStringLiteral(" passed, 0 failed")));
    }
};

QTEST_GUILESS_MAIN(TstSagyoHyoOutside)
#include "tst_sagyohyo_outside.moc"
