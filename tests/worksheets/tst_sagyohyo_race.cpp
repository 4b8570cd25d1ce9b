#include "core/haita.h"
#include "employees/shaindata.h"
#include "employees/shainsave.h"
#include "rules/storage/kinmu_storage.h"
#include "sheet_month.h"
#include "worksheets/sagyohyo_sheet.h"
#include "worksheets/tankalist.h"
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <cstdio>
#include <optional>

using namespace KinmuFixture;

// Two users at once on one employee-month, the second in a process of its own (this program
// started again with --second-user): the first stores 000001's work sheet of "2010 4" while the
// second saves his unit price or stores his timesheet, round after round, each round started at
// a slightly different moment. After every round the stored work must be whole.
namespace {

using SheetMonth::kShain;
constexpr int kRounds = 30;
// The days worked, 09:00 to the leaving time: 4/1 to 4/5.
const QList<int> kWorked{kApr1, kApr1 + 1, kApr1 + 4};

// A price of round n: a multiple of 60, so that every amount is minutes × price / 60 exactly.
int priceOf(int n) { return 1200 + 60 * n; }
QString taikinOf(int n) { return n % 2 ? QStringLiteral("19:00") : QStringLiteral("20:00"); }

// --- the second user ---

// Logs in as 000002 (rights over all data) and acts once per line "go n" read, answering
// "done 1" or "done 0" with the boxes shown and, after a "|", the database's last failure;
// ends at the end of its input. "price" saves a unit price, "timesheet" stores the timesheet
// kept open from the start, "open" opens the timesheet, stores it and closes it.
int secondUser(const QString &what, const QString &path)
{
    CADO::setEmbeddedSync(false);
    Clock::setFixed(QDateTime(QDate(2010, 4, 15), QTime(9, 30)));
    auto db = std::make_unique<CADO>();
    db->GstrDB = path;
    db->GfncblnConnection(true);
    if (!db->GfncblnConnection())
        return 2;
    login(std::move(db), QStringLiteral("000002"));
    registerSagyoHyoHooks();
    QString said;
    MsgBox::setHandler([&said](const MsgBox::Request &r) {
        said += r.title + u'/' + r.text + u' ';
        return MsgBox::AnsOk;
    });
    std::optional<SheetMonth::Timesheet> t;
    if (what == u"timesheet")
        t.emplace();
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        const int n = QByteArray(line).mid(3).trimmed().toInt();
        said.clear();
        bool ok = false;
        QString failure;
        if (what == u"price") {
            TankaList::Row r;
            r.ShainBng = kShain;
            r.Tanka = priceOf(n);
            r.Changed = true;
            ok = TankaList::save(*GobjCADO, {r}, kMonth);
        } else if (what == u"open") {
            SheetMonth::Timesheet opened;
            ok = opened.store(kWorked, taikinOf(n));
            failure = ok ? QString() : GobjCADO->lastErrorText(); // before the release's own statements
            GsubDeleteHaita(QStringLiteral("勤務表"));
        } else {
            ok = t->store(kWorked, taikinOf(n));
        }
        if (!ok && failure.isEmpty())
            failure = GobjCADO->lastErrorText();
        std::printf("done %d %s|%s\n", ok ? 1 : 0, said.toUtf8().constData(), failure.toUtf8().constData());
        std::fflush(stdout);
    }
    return 0;
}

// --- the first user ---

struct SecondUser
{
    QProcess p;
    bool start(const QString &what, const QString &path)
    {
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--second-user"), what, path});
        return p.waitForStarted(10000);
    }
    void go(int n)
    {
        p.write(QByteArray("go ") + QByteArray::number(n) + '\n');
        p.waitForBytesWritten(10000); // on its way now, not at the next wait for the answer
    }
    // The answer of the round: empty when it stored, else what went wrong.
    QString done()
    {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(30000))
                return QStringLiteral("no answer: ") + QString::fromUtf8(p.readAllStandardError());
        const QString line = QString::fromUtf8(p.readLine()).trimmed();
        return line.startsWith(u"done 1") ? QString() : line;
    }
    ~SecondUser()
    {
        p.closeWriteChannel();
        if (!p.waitForFinished(10000))
            p.kill();
    }
};

