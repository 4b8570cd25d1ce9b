#include "core/gui/fields.h"
#include "core/gui/handover.h"
#include "core/gui/inputfilter.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "daydialog/shosai_fixture.h"
#include "rules/gui/kinmutaikeijoho.h"
#include "rules/gui/rules_screens.h"
#include "timesheet/dialog/gui/shosaisettei.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include "support/screenprobe.h"

// The work-pattern editor as its openers use it: the company settings' pattern list (here a
// stand-in screen with that screen's name and public values) and the day dialog.

using namespace ShosaiFixture;

namespace {

// The text form of kOther: number, full-width colon, name. It has to agree with what
// Haita::holderText() makes of the two last fields of kOther, because titles and holder() are
// compared with it.
const QString kOtherHolder = QStringLiteral("000002：鈴木　花子");
const Haita::Holder kOther{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木　花子")};

using ScreenProbe::child;
QPushButton *button(QWidget *w, const char *name) { return child<QPushButton>(w, QString::fromUtf8(name)); }
// Index 2 is the "next" that newPatternThenNext() clicks. With the last pattern in the editor,
// index 0 is enabled and index 3 is not.
QPushButton *move(QWidget *w, int i) { return child<QPushButton>(w, arrayName(QStringLiteral("cmdDataMove"), i)); }

// Replaces the text as the user does (a Japanese text arrives as the input method commits it).
void retype(QLineEdit *e, const QString &text)
{
    // Selecting the whole text and pressing Backspace empties the field before the new text goes
    // in, so an empty argument leaves the field cleared by a real key press.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    // QTest::keyClicks() turns each character into a Latin-1 key, which would lose Japanese text;
    // such text is inserted in one piece instead.
    if (ascii)
        QTest::keyClicks(e, text);
    else
        e->insert(text);
}
void typeTime(QLineEdit *e, const QString &digits)
{
    // The digits are typed from position 0 over the time already in the field, without the colon:
    // "1000" reads back as "10:00".
    e->setFocus();
    e->setCursorPosition(0);
    QTest::keyClicks(e, digits);
}

QString stored(const QString &code, const char *column)
{
    // A column name can't be a bound value, so it is put into the text of the statement, while the
    // code is bound. "(none)" tells a missing row from a row whose column is empty.
    ResultTable t;
    return GobjCADO->GfnclngGetData(QStringLiteral("select %1 from 勤務体系一覧 where 会社コード = '01' and 勤務体系コード = ?")
                                        .arg(QString::fromUtf8(column)),
                                    {code}, t) > 0
               ? t.text(0, 0)
               : QStringLiteral("(none)");
}

QString holder(const QString &code)
{
    // The result is addressed by column first and row second: text(0, 0) is the number and text(1,
    // 0) the name of the same row. An empty result means that nobody holds the pattern.
    ResultTable t;
    return GobjCADO->GfnclngGetData(QStringLiteral("select 使用社員番号, 使用社員氏名 from 排他制御 where 会社コード = '01'"
                                                   " and 画面 = '勤務体系情報' and キーコード = ?"), {code}, t) > 0
               ? Haita::holderText(t.text(0, 0), t.text(1, 0))
               : QString();
}

// The timesheet of 000001 open on the stored month (a fresh database); closed at the end.
struct OpenSheet
{
    QPointer<KinmuHyo> sheet;
    explicit OpenSheet(TestDb::Handle &h)
    {
        // init() has already opened a database into this handle; it is released before the one
        // with the stored month is opened. If that fails, sheet stays null and the test has to
        // return.
        h = {};
        KinmuFixture::cleanup();
        if (!openStoredMonth(h))
            return;
        // The target employee is set before the sheet is built and shown, so that the sheet comes
        // up on 000001.
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
    }
    ~OpenSheet()
    {
        // The flag is raised around the close and lowered again for the next test. The sheet is a
        // local of the test, so it is gone before cleanup() closes the editor.
        GblnSystemEnd = true;
        if (sheet)
            sheet->close();
        // The QPointer is null if closing has already deleted the sheet, and deleting null does
        // nothing.
        delete sheet;
        GblnSystemEnd = false;
    }
};

// Stands in for the company settings screen: its name and the values the editor reads.
class KaishaStandIn : public Screen, public HeldRow
{
public:
    // An empty holder together with upd true is the case in which the editor may store; a holder
    // or a missing right makes it read-only, as accessFromTheList() checks.
    KaishaStandIn(bool upd, const QString &holder) : Screen(QStringLiteral("会社情報設定"))
    {
        MblnUpdKaisha = upd;
        MstrUserName = holder;
    }
};

} // namespace

class TstKinmuTaikeiScreen : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    // Exists from init() to cleanup() of one test; rec() dereferences it and may be used just in
    // that span.
    std::unique_ptr<ScopedMessages> m_msg;
    std::unique_ptr<KaishaStandIn> m_kaisha;
    // A QPointer, because a closed editor is deleted later by itself; tests wait for it to become
    // null.
    QPointer<KinmuTaikeiJoho> m_editor;

