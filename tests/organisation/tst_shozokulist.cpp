#include "app/apptest.h"
#include "core/gui/fields.h"
#include "core/haita.h"
#include "core/settings.h"
#include "core/soshiki.h"
#include "excel/calc/application.h"
#include "excel/calcprobe.h"
#include "excel/cexcel.h"
#include "excel/printdialog.h"
#include "orgfixture.h"
#include "organisation/gui/jigyoshojoho.h"
#include "organisation/gui/kaishajoho.h"
#include "organisation/gui/organisation_screens.h"
#include "organisation/gui/sakujokakunin.h"
#include "organisation/gui/shozokulist.h"
#include "storage/failing.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Organisation;
using OrgFixture::rows;

namespace {

QStringList codes(const QAbstractItemView *g)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, 0).data().toString();
    return out;
}

const Haita::Holder kOther{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木　花子")};

// Answers the next 削除確認 with a date, or cancels it when the date is empty.
void answerDeleteDialog(const QString &date)
{
    QTimer::singleShot(0, [date] {
        auto *d = qobject_cast<SakujoKakunin *>(QApplication::activeModalWidget());
        QVERIFY(d);
        if (date.isEmpty()) {
            d->cmdCancel->click();
            return;
        }
        d->txtDeleteDate->setText(date);
        d->cmdOK->click();
    });
}

} // namespace

class TstShozokuList : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

    ShozokuList *openList(const QString &key)
    {
        auto *l = new ShozokuList;
        l->MstrNenGetudo = key;
        l->show();
        return l;
    }

