#include "core/cado.h"
#include "sagyohyo_year.h"
#include <QProcess>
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
        QStringList args{QStringLiteral(KORVANI_CHECK_SCRIPT)};
        if (TestDb::currentKind() == TestDb::Embedded) {
            args << QStringLiteral("sqlite") << h.path;
        } else {
            const DataLink link = DataLink::read(h.path);
            args << QStringLiteral("pg")
                 << QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(link.host).arg(link.port).arg(link.database, link.user);
        }
        args << SagyoHyoYear::kShain;
        QProcess p;
        p.start(QStringLiteral("python3"), args);
        QVERIFY(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
        qInfo().noquote() << out.trimmed();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(out));
        QVERIFY(out.contains(QStringLiteral(" passed, 0 failed")));
    }
};

QTEST_GUILESS_MAIN(TstSagyoHyoOutside)
#include "tst_sagyohyo_outside.moc"