    MsgBox::Recorder &rec() { return m_msg->rec; }

    // The editor opened from the pattern list: on a pattern (index) or on "＜新規＞" (-1).
    KinmuTaikeiJoho *fromList(int index, bool upd = true, const QString &listHolder = QString())
    {
        m_kaisha = std::make_unique<KaishaStandIn>(upd, listHolder);
        m_editor = new KinmuTaikeiJoho;
        m_editor->MintMode = index < 0 ? 1 : 2;
        // A new pattern takes the index one past the last loaded one: with 01 and 02 loaded that
        // is 2. An existing pattern takes its own index in the table.
        m_editor->MlngSelIdx = index < 0 ? int(KinmuTaikeiTable::all().size()) : index;
        m_kaisha->openChild(m_editor);
        return m_editor;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Rules::registerScreens();
    }
    void init()
    {
        // The recorder is made before the database is opened and dropped after it is released, so
        // it is there for messages from both steps.
        m_msg = std::make_unique<ScopedMessages>();
        m_h = open(TestDb::Embedded);
    }
    void cleanup()
    {
        // The test may have closed the editor itself or left it open with edits. A changed editor
        // asks before it closes, and No discards the edits so that the close goes through.
        if (m_editor) {
            GblnSystemEnd = true;
            if (m_editor->isChanged())
                rec().setNextAnswer(MsgBox::AnsNo);
            m_editor->close();
            GblnSystemEnd = false;
        }
        delete m_editor;
        m_kaisha.reset();
        ShosaiFixture::cleanup();
        m_h = {};
        m_msg.reset();
    }

