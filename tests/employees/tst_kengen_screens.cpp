/*
 * Drives the list and editor windows for rights and posts by keys: Insert and Return open an
 * editor, Delete removes the selected row, F11 saves and F12 closes. The results are read from
 * three places: the recorded messages, the tables, and the locks as a second connection sees them.
 * Haita::take() gives an empty string when the code was free, and otherwise the number and name of
 * the holder. The database is opened before any list is built, and an answer is set before the key
 * that raises its question.
 */
#include "kengen_fixture.h"
#include "core/gui/screens.h"
#include "employees/gui/employees_screens.h"
#include "employees/gui/kengen_screens.h"
#include "employees/gui/yakushoku_screens.h"
#include "employees/kengen_data.h"
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace KengenFixture;

namespace {

// Gives the displayed text of one column from top to bottom, including the closing row for a new
// entry.
QStringList column(QTableView *g, int col = 0)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, col).data().toString();
    return out;
}

} // namespace

class TstKengenScreens : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;
    // Usable only between init() and cleanup(), while m_msg exists.
    MsgBox::Recorder &rec() { return m_msg->rec; }

    // Gives null when the fixture opens no database, and the caller then ends its test. A key,
    // when given, selects that row, so the next key press acts on it. The list is not deleted
    // here.
    template <class List> List *open(const QString &key = {})
    {
        // Qualified because this member template hides the fixture's function of the same name.
        if (!KengenFixture::open(TestDb::currentKind(), m_h))
            return nullptr;
        auto *l = new List;
        l->show();
        if (!key.isEmpty())
            l->selectRow(l->model()->rowOf(key));
        return l;
    }
    // Keeps the order in which the messages appeared. Comparing with an empty list therefore
    // proves that there was no message at all.
    QStringList shown() const
    {
        QStringList out;
        for (const MsgBox::Request &r : m_msg->rec.shown)
            out << r.text;
        return out;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
    }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        AppTest::cleanup();
        m_msg.reset();
        m_h = {};
    }

    void rightsList()
    {
        auto *l = open<KengenList>();
        if (!l)
            return;
        QTableView *g = l->findChild<QTableView *>("fxgKengenList");
        // The last row is the entry point for a new right and not a record: its other columns are
        // empty, and the count label shows 3 for four rows.
        QCOMPARE(column(g), QStringList({"R0", "R1", "R2", "＜新規＞"}));
        QCOMPARE(column(g, 2), QStringList({"自己データのみ", "全データ", "所属事業所内", ""}));
        QCOMPARE(column(g, 3), QStringList({"自己データのみ", "全データ", "所属部門内", ""}));
        QCOMPARE(column(g, 5), QStringList({"可能", "可能", "可能", ""}));
        QCOMPARE(column(g, 6), QStringList({"不可", "可能", "可能", ""}));
        QCOMPARE(l->lblTouroku->text(), QStringLiteral("3"));
    }

    // The deletion of a right: each refusal in its turn, the question, the uses.
    void deletingARight_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("gone");
        const auto ask = [](const char *code, const char *name) {
            return QStringLiteral("権限「%1  %2」のデータを削除します。よろしいですか？").arg(code, QString::fromUtf8(name));
        };
        const QString used = QStringLiteral("選択された権限コードは使用されているため削除できません。");
        // Adds each case twice, once for the embedded database and once for the server, so both
        // must refuse and delete alike.
        const auto both = [](const char *n, const char *code, const char *setup, QStringList texts, bool gone) {
            QTest::addRow("%s/embedded", n) << int(TestDb::Embedded) << QString(code) << QString(setup) << texts << gone;
            QTest::addRow("%s/server", n) << int(TestDb::Server) << QString(code) << QString(setup) << texts << gone;
        };
        // Uses the fixed right R0 on purpose: the message is about the missing permission and not
        // about R0 being fixed, so the permission is checked first.
        both("no right", "R0", "no right", {QStringLiteral("権限が無いため削除できません。")}, false);
        both("held", "R2", "held", {QStringLiteral("「000002：鈴木　花子」が使用中のため削除できません。")}, false);
        both("fixed", "R0", "", {QStringLiteral("更新不可の権限です。")}, false);
        both("answered No", "R2", "no", {ask("R2", "管理職")}, false);
        // Two messages in a row: whether the right is in use is reported only after the question
        // has been answered with Yes. Answering No, as in the case before, ends with the question
        // alone.
        both("used by a post", "R2", "yes", {ask("R2", "管理職"), used}, false);
        both("used by an employee", "R4", "employee", {ask("R4", "臨時"), used}, false);
        both("unused", "R4", "yes", {ask("R4", "臨時")}, true);
    }
    void deletingARight()
    {
        QFETCH(QString, code);
        QFETCH(QString, setup);
        QFETCH(QStringList, texts);
        QFETCH(bool, gone);
        if (!KengenFixture::open(TestDb::currentKind(), m_h))
            return;
        // R4 starts with no post or employee using it, so only the "employee" setup below stands
        // in the way of its deletion.
        exec(*GobjCADO, "insert into 権限一覧 values ('01', 'R4', '臨時', 0, 0, 0, -1)");
        // Plays another user: in the "held" case it takes the lock first, and at the end it tests
        // whether the list has let go of its own.
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        if (setup == "no right")
            GblnMasterKoushin = false;
        else if (setup == "held")
            QCOMPARE(Haita::take(*other, kOther, "権限情報", code), QString());
        else if (setup == "employee")
            exec(*GobjCADO, "insert into 社員一覧 (会社コード, 社員番号, 権限コード) values ('01', '000003', 'R4')");
        // The question comes up inside the key click, so its answer must be waiting by then. The
        // setups that are refused earlier set none.
        if (setup == "no")
            rec().setNextAnswer(MsgBox::AnsNo);
        else if (setup == "yes" || setup == "employee")
            rec().setNextAnswer(MsgBox::AnsYes);
        auto *l = new KengenList;
        l->show();
        l->selectRow(l->model()->rowOf(code));
        QTest::keyClick(l->grid(), Qt::Key_Delete);
        QCOMPARE(shown(), texts);
        QCOMPARE(rows("select count(*) from 権限一覧 where 会社コード = '01' and 権限コード = ?", {code}),
                 QStringList({gone ? "0" : "1"}));
        // The list must agree with the table: rowOf() is negative once the right is gone.
        QCOMPARE(l->model()->rowOf(code) < 0, gone);
        // Whether refused, declined or deleted, the list must leave the code unlocked, so the
        // other connection can take it. In the "held" case that connection already has the lock,
        // so there is nothing to test.
        if (setup != "held")
            QCOMPARE(Haita::take(*other, kOther, "権限情報", code), QString());
    }

    // A post carried by an employee of the company stays; one carried only in another company goes.
    void deletingAPost_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("gone");
        for (auto k : {TestDb::Embedded, TestDb::Server}) {
            const char *tag = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("carried/%s", tag) << int(k) << QString("P1")
                                             << QStringList({QStringLiteral("「P1  課長」のデータを削除します。よろしいですか？"),
                                                             QStringLiteral("選択された役職コードは使用されているため削除できません。")})
                                             << false;
            QTest::addRow("carried in another company/%s", tag)
                << int(k) << QString("P3") << QStringList({QStringLiteral("「P3  他社と同じ」のデータを削除します。よろしいですか？")})
                << true;
        }
    }
    void deletingAPost()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, texts);
        QFETCH(bool, gone);
        if (!KengenFixture::open(TestDb::currentKind(), m_h))
            return;
        // Company 01 gets a P3 that none of its own employees carries, so a use found in another
        // company must not block the deletion.
        exec(*GobjCADO, "insert into 役職一覧 values ('01', 'P3', '他社と同じ', 'R1')");
        auto *l = new YakushokuList;
        l->show();
        // The right column shows code and name together, joined by a full-width colon.
        QCOMPARE(column(l->grid(), 2).first(), QStringLiteral("R2：管理職"));
        l->selectRow(l->model()->rowOf(code));
        rec().setNextAnswer(MsgBox::AnsYes);
        QTest::keyClick(l->grid(), Qt::Key_Delete);
        QCOMPARE(shown(), texts);
        QCOMPARE(rows("select count(*) from 役職一覧 where 会社コード = '01' and 役職コード = ?", {code}),
                 QStringList({gone ? "0" : "1"}));
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        // The lock is free after the refusal as well as after the deletion.
        QCOMPARE(Haita::take(*other, kOther, "役職情報", code), QString());
    }

    // A new right: saved twice in one window it is one row, and held at once under its code.
    void newRight_data() { TestDb::addKinds(); }
    void newRight()
    {
        auto *l = open<KengenList>();
        if (!l)
            return;
        QTest::keyClick(l->grid(), Qt::Key_Insert);
        auto *e = qobject_cast<KengenEditor *>(Screens::find("権限情報"));
        QVERIFY(e);
        {
            // One user at a time enters new rights.
            std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
            // A record without a code yet is locked under the empty code, so the second user is
            // told who is already entering one. This connection ends with the block, before
            // anything is saved.
            QCOMPARE(Haita::take(*other, kOther, "権限情報", ""), QStringLiteral("000001：山田　太郎"));
        }
        QTest::keyClicks(e->txtKengenCd, "R9");
        e->txtKengenName->setText(QStringLiteral("一般"));
        // The chosen positions 2 and 1 are also the values expected in the row below.
        e->cmbUpdKojin->setCurrentIndex(2);
        e->cmbRefKojin->setCurrentIndex(1);
        QTest::keyClick(e, Qt::Key_F11);
        e->txtKengenName->setText(QStringLiteral("一般職"));
        // The first F11 inserts and the second must update. If the window still took the record
        // for new, the code R9 would collide with its own row; one row with the later name shows
        // that it does not.
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(shown(), QStringList());
        QCOMPARE(rows("select 権限名称, 個人データ更新, 個人データ参照, 各種マスタ更新, 更新可否 from 権限一覧 where 権限コード = 'R9'"),
                 QStringList({"一般職|2|1|-1|-1"}));
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        // The save moved the lock from the empty code to R9, so the next user can start a new
        // right while this window stays open.
        QCOMPARE(Haita::take(*other, kOther, "権限情報", "R9"), QStringLiteral("000001：山田　太郎"));
        QCOMPARE(Haita::take(*other, kOther, "権限情報", ""), QString());
        QTest::keyClick(e, Qt::Key_F12);
        QVERIFY(l->isVisible());
        // On return, the list stands on the right just added.
        QCOMPARE(l->currentKey(), QStringLiteral("R9"));
    }

    // A new post is held under its code once inserted, and under its new code once that is
    // changed: a second connection finds it in use, and the codes left behind free.
    void postHeldUnderItsSavedCode_data() { TestDb::addKinds(); }
    void postHeldUnderItsSavedCode()
    {
        auto *l = open<YakushokuList>();
        if (!l)
            return;
        QTest::keyClick(l->grid(), Qt::Key_Insert);
        auto *e = qobject_cast<YakushokuEditor *>(Screens::find("役職情報"));
        QVERIFY(e);
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        QCOMPARE(Haita::take(*other, kOther, "役職情報", ""), QStringLiteral("000001：山田　太郎"));
        e->txtYakushokuCd->setText(QStringLiteral("P9"));
        e->txtYakushokuName->setText(QStringLiteral("係長"));
        // Looks the right up by the code stored with the item, so neither the order nor the
        // visible text of the entries matters.
        e->cmbKengen->setCurrentIndex(e->cmbKengen->findData(QStringLiteral("R1")));
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(Haita::take(*other, kOther, "役職情報", "P9"), QStringLiteral("000001：山田　太郎"));
        QCOMPARE(Haita::take(*other, kOther, "役職情報", ""), QString());
        // Changing the code in the same window renames the post. The lock must go along to P8 and
        // free P9, and the count of 1 over both codes shows that no second row was made.
        e->txtYakushokuCd->setText(QStringLiteral("P8"));
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(shown(), QStringList());
        QCOMPARE(Haita::take(*other, kOther, "役職情報", "P8"), QStringLiteral("000001：山田　太郎"));
        QCOMPARE(Haita::take(*other, kOther, "役職情報", "P9"), QString());
        QCOMPARE(rows("select count(*) from 役職一覧 where 会社コード = '01' and 役職コード in ('P8', 'P9')"), QStringList({"1"}));
    }

    // The code box takes half-width letters and digits only, ten at most.
    void codeFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addRow("letters and digits") << "Ab12" << "Ab12";
        // The hyphen, the space, the underscore and the point are dropped one by one, while the
        // characters after them are still accepted.
        QTest::addRow("others dropped") << "a-b c_1.2" << "abc12";
        QTest::addRow("ten at most") << "abcdefghijkl" << "abcdefghij";
    }
    void codeFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        auto *l = open<KengenList>();
        if (!l)
            return;
        QTest::keyClick(l->grid(), Qt::Key_Insert);
        auto *e = qobject_cast<KengenEditor *>(Screens::find("権限情報"));
        QVERIFY(e);
        // Sent as single key presses, because the filter concerns what a user types. Setting the
        // text directly would not go through key input.
        QTest::keyClicks(e->txtKengenCd, typed);
        QCOMPARE(e->txtKengenCd->text(), code);
    }

    void fixedRightReadOnly()
    {
        auto *l = open<KengenList>("R0");
        if (!l)
            return;
        // The fixed right still opens for viewing. What protects it here is that all five inputs
        // are disabled.
        QTest::keyClick(l->grid(), Qt::Key_Return);
        auto *e = qobject_cast<KengenEditor *>(Screens::find("権限情報"));
        QVERIFY(e);
        QCOMPARE(e->txtKengenCd->text(), QStringLiteral("R0"));
        for (QWidget *w : std::initializer_list<QWidget *>{e->txtKengenCd, e->txtKengenName, e->cmbUpdKojin, e->cmbRefKojin,
                                                           e->cmbUpdMaster})
            QVERIFY(!w->isEnabled());
    }

    // The employee editor's path: the post list modal, its editor modal on top of it, the new
    // post reported back, and its right to suggest.
    void fromTheEmployeeEditor_data() { TestDb::addKinds(); }
    void fromTheEmployeeEditor()
    {
        if (!KengenFixture::open(TestDb::currentKind(), m_h))
            return;
        Employees::registerScreens();
        auto *opener = new Screen(QStringLiteral("社員情報"));
        opener->show();
        auto *list = qobject_cast<MasterList *>(Screens::create(QStringLiteral("役職一覧")));
        QVERIFY(list);
        // Set before the list is shown, so it already knows that it was called from the employee
        // editor.
        list->MblnCallShain = true;
        QString saved;
        connect(list, &MasterList::recordSaved, this, [&saved](const QString &k) { saved = k; });
        // Carries the finding out of the timer callback, where a failed QVERIFY would leave only
        // the callback and not the test. It stays false if no editor is found, and the check after
        // the modal call then fails.
        bool listShownUnderEditor = false;
        // Queued before openModal(), which does not return until the list closes. The outer
        // callback runs in the list's event loop, queues the inner one and presses Insert. That
        // opens the editor in a loop of its own, where the inner callback fills it in, saves with
        // F11 and closes it with F12. Only then does the Insert click return, and the outer F12
        // closes the list. Queuing the inner callback after Insert would leave the editor waiting
        // for input.
        QTimer::singleShot(0, list, [&, list] {
            QTimer::singleShot(0, list, [&, list] {
                auto *e = qobject_cast<YakushokuEditor *>(Screens::find("役職情報"));
                if (!e)
                    return;
                listShownUnderEditor = list->isVisible() && e->isModal();
                e->txtYakushokuCd->setText(QStringLiteral("P9"));
                e->txtYakushokuName->setText(QStringLiteral("係長"));
                e->cmbKengen->setCurrentIndex(e->cmbKengen->findData(QStringLiteral("R2")));
                QTest::keyClick(e, Qt::Key_F11);
                QTest::keyClick(e, Qt::Key_F12);
            });
            QTest::keyClick(list->grid(), Qt::Key_Insert);
            QTest::keyClick(list, Qt::Key_F12);
        });
        opener->openModal(list);
        QVERIFY(listShownUnderEditor);
        // The signal carried the new code P9, from which the caller can look up R2 as the right to
        // suggest.
        QCOMPARE(saved, QStringLiteral("P9"));
        QCOMPARE(KengenData::kengenOfYakushoku(*GobjCADO, "01", saved), QStringLiteral("R2"));
        QVERIFY(opener->isVisible());
        // Closing the list leads back to the employee screen and does not bring up the menu.
        QVERIFY(!Screens::find("各種マスタ"));
    }
};

QTEST_MAIN(TstKengenScreens)
#include "tst_kengen_screens.moc"