private slots:
    void initTestCase()
    {
        AppTest::init();
        Organisation::registerScreens();
    }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        AppTest::cleanup();
        m_msg.reset();
        GobjCADO.reset();
        m_h = {};
    }

    // Three offices with the kana ｲ, ｲ, ｱ: by kana ascending 03, 02, 01; descending 01, 02, 03.
    // The reference date of "2010 4" under closing day 20 is "2010/ 4/20".
    void sortAndDate_data() { TestDb::addKinds(); }
    void sortAndDate()
    {
        if (!OrgFixture::open(m_h))
            return;
        OrgFixture::office("01", "一", "ｲ", "2000/01/01");
        OrgFixture::office("02", "二", "ｲ", "2000/01/01");
        OrgFixture::office("03", "三", "ｱ", "2000/01/01");
        ShozokuList *l = openList(QStringLiteral("2010 4"));
        QCOMPARE(l->MstrSimeDate, QStringLiteral("2010/ 4/20"));
        QCOMPARE(codes(l->fxgJigyosho), QStringList({"01", "02", "03", "＜新規＞"}));
        QCOMPARE(l->lblJigyoshoNum->text(), QStringLiteral("3"));
        l->optHyoji_Click(1);
        QCOMPARE(codes(l->fxgJigyosho), QStringList({"03", "02", "01", "＜新規＞"}));
        QCOMPARE(l->fxgJigyosho->currentRow(), 2); // the first office stays selected
        l->optHyoji_Click(0);
        {
            const QSignalBlocker quiet(l->cmbSortUpDown);
            l->cmbSortUpDown->setCurrentIndex(1);
        }
        l->optHyoji_Click(1);
        QCOMPARE(codes(l->fxgJigyosho), QStringList({"01", "02", "03", "＜新規＞"}));
    }

    // The Excel button prints the workbook of the three lists through the output dialog: a PDF,
    // the lists in it, and no spreadsheet process left once the kept instance ends.
    void excelPrints()
    {
        if (!OrgFixture::open(m_h))
            return;
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        CExcel::setHeadlessShow(true);
        const QString pdf = TestDb::tempDir().filePath(QStringLiteral("shozoku.pdf"));
        QFile::remove(pdf);
        Calc::setPrintToFile(pdf);
        ShozokuList *l = openList(QStringLiteral("2010 4"));
        l->activateWindow();
        QVERIFY(l->cmdExcel->isEnabled());
        QString count;
        CExcel::setReleaseHook([&count](Calc::Application &app, bool) { count = app.range(QStringLiteral("B8")).text(); });
        ScopedMessages msgs;
        const bool opened = printThroughDialog([&] { QTest::keyClick(l, Qt::Key_F11); });
        CExcel::setReleaseHook({});
        Calc::setPrintToFile(QString());
        QVERIFY(opened);
        QVERIFY2(msgs.rec.shown.empty(), qPrintable(msgs.rec.lastText()));
        QVERIFY(CalcProbe::isPdf(pdf));
        QCOMPARE(count, QString::number(l->rows(Level::Jigyosho).size()));
        CExcel::endWarmInstance();
        QVERIFY(CalcProbe::ourProcesses().isEmpty());
    }

    // A version ended 2010/04/25 is valid for counts on 2010/05/10 (its 設置有効日) but is not
    // listed; a department of an office with two versions is listed once.
    void validityAndVersions_data() { TestDb::addKinds(); }
    void validityAndVersions()
    {
        if (!OrgFixture::open(m_h))
            return;
        GintKaishaShimebi = 10;
        OrgFixture::office("05", "旧", "ｷｭｳ", "2000/01/01", "2010/04/25", "2010/05/10");
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "1990/01/01", "1999/12/31");
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
        OrgFixture::dept("10", "A", "営業部", "1990/01/01");
        QCOMPARE(GfnclngCountJigyosho(QStringLiteral("2010/05/10")), 2);
        ShozokuList *l = openList(QStringLiteral("2010 5"));
        QCOMPARE(l->MstrSimeDate, QStringLiteral("2010/ 5/10"));
        QCOMPARE(codes(l->fxgJigyosho), QStringList({"10", "＜新規＞"}));
        QCOMPARE(codes(l->fxgBumon), QStringList({"A", "＜新規＞"}));
        QCOMPARE(l->lblBumonNum->text(), QStringLiteral("1"));
    }

    // 新規 on the office grid opens 事業所情報 for a new office from 1900/01/01; its save selects
    // the saved office in the list, and closing shows the list on that office. The company
    // settings, open meanwhile, count the new office.
    void newOffice_data() { TestDb::addKinds(); }
    void newOffice()
    {
        if (!OrgFixture::open(m_h))
            return;
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
        KaishaJoho company;
        QLabel *officeCount = company.lblJigyoshoNum;
        officeCount->setText(QStringLiteral("1"));
        ShozokuList *l = openList(QStringLiteral("2010 4"));
        // Before any grid has had the focus, 新規 acts on the first one, the offices.
        QCOMPARE(l->activeGrid(), int(Level::Jigyosho));
        QVERIFY(l->cmdNew->isEnabled());
        l->cmdNew->click();
        auto *e = qobject_cast<JigyoshoJoho *>(Screens::find(QStringLiteral("事業所情報")));
        QVERIFY(e);
        QCOMPARE(e->mode(), RecordEditor::Mode::New);
        QCOMPARE(e->txtStart->text(), QStringLiteral("1900/01/01"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(!arrayItem<QPushButton>(e, QStringLiteral("cmdDataMove"), i)->isEnabled());
        QVERIFY(!e->cmdBumonList->isEnabled());
        QVERIFY(l->isHidden());
        e->txtCd->setText(QStringLiteral("05"));
        e->txtName->setText(QStringLiteral("大阪"));
        e->txtRyaku->setText(QStringLiteral("大阪"));
        QTest::keyClick(e, Qt::Key_F11);
        QVERIFY(m_msg->rec.shown.empty());
        QCOMPARE(officeCount->text(), QStringLiteral("2"));
        QCOMPARE(codes(l->fxgJigyosho), QStringList({"05", "10", "＜新規＞"}));
        QCOMPARE(l->fxgJigyosho->currentRow(), 0);
        QCOMPARE(rows("select 事業所コード from 部門一覧 order by 事業所コード"), QStringList({"05"}));
        l->fxgJigyosho->selectRow(1);
        e->close();
        QVERIFY(l->isVisible());
        QCOMPARE(l->fxgJigyosho->currentRow(), 0);
        QCOMPARE(l->MlngJigyoshoSelIdx, 0);
    }

    // The grid the commands act on is marked &HFFFF, the others &HC0FFFF; the one menu of the
    // three grids marks the grid it opens on. On a ＜新規＞ row it offers only 新規 and Delete deletes
    // nothing; Insert there opens 部門情報 for a new department of the selected office.
    void gridCommands_data() { TestDb::addKinds(); }
    void gridCommands()
    {
        if (!OrgFixture::open(m_h))
            return;
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
        OrgFixture::dept("10", "A", "営業部", "2000/01/01");
        ShozokuList *l = openList(QStringLiteral("2010 4"));
        l->fxgBumon->selectRow(1);
        emit l->fxgBumon->customContextMenuRequested(QPoint(2, 2));
        QCOMPARE(l->activeGrid(), int(Level::Bumon));
        QCOMPARE(l->fxgBumon->selectionColour(), quint32(0xFFFF));
        QCOMPARE(l->fxgJigyosho->selectionColour(), quint32(0xC0FFFF));
        QCOMPARE(l->fxgBuka->selectionColour(), quint32(0xC0FFFF));
        QStringList offered;
        for (QAction *a : l->MenuUpdate->actions())
            if (a->isVisible())
                offered << a->text();
        QCOMPARE(offered, QStringList({"新規"}));
        l->MenuUpdate->hide();
        QTest::keyClick(l->fxgBumon, Qt::Key_Delete);
        QVERIFY(m_msg->rec.shown.empty());
        QCOMPARE(rows("select 部門コード from 部門一覧"), QStringList({"A"}));
        QTest::keyClick(l->fxgBumon, Qt::Key_Insert);
        auto *e = qobject_cast<RecordEditor *>(Screens::find(QStringLiteral("部門情報")));
        QVERIFY(e);
        QCOMPARE(e->mode(), RecordEditor::Mode::New);
    }

    // An office of another user's own editor cannot be deleted: the holder is named. A cancelled
    // confirmation deletes nothing; either way the claimed row is given up.
    void deleteRefusedOrCancelled_data() { TestDb::addKinds(); }
    void deleteRefusedOrCancelled()
    {
        if (!OrgFixture::open(m_h))
            return;
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
        OrgFixture::office("20", "支社", "ｼｼｬ", "2000/01/01");
        ShozokuList *l = openList(QStringLiteral("2010 4"));
        l->setActiveGrid(Level::Jigyosho);
        QCOMPARE(Haita::take(*m_h.db, kOther, QStringLiteral("事業所情報"), QStringLiteral("10")), QString());
        l->cmdDelete_Click();
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("「000002：鈴木　花子」が使用中のため削除できません。"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("削除不可"));

        l->fxgJigyosho->selectRow(1);
        answerDeleteDialog(QString());
        l->cmdDelete_Click();
        QCOMPARE(rows("select 事業所コード from 事業所一覧 order by 事業所コード"), QStringList({"10", "20"}));
        QCOMPARE(Haita::take(*m_h.db, kOther, QStringLiteral("事業所情報"), QStringLiteral("20")), QString());
    }

    // The row claimed for a deletion is given up when the deletion is done and when the database
    // refused it (the office then stays listed).
    void deleteReleasesItsRow_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QStringList>("listed");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("deleted/%s", kind) << false << QStringList({"20", "＜新規＞"});
            QTest::addRow("refused/%s", kind) << true << QStringList({"10", "20", "＜新規＞"});
        }
    }
    void deleteReleasesItsRow()
    {
        QFETCH(bool, fails);
        QFETCH(QStringList, listed);
        if (!OrgFixture::open(m_h))
            return;
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
        OrgFixture::dept("10", "A", "営業部", "2000/01/01");
        OrgFixture::office("20", "支社", "ｼｼｬ", "2000/01/01");
        if (fails)
            QVERIFY(Failing::refuse(*m_h.db, QStringLiteral("部門一覧"), QStringLiteral("delete")));
        ShozokuList *l = openList(QStringLiteral("2010 4"));
        l->setActiveGrid(Level::Jigyosho);
        answerDeleteDialog(QStringLiteral("2000/01/01")); // its start: deleted, not ended
        l->cmdDelete_Click();
        QCOMPARE(m_msg->rec.shown.empty(), !fails);
        QCOMPARE(codes(l->fxgJigyosho), listed);
        QCOMPARE(rows("select キーコード from 排他制御 where 画面 = '事業所情報'"), QStringList());
        QCOMPARE(Haita::take(*m_h.db, kOther, QStringLiteral("事業所情報"), QStringLiteral("10")), QString());
    }

    // Deleting the first of three offices selects the one that was second; the last one leaves
    // the ＜新規＞ row selected.
    void deleteKeepsTheRow_data() { TestDb::addKinds(); }
    void deleteKeepsTheRow()
    {
        if (!OrgFixture::open(m_h))
            return;
        for (const char *c : {"01", "02", "03"})
            OrgFixture::office(QString::fromUtf8(c), QStringLiteral("名"), QStringLiteral("ﾒｲ"), "2000/01/01");
        ShozokuList *l = openList(QStringLiteral("2010 4"));
        l->setActiveGrid(Level::Jigyosho);
        answerDeleteDialog(QStringLiteral("2000/01/01")); // its start: deleted, not ended
        l->cmdDelete_Click();
        QCOMPARE(codes(l->fxgJigyosho), QStringList({"02", "03", "＜新規＞"}));
        QCOMPARE(l->fxgJigyosho->currentRow(), 0);
        l->fxgJigyosho->selectRow(1);
        answerDeleteDialog(QStringLiteral("2000/01/01")); // its start: deleted, not ended
        l->cmdDelete_Click();
        QCOMPARE(codes(l->fxgJigyosho), QStringList({"02", "＜新規＞"}));
        QCOMPARE(l->fxgJigyosho->currentRow(), 1);
        QVERIFY(!l->cmdDelete->isEnabled());
    }

    // A query of the office check that fails (the departments' for a stored office, the
    // employees' of the affiliation rule) refuses the save: nothing is written, and the editor
    // asked to store its change before closing stays open with it.
    void saveRefusedWhenTheCheckFails_data()
    {
        QTest::addColumn<QString>("table");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("departments/%s", kind) << "部門一覧";
            QTest::addRow("employees/%s", kind) << "社員一覧";
        }
    }
    void saveRefusedWhenTheCheckFails()
    {
        QFETCH(QString, table);
        if (!OrgFixture::open(m_h))
            return;
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
        ShozokuList *l = openList(QStringLiteral("2010 4"));
        l->setActiveGrid(Level::Jigyosho);
        l->cmdModify_Click();
        auto *e = qobject_cast<JigyoshoJoho *>(Screens::find(QStringLiteral("事業所情報")));
        QVERIFY(e);
        e->txtName->setText(QStringLiteral("大阪"));
        OrgFixture::exec(QStringLiteral("drop table ") + table);
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        e->close();
        QVERIFY(e->isVisible());
        QCOMPARE(e->txtName->text(), QStringLiteral("大阪"));
        QVERIFY(e->isChanged());
        QCOMPARE(rows("select 事業所名称 from 事業所一覧"), QStringList({"本社"}));
        // The question and the database's report; no rule of the check is claimed to fail.
        QCOMPARE(m_msg->rec.shown.size(), size_t(2));
        QCOMPARE(m_msg->rec.shown.front().text, QStringLiteral("データ内容が変更されています。\r更新しますか？"));
    }

    // Update scope 3: the user's own office is editable under its row, another office read-only;
    // an office another user holds shows the holder.
    void officeEditorRights_data() { TestDb::addKinds(); }
    void officeEditorRights()
    {
        if (!OrgFixture::open(m_h))
            return;
        GstrTitle = QStringLiteral("Korvani － ");
        GintKojinKoushin = 3;
        GstrJigyoshoCd = QStringLiteral("10");
        for (const char *c : {"10", "20", "30"})
            OrgFixture::office(QString::fromUtf8(c), QStringLiteral("名"), QStringLiteral("ﾒｲ"), "2000/01/01");
        QCOMPARE(Haita::take(*m_h.db, kOther, QStringLiteral("事業所情報"), QStringLiteral("30")), QString());
        ShozokuList *l = openList(QStringLiteral("2010 4"));
        l->setActiveGrid(Level::Jigyosho);
        l->cmdModify_Click();
        auto *e = qobject_cast<JigyoshoJoho *>(Screens::find(QStringLiteral("事業所情報")));
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), QStringLiteral("Korvani － 事業所情報"));
        QCOMPARE(rows("select キーコード from 排他制御 where 画面 = '事業所情報' and 使用社員番号 = '000001'"),
                 QStringList({"10"}));
        QTest::keyClick(e, Qt::Key_F7);
        QCOMPARE(e->txtCd->text(), QStringLiteral("20"));
        QCOMPARE(e->windowTitle(), QStringLiteral("Korvani － 事業所情報　（読み取り専用）"));
        QVERIFY(e->txtName->isReadOnly());
        GintKojinKoushin = 4;
        QTest::keyClick(e, Qt::Key_F7);
        QCOMPARE(e->windowTitle(), QStringLiteral("Korvani － 事業所情報　「000002：鈴木　花子」使用中"));
    }

    // 削除確認: today at first; a date before the unit's start or after its end is refused, the
    // start and the end themselves taken.
    void deleteDialog_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("result");
        QTest::addRow("empty") << "" << "削除日が未入力です。" << "";
        QTest::addRow("a day before the start") << "2010/03/31" << "削除日は設置開始日以降を入力して下さい。" << "";
        QTest::addRow("the start itself") << "2010/04/01" << "" << "2010/04/01";
        QTest::addRow("its end") << "2010/06/30" << "" << "2010/06/30";
        QTest::addRow("after its end") << "2010/07/01" << "削除日は設置終了日以前を入力して下さい。" << "";
    }
    void deleteDialog()
    {
        QFETCH(QString, date);
        QFETCH(QString, message);
        QFETCH(QString, result);
        GdatSysDate = QDate(2010, 4, 15);
        SakujoKakunin d(QStringLiteral("2010/04/01"), QStringLiteral("事業所「10：本社」を削除します。\rよろしいですか？"), nullptr,
                        QStringLiteral("2010/06/30"), QStringLiteral("notice"));
        QCOMPARE(d.txtDeleteDate->text(), QStringLiteral("2010/04/15"));
        QCOMPARE(d.lblNotion->text(), QStringLiteral("事業所「10：本社」を削除します。\nよろしいですか？")); // on two lines
        QCOMPARE(d.lblDateNotice->text(), QStringLiteral("notice"));
        d.txtDeleteDate->setText(date);
        d.cmdOK_Click();
        QCOMPARE(m_msg->rec.lastText(), message);
        QCOMPARE(d.result().value_or(QString()), result);
    }
};

QTEST_MAIN(TstShozokuList)
#include "tst_shozokulist.moc"