    // "＜新規＞" shows the new-pattern values with their computed minutes; 更新 inserts them and
    // "next" begins another new pattern that keeps the core times.
    void newPatternThenNext()
    {
        // Without a database the test returns here and counts as passed; the other tests that use
        // the handle do the same.
        if (!m_h.db)
            return;
        KinmuTaikeiJoho *e = fromList(-1);
        QCOMPARE(e->mskShukkin->time(), QStringLiteral("09:00"));
        // The two half-day leaves add up to the day: 3.0 and 5.0 hours make the 8.0 of the label.
        // Further down the same values are expected in the table as 180, 300 and 480 minutes.
        QCOMPARE(e->lblShoteiTime->text(), QStringLiteral("8.0"));
        QCOMPARE(e->txtYuukyuGozen->text(), QStringLiteral("3.0"));
        QCOMPARE(e->txtYuukyuGogo->text(), QStringLiteral("5.0"));
        QCOMPARE(e->cmbTikokuLimit->currentText(), QStringLiteral("60"));
        QCOMPARE(e->cmbTuujyoUnit->currentText(), QStringLiteral("15"));
        // Default values are no change yet, so there is nothing to store, and a pattern without a
        // row has no neighbours to move to.
        QVERIFY(!button(e, "cmdUpdate")->isEnabled());
        for (int i = 0; i < 4; ++i)
            QVERIFY(!move(e, i)->isEnabled());

        // The spy has to be connected before the click, since the signal is sent while the save
        // runs.
        QSignalSpy saved(e, &RecordEditor::recordSaved);
        retype(e->txtKinmuTaikeiCd, QStringLiteral("03"));
        retype(e->txtKinmuTaikeiNm, QStringLiteral("遅番"));
        e->optKinmuSbt[1]->click();
        typeTime(e->mskCoreStart, QStringLiteral("1000"));
        typeTime(e->mskCoreEnd, QStringLiteral("1500"));
        QVERIFY(button(e, "cmdUpdate")->isEnabled());
        QVERIFY(!button(e, "cmdBetumei")->isEnabled()); // a new pattern has no row to copy
        button(e, "cmdUpdate")->click();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(stored(QStringLiteral("03"), "勤務体系名称"), QStringLiteral("遅番"));
        QCOMPARE(stored(QStringLiteral("03"), "所定勤務時間"), QStringLiteral("480"));
        QCOMPARE(stored(QStringLiteral("03"), "午前半有休時間"), QStringLiteral("180"));
        QCOMPARE(stored(QStringLiteral("03"), "午後半有休時間"), QStringLiteral("300"));
        QVERIFY(KinmuTaikeiTable::find(QStringLiteral("03"))); // the loaded patterns follow
        QVERIFY(!button(e, "cmdUpdate")->isEnabled());
        QVERIFY(move(e, 2)->isEnabled());

        // "Next" after a save empties code and name and sets the kind back to the first option.
        // The core start typed for 03 stays at 10:00, and the screen has no stored row behind it.
        move(e, 2)->click();
        QVERIFY(e->txtKinmuTaikeiCd->text().isEmpty());
        QVERIFY(e->txtKinmuTaikeiNm->text().isEmpty());
        QVERIFY(e->optKinmuSbt[0]->isChecked());
        QCOMPARE(e->mskCoreStart->time(), QStringLiteral("10:00"));
        QCOMPARE(e->lblShoteiTime->text(), QStringLiteral("8.0"));
        QVERIFY(!e->isStored());
        // The second save has to insert 04. If the screen still held the key of 03, this would
        // rename that row and the last check would find "(none)".
        retype(e->txtKinmuTaikeiCd, QStringLiteral("04"));
        retype(e->txtKinmuTaikeiNm, QStringLiteral("中番"));
        button(e, "cmdUpdate")->click();
        QCOMPARE(stored(QStringLiteral("04"), "勤務体系名称"), QStringLiteral("中番"));
        QCOMPARE(stored(QStringLiteral("03"), "勤務体系名称"), QStringLiteral("遅番"));
    }

    // The minutes behind the label are stored, not the rounded hours it shows.
    void storesTheMinutesNotTheLabel()
    {
        if (!m_h.db)
            return;
        KinmuTaikeiJoho *e = fromList(-1);
        retype(e->txtKinmuTaikeiCd, QStringLiteral("03"));
        retype(e->txtKinmuTaikeiNm, QStringLiteral("短時間"));
        // Ten minutes less than 18:00 leave 470 minutes, or 7.83 hours, shown as 7.8. Storing the
        // label would give 7.8 × 60 = 468; likewise 4.8 × 60 = 288 instead of 290 for the
        // afternoon.
        typeTime(e->mskTaikin, QStringLiteral("1750"));
        QCOMPARE(e->lblShoteiTime->text(), QStringLiteral("7.8"));
        QCOMPARE(e->txtYuukyuGogo->text(), QStringLiteral("4.8"));
        button(e, "cmdUpdate")->click();
        QCOMPARE(stored(QStringLiteral("03"), "所定勤務時間"), QStringLiteral("470"));
        QCOMPARE(stored(QStringLiteral("03"), "午後半有休時間"), QStringLiteral("290"));
        // A value the user types is read from what he typed.
        retype(e->txtYuukyuGozen, QStringLiteral("2.5"));
        // Here the typed text is the source: 2.5 hours × 60 = 150 minutes.
        button(e, "cmdUpdate")->click();
        QCOMPARE(stored(QStringLiteral("03"), "午前半有休時間"), QStringLiteral("150"));
    }