// The sheet of the first user with a job on row 1 and minutes moved onto it on the first worked
// day, so that it differs from what is stored and its store writes the month.
SagyoHyoSheet editedSheet(int n, const KinmuDays *days = nullptr)
{
    SagyoHyoSheet s;
    s.MstrShainBng = kShain;
    s.MstrNenGetudo = kMonth;
    s.MintSimeDay = 20;
    s.MsubGetSagyoData(days);
    s.MstrSagyo[1] = QStringLiteral("A01：設計");
    s.validateTime(1, kApr1, n % 2 ? QStringLiteral("1.0") : QStringLiteral("2.0"));
    return s;
}

// Rows of 000001's work whose amount is not its minutes at the price now stored.
int rowsOffThePrice()
{
    int off = 0;
    for (const auto &[table, minutes, amount] :
         {std::array<const char *, 3>{"作業表日別", "実績時間", "実績金額"}, {"作業表週別", "実績時間合計", "実績金額合計"},
          {"作業表月度別", "実績時間合計", "実績金額合計"}})
        off += count(*GobjCADO, QStringLiteral("select count(*) from %1 w join 社員一覧 e on e.会社コード = w.会社コード"
                                               " and e.社員番号 = w.社員番号 where w.社員番号 = ? and w.%3 <> w.%2 * e.時間単価 / 60")
                                    .arg(QString::fromUtf8(table), QString::fromUtf8(minutes), QString::fromUtf8(amount)),
                     {kShain});
    return off;
}

} // namespace

