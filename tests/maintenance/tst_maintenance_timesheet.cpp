#include "../timesheet/kinmuhyo_fixture.h"
#include "core/gui/filedialog.h"
#include "core/gui/screens.h"
#include "maintenance/gui/maintenance_screens.h"
#include "maintenance/gui/totalbackup.h"
#include "support/screenprobe.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using namespace KinmuFixture;

// The whole-database maintenance with the timesheet open: the administrator 000002 shows his own
// month "2010 4" on the embedded database.
class TstMaintenanceTimesheet : public QObject
{
    Q_OBJECT
    QPointer<KinmuHyo> m_sheet;
    std::unique_ptr<ScopedMessages> m_msg;

    // The clock-in times stored for the month (4/1 is the only day typed).
    QStringList stored() const
    {
        return TestDb::rows(QStringLiteral("select 出勤時刻 from 勤務表日別 where 会社コード = '01' and 社員番号 = '000002'"
                                           " and 年月度 = ? and 出勤時刻 <> '__:__'"),
                            {kMonth});
    }
    QStringList held() const
    {
        return TestDb::rows(QStringLiteral("select 使用社員番号, 画面, キーコード from 排他制御 order by 使用社員番号, 画面"));
    }
    QLineEdit *shukkin() const { return m_sheet->findChild<QLineEdit *>(arrayName(QStringLiteral("mskShukkin"), kApr1)); }
    // The clock-in time of 4/1 typed, and taken as the user leaves the box for the clock-out.
    void type(const QString &time)
    {
        ScreenProbe::type(shukkin(), time);
        ScreenProbe::type(m_sheet->findChild<QLineEdit *>(arrayName(QStringLiteral("mskTaikin"), kApr1)), QStringLiteral("1800"));
    }
    // The sheet of 000002's month, with nothing else on the database.
    bool openSheet(TestDb::Handle &h)
    {
        h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return false;
        h.db.reset();
        target(QStringLiteral("000002"));
        m_sheet = new KinmuHyo;
        m_sheet->show();
        QApplication::setActiveWindow(m_sheet);
        return QTest::qWaitForWindowExposed(m_sheet);
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Screens::setExitHandler([] {});
        Maintenance::registerScreens();
    }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        GblnSystemEnd = true;
        if (m_sheet)
            m_sheet->close();
        delete m_sheet;
        GblnSystemEnd = false;
        GobjCADO.reset();
        m_msg.reset();
        KinmuFixture::cleanup();
    }

    // 最適化 of the timesheet's menu: the typed time is stored first, the file compacted, and the
    // sheet goes on holding its month.
    void menuCompact()
    {
        TestDb::Handle h;
        QVERIFY(openSheet(h));
        const QStringList before = held();
        QVERIFY(!before.isEmpty());
        type(QStringLiteral("0830"));
        QAction *compact = m_sheet->findChild<QAction *>(QStringLiteral("MenuCompact"));
        QVERIFY(compact && compact->isEnabled());
        m_msg->rec.answers = {MsgBox::AnsYes};
        compact->trigger();
        QTRY_COMPARE(m_msg->rec.lastText(), QStringLiteral("最適化が正常に終了しました。"));
        QCOMPARE(m_msg->rec.shown.front().title, QStringLiteral("最適化確認"));
        QCOMPARE(stored(), QStringList{"08:30"});
        QCOMPARE(held(), before);
        QVERIFY(GobjCADO->GfncblnConnection());
        // The sheet stores on the compacted file.
        type(QStringLiteral("0845"));
        QVERIFY(m_sheet->MsubSaveKinmuData());
        QCOMPARE(stored(), QStringList{"08:45"});
    }

    // A full restore under the open timesheet: the time typed after the backup is stored before the
    // database is replaced, never over the restored one; the sheet then shows the restored month
    // and keeps its exclusive-use row.
    void restoreReloadsTheSheet()
    {
        TestDb::Handle h;
        QVERIFY(openSheet(h));
        type(QStringLiteral("0830"));
        QVERIFY(m_sheet->MsubSaveKinmuData());
        const QStringList before = held();
        const QString backup = TestDb::tempDir().filePath(QStringLiteral("sheet.BAK"));
        QFile::remove(backup);
        m_msg->rec.answers = {MsgBox::AnsYes};
        FileDialog::setNextFile(backup);
        runTotalBackUp(m_sheet);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("全データバックアップ終了"));
        type(QStringLiteral("1000"));
        m_msg->rec.clear();
        m_msg->rec.answers = {MsgBox::AnsYes};
        FileDialog::setNextFile(backup);
        runTotalRestore(m_sheet);
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(shukkin()->text(), QStringLiteral("08:30"));
        QCOMPARE(stored(), QStringList{"08:30"});
        QCOMPARE(held(), before);
    }
};

QTEST_MAIN(TstMaintenanceTimesheet)
#include "tst_maintenance_timesheet.moc"