    // 別名保存 inserts the shown fields under the new code and leaves the original.
    void saveUnderAnotherCode()
    {
        if (!m_h.db)
            return;
        KinmuTaikeiJoho *e = fromList(0);
        QCOMPARE(e->txtKinmuTaikeiCd->text(), QStringLiteral("01"));
        // The button depends on the code alone: it is off for the unchanged pattern and after a
        // change of name, and comes on when the code differs from the stored one.
        QVERIFY(!button(e, "cmdBetumei")->isEnabled());
        retype(e->txtKinmuTaikeiNm, QStringLiteral("通常勤務２"));
        QVERIFY(!button(e, "cmdBetumei")->isEnabled());
        retype(e->txtKinmuTaikeiCd, QStringLiteral("05"));
        QVERIFY(button(e, "cmdBetumei")->isEnabled());
        // F9 is the key for 別名保存. Afterwards the key is 05 in modify mode and both save buttons
        // are off, as after an ordinary save.
        QTest::keyClick(e, Qt::Key_F9);
        QCOMPARE(stored(QStringLiteral("05"), "勤務体系名称"), QStringLiteral("通常勤務２"));
        QCOMPARE(stored(QStringLiteral("01"), "勤務体系名称"), QStringLiteral("通常勤務"));
        QCOMPARE(e->currentKey(), QStringLiteral("05"));
        QCOMPARE(e->mode(), RecordEditor::Mode::Modify);
        QVERIFY(!button(e, "cmdBetumei")->isEnabled());
        QVERIFY(!button(e, "cmdUpdate")->isEnabled());
        // The editor now edits the copy: it is last of 01, 02, 05.
        QVERIFY(move(e, 0)->isEnabled());
        QVERIFY(!move(e, 3)->isEnabled());
    }

    // A code that exists: "データ重複", the focus on the code, the screen still on its new
    // pattern; 別名保存 onto an existing code leaves the screen unsaved-new, so 更新 inserts.
    void duplicateCode_data()
    {
        QTest::addColumn<bool>("betumei");
        QTest::addRow("new pattern") << false;
        QTest::addRow("save under another code") << true;
    }
    void duplicateCode()
    {
        QFETCH(bool, betumei);
        if (!m_h.db)
            return;
        // The plain save is tried from a new pattern, the copy from the stored 01. Both then meet
        // the code 02, which exists.
        KinmuTaikeiJoho *e = fromList(betumei ? 0 : -1);
        // The editor is made the active window so that the focus can be followed without a user at
        // the desktop.
        QApplication::setActiveWindow(e);
        retype(e->txtKinmuTaikeiNm, QStringLiteral("重複"));
        retype(e->txtKinmuTaikeiCd, QStringLiteral("02"));
        button(e, betumei ? "cmdBetumei" : "cmdUpdate")->click();
        QCOMPARE(rec().lastTitle(), QStringLiteral("データ重複"));
        QCOMPARE(e->focusWidget(), e->txtKinmuTaikeiCd);
        QCOMPARE(e->txtKinmuTaikeiCd->text(), QStringLiteral("02"));
        QVERIFY(!e->isStored());
        QVERIFY(button(e, "cmdUpdate")->isEnabled());
        // The row that was already there keeps its name; the failed save has written nothing over
        // it.
        QCOMPARE(stored(QStringLiteral("02"), "勤務体系名称"), QStringLiteral("休日勤務"));
        if (!betumei)
            return;
        QCOMPARE(stored(QStringLiteral("01"), "勤務体系名称"), QStringLiteral("通常勤務"));
        // After the refused copy the screen no longer stands for 01. Saving under the free code 06
        // adds a row, and 01 keeps its name; an update of the old key would have renamed 01.
        retype(e->txtKinmuTaikeiCd, QStringLiteral("06"));
        button(e, "cmdUpdate")->click();
        QCOMPARE(stored(QStringLiteral("06"), "勤務体系名称"), QStringLiteral("重複"));
        QCOMPARE(stored(QStringLiteral("01"), "勤務体系名称"), QStringLiteral("通常勤務"));
    }