class TstSagyoHyoRace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        registerMonthStoreFollowUp(QStringLiteral("作業表"), {});
        KinmuFixture::cleanup();
    }

    // The second user saves a new unit price while the first stores the sheet: every stored
    // amount is at the price the database holds after the round.
    void unitPrice_data() { TestDb::addKinds(); }
    void unitPrice()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(h.db->GfncblnExecute("update 会社一覧 set 金額計算桁 = 1, 金額計算方法 = 0 where 会社コード = '01'", false));
        GintKingakuKeta = 1;
        GintKingakuHoho = 0;
        SecondUser other;
        QVERIFY(other.start(QStringLiteral("price"), h.path));
        KinmuDays days;
        GtypKinmuMonth month;
        GsubClearKinmuData(days, month);
        for (int i = 0; i < 31; ++i)
            days[i].日 = QStringLiteral("%1").arg(i + 1, 2);
        for (int d : kWorked)
            days[d].勤務時間 = 480;
        int inconsistent = 0;
        for (int n = 0; n < kRounds; ++n) {
            SagyoHyoSheet s = editedSheet(n, &days);
            other.go(n);
            QThread::usleep(1000 * (n % 16));
            QVERIFY(s.MsubSaveSagyoData(kMonth));
            const QString failure = other.done();
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            inconsistent += rowsOffThePrice() != 0;
        }
        QCOMPARE(inconsistent, 0);
        QCOMPARE(count(*h.db, "select 時間単価 from 社員一覧 where 社員番号 = '000001'"), priceOf(kRounds - 1));
        QVERIFY(m.rec.shown.empty());
    }

    // The second user stores the timesheet with another leaving time while the first stores the
    // sheet loaded before it: every day's rows add up to the day's stored worked time.
    void timesheetUnderTheSheet_data() { TestDb::addKinds(); }
    void timesheetUnderTheSheet()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        registerSagyoHyoHooks();
        {
            SheetMonth::Timesheet t;
            QVERIFY(t.store(kWorked, taikinOf(0)));
            GsubDeleteHaita(QStringLiteral("勤務表")); // the second user stores it from now on
        }
        SecondUser other;
        QVERIFY(other.start(QStringLiteral("timesheet"), h.path));
        int inconsistent = 0;
        for (int n = 1; n <= kRounds; ++n) {
            SagyoHyoSheet s = editedSheet(n);
            other.go(n);
            QThread::usleep(1000 * (n % 16));
            QVERIFY(s.MsubSaveSagyoData(kMonth));
            const QString failure = other.done();
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            inconsistent += SheetMonth::daysNotAddingUp() != 0;
        }
        QCOMPARE(inconsistent, 0);
        QCOMPARE(count(*h.db, "select 勤務時間 from 勤務表日別 where 日 = ' 1'"), kRounds % 2 ? 540 : 600);
        // The rounds whose store balanced a day the other user changed say so, and only those.
        for (const MsgBox::Request &r : m.rec.shown)
            QCOMPARE(r.title, QStringLiteral("作業時間変更"));
    }

    // The employee is renumbered or deleted while another user opens his timesheet and stores
    // it: his 社員一覧 row written, then his month rows; the other user's store comes between the
    // two. No deadlock: the change of the master is kept whole and the store is refused with its
    // message, nothing stored under the number given up.
    void masterChangeUnderAMonthStore_data()
    {
        QTest::addColumn<bool>("renumber");
        for (const TestDb::Kind kind : {TestDb::Embedded, TestDb::Server}) {
            const char *k = kind == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("%s/renumbering", k) << true;
            QTest::addRow("%s/deletion", k) << false;
        }
    }
    void masterChangeUnderAMonthStore()
    {
        QFETCH(bool, renumber);
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000003"));
        if (!h.db)
            return;
        registerSagyoHyoHooks();
        {
            SheetMonth::Timesheet t;
            QVERIFY(t.store(kWorked, QStringLiteral("18:00")));
            GsubDeleteHaita(QStringLiteral("勤務表"));
        }
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set 入社年月日 = ? where 社員番号 = ?",
                                     {CADO::dateParam("2000/04/01"), kShain}, false));
        GtypShainRec w;
        for (const GtypShainRec &r : ShainList::read(*GobjCADO, "01", "2010/04/15", "", "", ""))
            if (r.社員番号 == kShain)
                w = r;
        QCOMPARE(w.社員番号, kShain);
        const ShainSave::Context c{"01", GstrShainBng, true, true, kShain, w.権限コード};
        w.社員番号 = QStringLiteral("000091");
        SecondUser other;
        QVERIFY(other.start(QStringLiteral("open"), h.path));
        std::unique_ptr<CADO> probe = TestDb::openAgain(h);
        bool paused = false;
        // Before the first of his month rows: the other user opens and stores the month and, on
        // the server, is seen waiting for a lock (the embedded kind waits at its begin).
        CADO::statementObserver() = [&](const QString &sql, const QVariantList &) {
            if (paused || !(sql.startsWith(u"update 勤務表日別") || sql.startsWith(u"delete from 勤務表日別")))
                return;
            paused = true;
            other.go(1);
            if (probe->isEmbedded()) {
                QThread::msleep(300);
                return;
            }
            for (int i = 0; i < 400 && count(*probe, "select count(*) from pg_stat_activity where datname = current_database()"
                                                     " and wait_event_type = 'Lock'")
                                           == 0;
                 ++i)
                QThread::msleep(25);
        };
        const bool changed = renumber ? ShainSave::saveKihon(*GobjCADO, w, c) : ShainData::deleteAll(*GobjCADO, "01", kShain);
        CADO::statementObserver() = {};
        QVERIFY(paused);
        QVERIFY(changed);
        QCOMPARE(other.done(), QStringLiteral("done 0 格納失敗/勤務データの格納に失敗しました。変更は無効になります。 |"));
        for (const char *table : {"社員一覧", "勤務表日別", "勤務表月度別", "作業表日別", "作業表月度別"})
            QVERIFY2(count(*h.db, QStringLiteral("select count(*) from %1 where 社員番号 = ?").arg(QString::fromUtf8(table)),
                           {kShain})
                         == 0,
                     table);
        // Renumbered: his month as it was before, under his new number.
        QCOMPARE(TestDb::rows("select 日, 勤務時間 from 勤務表日別 where 社員番号 = '000091' and 勤務時間 > 0 order by 日IDX"),
                 renumber ? (QStringList{" 1|480", " 2|480", " 5|480"}) : QStringList());
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別 where 社員番号 = '000091'"), renumber ? 3 : 0);
        QVERIFY(m.rec.shown.empty());
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 3 && qstrcmp(argv[1], "--second-user") == 0)
        return secondUser(QString::fromUtf8(argv[2]), QString::fromLocal8Bit(argv[3]));
    TstSagyoHyoRace tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_sagyohyo_race.moc"