    // Opened from the list the editor follows the list's exclusive use and right.
    void accessFromTheList_data()
    {
        QTest::addColumn<bool>("upd");
        QTest::addColumn<QString>("listHolder");
        QTest::addColumn<QString>("suffix");
        // The suffix of the title also serves as the expected state: an empty one means that
        // saving is possible. The first row has the right to update, so its read-only state comes
        // from the holder alone.
        QTest::addRow("held by another user") << true << kOtherHolder << "　「" + kOtherHolder + "」使用中";
        QTest::addRow("without the right") << false << "" << "　（読み取り専用）";
        QTest::addRow("editable") << true << "" << "";
    }
    void accessFromTheList()
    {
        QFETCH(bool, upd);
        QFETCH(QString, listHolder);
        QFETCH(QString, suffix);
        if (!m_h.db)
            return;
        KinmuTaikeiJoho *e = fromList(0, upd, listHolder);
        QVERIFY2(e->windowTitle().endsWith(QStringLiteral("勤務体系情報") + suffix), qPrintable(e->windowTitle()));
        // An option and the code are both changed, which would enable 更新 and 別名保存 in an editable
        // screen. Buttons that stay off therefore show the missing access and not a lack of
        // changes.
        e->optShukkinKbn[1]->click();
        retype(e->txtKinmuTaikeiCd, QStringLiteral("09"));
        QCOMPARE(button(e, "cmdUpdate")->isEnabled(), suffix.isEmpty());
        QCOMPARE(button(e, "cmdBetumei")->isEnabled(), suffix.isEmpty());
        QVERIFY(holder(QStringLiteral("01")).isEmpty()); // no row of its own
    }

    // The option groups show the fields their pattern uses.
    void optionRules()
    {
        if (!m_h.db)
            return;
        KinmuTaikeiJoho *e = fromList(0);
        // isVisibleTo() tells whether a field is hidden within the editor itself, whether or not
        // the window is on the screen. The clicks below build on one another, so their order
        // matters.
        const auto shown = [e](QWidget *w) { return w->isVisibleTo(e); };
        QVERIFY(!shown(e->mskCoreStart));
        QVERIFY(!e->optTisouCalc[1]->isEnabled()); // 時間帯 always computes lateness
        e->optKinmuSbt[1]->click();
        QVERIFY(shown(e->mskCoreStart));
        QVERIFY(e->optTisouCalc[1]->isEnabled());
        e->optKinmuSbt[2]->click();
        QVERIFY(!shown(e->mskCoreStart));
        QVERIFY(shown(e->txtZangyoStart));
        // Without the lateness calculation the clock-out, the computed hours and the limits go,
        // and the caption speaks of a start time alone.
        e->optTisouCalc[1]->click();
        QVERIFY(!shown(e->mskTaikin));
        QVERIFY(!shown(e->lblShoteiTime));
        QVERIFY(!shown(e->cmbTikokuLimit));
        QCOMPARE(e->lblShuttaikin->text(), QStringLiteral(" 出勤開始時刻"));
        e->optShukkinKbn[1]->click();
        QVERIFY(!shown(e->txtZangyoStart));
        QVERIFY(!shown(e->txtYuukyuGozen));
        QVERIFY(!shown(e->cmbTuujyoUnit));
        e->optShukkinKbn[0]->click();
        QVERIFY(shown(e->txtZangyoStart));
        QVERIFY(shown(e->txtYuukyuGozen));
        // Back to 時間帯 with しない chosen: する again, the limits and the clock-out shown.
        e->optKinmuSbt[0]->click();
        // The first kind can't be combined with the second lateness option chosen above, so the
        // choice has to be reset and locked, and the fields it had hidden have to come back.
        QVERIFY(e->optTisouCalc[0]->isChecked());
        QVERIFY(!e->optTisouCalc[1]->isEnabled());
        QVERIFY(shown(e->cmbTikokuLimit));
        QVERIFY(shown(e->mskTaikin));
        QCOMPARE(e->lblShuttaikin->text(), QStringLiteral(" 所定出退勤時刻"));
        QCOMPARE(e->lblShoteiTime->text(), QStringLiteral("8.0"));
    }

    // Field rules: the day change alone does not recompute; limits are normalised when left;
    // an hours pattern without lateness stores its computed clock-out.
    void fieldRules()
    {
        if (!m_h.db)
            return;
        KinmuTaikeiJoho *e = fromList(0);
        QApplication::setActiveWindow(e);
        typeTime(e->mskHigawari, QStringLiteral("1900"));
        QCOMPARE(e->lblShoteiTime->text(), QStringLiteral("8.0"));
        // The clock-out is behind the 19:00 day change and so belongs to the next day: 09:00 to
        // 18:00 a day later is 33 hours, less the same hour that makes 9 hours into 8.0, gives
        // 32.0.
        typeTime(e->mskTaikin, QStringLiteral("1800"));
        QCOMPARE(e->lblShoteiTime->text(), QStringLiteral("32.0")); // 18:00 now counts on the next day
        typeTime(e->mskHigawari, QStringLiteral("0500"));
        e->cmbTikokuLimit->setFocus();
        e->cmbTikokuLimit->lineEdit()->selectAll();
        // Return completes the entry, and the leading zeros go: "007" becomes "7", which is also
        // the value found in the table at the end.
        QTest::keyClicks(e->cmbTikokuLimit, QStringLiteral("007"));
        QTest::keyClick(e->cmbTikokuLimit, Qt::Key_Return);
        QCOMPARE(e->cmbTikokuLimit->currentText(), QStringLiteral("7"));
        e->optKinmuSbt[2]->click();
        e->optTisouCalc[1]->click();
        // A start at 22:00 with overtime after 8 hours ends at 07:00: the 8 hours lead to 06:00
        // and one further hour is added. The clock-out field is hidden in this state, yet it is
        // filled and stored.
        typeTime(e->mskShukkin, QStringLiteral("2200"));
        retype(e->txtZangyoStart, QStringLiteral("8"));
        button(e, "cmdUpdate")->click();
        QCOMPARE(e->mskTaikin->time(), QStringLiteral("07:00"));
        QCOMPARE(stored(QStringLiteral("01"), "所定退勤時刻"), QStringLiteral("07:00"));
        QCOMPARE(stored(QStringLiteral("01"), "所定勤務時間"), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("01"), "残業開始時間"), QStringLiteral("480"));
        QCOMPARE(stored(QStringLiteral("01"), "遅刻限度時間"), QStringLiteral("7"));
    }

    // Leaving a changed pattern asks 更新確認; a failed save keeps the screen and its row.
    void closeAfterAFailedSave()
    {
        if (!m_h.db)
            return;
        GblnMasterKoushin = true;
        m_editor = new KinmuTaikeiJoho; // opened on its own: it takes its own row
        // No opener is involved here, so the editor enters its own row in 排他制御, unlike in
        // accessFromTheList().
        m_editor->MlngSelIdx = 0;
        m_editor->show();
        QCOMPARE(holder(QStringLiteral("01")), QStringLiteral("000001：山田　太郎"));
        retype(m_editor->txtKinmuTaikeiNm, QString());
        QTest::keyClick(m_editor->txtKinmuTaikeiNm, Qt::Key_Backspace);
        // Yes asks for a save, which the empty name stops. The close has to be called off as a
        // whole: the editor stays and so does its row, or another user could take a pattern still
        // being edited.
        rec().setNextAnswer(MsgBox::AnsYes);
        m_editor->close();
        QCOMPARE(rec().lastText(), QStringLiteral("勤務体系名称が未入力です。"));
        QVERIFY(m_editor && !m_editor->isUnloading());
        QCOMPARE(holder(QStringLiteral("01")), QStringLiteral("000001：山田　太郎"));
        rec().setNextAnswer(MsgBox::AnsNo);
        m_editor->close();
        // The editor is deleted from the event loop after close() returns, hence the wait. Its row
        // is released with it and the stored name is untouched.
        QTRY_VERIFY(!m_editor);
        QVERIFY(holder(QStringLiteral("01")).isEmpty());
        QCOMPARE(stored(QStringLiteral("01"), "勤務体系名称"), QStringLiteral("通常勤務"));
    }

    // From the day dialog: the day's pattern with its code fixed, no moves, the editor's own
    // row; a save recomputes the day at once. Another holder makes it read-only.
    void fromTheDayDialog_data()
    {
        QTest::addColumn<bool>("heldElsewhere");
        QTest::addRow("editable") << false;
        QTest::addRow("held by another connection") << true;
    }
    void fromTheDayDialog()
    {
        QFETCH(bool, heldElsewhere);
        m_h = {};
        KinmuFixture::cleanup();
        if (!openStoredMonth(m_h))
            return;
        GblnMasterKoushin = true;
        std::unique_ptr<CADO> second = TestDb::openAgain(m_h);
        // take() returns an empty text on success. The row is taken through a second connection
        // before the dialog opens, so the editor meets it as another user's.
        if (heldElsewhere)
            QVERIFY(Haita::take(*second, kOther, QStringLiteral("勤務体系情報"), QStringLiteral("01")).isEmpty());
        ShosaiSettei d;
        fromKinmuHyo(d.logic());
        d.openFor(nullptr, QStringLiteral("1"), kinmuHyoDocument(), GintYukyuZan, GintHanYukyuZan);
        d.show();
        QCOMPARE(child<QLabel>(&d, QStringLiteral("lblKinmuTime"))->text(), QStringLiteral("8.0"));
        bool done = false;
        // The checks are queued before the click that opens the editor, so they run from the event
        // loop once it is up, even if the click does not return until the editor closes.
        QTimer::singleShot(0, this, [&] {
            auto *e = qobject_cast<KinmuTaikeiJoho *>(Screens::find(KinmuTaikeiJoho::kGamen));
            QVERIFY(e);
            // A failed check returns from this lambda, as does the read-only case. The guard
            // closes the editor on each of these paths and lets the wait below end.
            auto finish = qScopeGuard([&] {
                done = true;
                e->close();
            });
            QCOMPARE(e->txtKinmuTaikeiCd->text(), QStringLiteral("01"));
            QVERIFY(!e->txtKinmuTaikeiCd->isEnabled());
            for (int i = 0; i < 4; ++i)
                QVERIFY(!move(e, i)->isEnabled());
            if (heldElsewhere) {
                QVERIFY(e->windowTitle().endsWith(QStringLiteral("　「") + kOtherHolder + QStringLiteral("」使用中")));
                typeTime(e->mskLunchEnd, QStringLiteral("1330"));
                QVERIFY(!button(e, "cmdUpdate")->isEnabled());
                return;
            }
            QCOMPARE(holder(QStringLiteral("01")), QStringLiteral("000001：山田　太郎"));
            // A lunch end of 13:30 takes half an hour from the day, and the dialog's label goes
            // from 8.0 to 7.5 while the editor is still open.
            typeTime(e->mskLunchEnd, QStringLiteral("1330"));
            button(e, "cmdUpdate")->click();
            QCOMPARE(stored(QStringLiteral("01"), "昼休憩終了時刻"), QStringLiteral("13:30"));
            QCOMPARE(child<QLabel>(&d, QStringLiteral("lblKinmuTime"))->text(), QStringLiteral("7.5"));
        });
        button(&d, "cmdSanshou")->click();
        QTRY_VERIFY(done);
        QCOMPARE(d.logic().MblnChanged, !heldElsewhere);
        // Closing the editor removes its own row but leaves a row that belongs to someone else.
        QCOMPARE(holder(QStringLiteral("01")), heldElsewhere ? kOtherHolder : QString());
    }

    // A pattern renamed while the timesheet is open: its month follows the new code, is computed
    // under it, and its next store writes no row with the old code.
    void renameReachesTheOpenMonth()
    {
        OpenSheet open(m_h);
        if (!open.sheet)
            return;
        KinmuHyo *sheet = open.sheet;
        QLabel *apr1 = child<QLabel>(sheet, arrayName(QStringLiteral("lblKinmuTime"), kApr1));
        QCOMPARE(apr1->text(), QStringLiteral("8.0"));
        KinmuTaikeiJoho *e = fromList(0);
        QCOMPARE(e->txtKinmuTaikeiCd->text(), QStringLiteral("01"));
        // 更新 with a changed code renames the row, whereas 別名保存 would have left 01 in place.
        retype(e->txtKinmuTaikeiCd, QStringLiteral("21"));
        button(e, "cmdUpdate")->click();
        QCOMPARE(stored(QStringLiteral("21"), "勤務体系コード"), QStringLiteral("21"));
        QCOMPARE(GtypKinmuData[kApr1].勤務体系コード, QStringLiteral("21"));
        QCOMPARE(apr1->text(), QStringLiteral("8.0"));
        // A changed day gives the sheet something to store. The counts then show which code its
        // rows were written with.
        times(kApr1, "09:00", "19:00");
        QVERIFY(sheet->MsubSaveKinmuData());
        QCOMPARE(KinmuFixture::count(*GobjCADO, QStringLiteral("select count(*) from 勤務表日別 where 勤務体系コード = '01'")), 0);
        QVERIFY(KinmuFixture::count(*GobjCADO, QStringLiteral("select count(*) from 勤務表日別 where 勤務体系コード = '21'")) > 0);
    }

    // An open timesheet shows its month recomputed under the stored pattern; a pattern whose
    // code sorts before the month's own changes none of its minutes.
    void openTimesheetFollows()
    {
        OpenSheet open(m_h);
        if (!open.sheet)
            return;
        KinmuHyo *sheet = open.sheet;
        QLabel *apr1 = child<QLabel>(sheet, arrayName(QStringLiteral("lblKinmuTime"), kApr1));
        QCOMPARE(apr1->text(), QStringLiteral("8.0"));
        // Both are copies by value, taken before the save, because the globals are computed again
        // in place.
        const GtypKinmuMonth before = GtypKinmuGetudo;
        const KinmuDays daysBefore = GtypKinmuData;

        KinmuTaikeiJoho *e = fromList(-1);
        // Code 00 sorts to the front and moves 01 from index 0 to 1. A month that found its
        // pattern by the old index would be computed with the 15:00 clock-out.
        retype(e->txtKinmuTaikeiCd, QStringLiteral("00"));
        retype(e->txtKinmuTaikeiNm, QStringLiteral("短時間"));
        typeTime(e->mskTaikin, QStringLiteral("1500"));
        button(e, "cmdUpdate")->click();
        QCOMPARE(KinmuTaikeiTable::at(0)->勤務体系コード, QStringLiteral("00"));
        QCOMPARE(GtypKinmuGetudo.勤務時間合計, before.勤務時間合計);
        QCOMPARE(GtypKinmuGetudo.所定勤務合計, before.所定勤務合計);
        for (size_t i = 0; i < daysBefore.size(); ++i) {
            QCOMPARE(GtypKinmuData[i].勤務時間, daysBefore[i].勤務時間);
            QCOMPARE(GtypKinmuData[i].残業時間, daysBefore[i].残業時間);
            QCOMPARE(GtypKinmuData[i].遅刻時間, daysBefore[i].遅刻時間);
        }
        QCOMPARE(apr1->text(), QStringLiteral("8.0"));

        // fromList() replaces the opener, so the first editor has to be gone before the next is
        // opened.
        e->close();
        QTRY_VERIFY(!m_editor);
        e = fromList(1); // 01, behind the new 00
        QCOMPARE(e->txtKinmuTaikeiCd->text(), QStringLiteral("01"));
        typeTime(e->mskLunchEnd, QStringLiteral("1330"));
        button(e, "cmdUpdate")->click();
        QCOMPARE(stored(QStringLiteral("01"), "昼休憩終了時刻"), QStringLiteral("13:30"));
        QCOMPARE(apr1->text(), QStringLiteral("7.5"));
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated code has to be included
// after it.
QTEST_MAIN(TstKinmuTaikeiScreen)
#include "tst_kinmutaikei_screen.moc"
