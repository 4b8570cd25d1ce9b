#include "apptest.h"
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "items.h"
#include <QLabel>
#include <QPushButton>
#include <QMap>
#include <QRadioButton>
#include <QBoxLayout>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QApplication>
#include <QtTest>

namespace {

const QString kQuestion = QStringLiteral("データ内容が変更されています。\r更新しますか？");

QPushButton *button(QWidget *w, const char *name) { return w->findChild<QPushButton *>(QString::fromUtf8(name)); }
QPushButton *move(QWidget *w, int i) { return arrayItem<QPushButton>(w, QStringLiteral("cmdDataMove"), i); }

// Adds one row per backend for a case: "name/embedded" and "name/server".

// An item editor with 別名保存, and one opened from a screen whose row covers its records.
class BetumeiItemEditor : public ItemEditor
{
public:
    BetumeiItemEditor() { addBetumei(txtCode); }
    bool covered = false;
    QString openerHolder;

protected:
    OpenerRow openerRow() const override { return {covered, openerHolder}; }
};

// An item editor that fills itself from its opener's copy, read when the opener was shown, as
// the master editors do; reading again it takes the stored record.
class CopyItemEditor : public ItemEditor
{
public:
    QMap<QString, QString> copy;

protected:
    bool load(const QString &key) override
    {
        if (!ItemEditor::load(key))
            return false;
        txtName->setText(copy.value(key));
        return true;
    }
    bool reread(const QString &key) override { return ItemEditor::load(key); }
};

// An item editor with a date box, 購入日.
class DatedItemEditor : public ItemEditor
{
public:
    DatedItemEditor()
    {
        txtDate = new DateField(this);
        txtDate->setObjectName(QStringLiteral("txtDate"));
        txtDate->setFieldName(QStringLiteral("購入日"));
        body()->addWidget(txtDate);
    }
    DateField *txtDate;

protected:
    QList<QWidget *> fields() const override { return ItemEditor::fields() << txtDate; }
};

// A read-only field shows it as a disabled one does: no edit colour behind its text.
bool looksReadOnly(const QWidget *w) { return w->palette().color(QPalette::Base) == w->palette().color(QPalette::Window); }

} // namespace

class TstRecordEditor : public QObject
{
    Q_OBJECT
    Items::Case m_case;

    // The editor of 品目一覧 on the opener's rows A, B, C at `index` (-1: a new record), shown.
    ItemEditor *open(int index, RecordEditor::Mode mode = RecordEditor::Mode::Modify)
    {
        if (!Items::open(TestDb::currentKind(), m_case.h))
            return nullptr;
        auto *e = new ItemEditor;
        e->setRecords({"A", "B", "C"}, index, mode);
        e->show();
        return e;
    }
    MsgBox::Recorder &rec() { return m_case.rec(); }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
    }
    void init() { m_case.init(); }
    void cleanup() { m_case.cleanup(); }

    // Leaving a changed record asks; Yes saves and moves, No drops and moves, a failed save stays.
    void moveAsksToSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("failSave");
        QTest::addColumn<QString>("storedA");
        QTest::addColumn<QString>("shownCode");
        QTest::addColumn<QString>("shownName");
        Items::both("yes saves and moves", int(MsgBox::AnsYes), false, QString("鉛筆2"), QString("B"), QString("消しゴム"));
        Items::both("no drops and moves", int(MsgBox::AnsNo), false, QString("鉛筆"), QString("B"), QString("消しゴム"));
        Items::both("a failed save stays", int(MsgBox::AnsYes), true, QString("鉛筆"), QString("A"), QString("鉛筆2"));
    }
    void moveAsksToSave()
    {
        QFETCH(int, answer);
        QFETCH(bool, failSave);
        QFETCH(QString, storedA);
        QFETCH(QString, shownCode);
        QFETCH(QString, shownName);
        ItemEditor *e = open(0);
        if (!e)
            return;
        QVERIFY(!button(e, "cmdUpdate")->isEnabled());
        e->failSave = failSave;
        QTest::keyClicks(e->txtName, QStringLiteral("2"));
        QVERIFY(button(e, "cmdUpdate")->isEnabled());
        QVERIFY(e->findChild<CommandBar *>()->keyLabel(button(e, "cmdUpdate"))->isEnabled());
        rec().setNextAnswer(MsgBox::Answer(answer));
        QTest::keyClick(e, Qt::Key_F7);
        QCOMPARE(rec().shown.size(), size_t(1));
        QCOMPARE(rec().lastText(), kQuestion);
        QCOMPARE(rec().lastTitle(), QStringLiteral("更新確認"));
        QCOMPARE(rec().shown.back().buttons, MsgBox::YesNo);
        QCOMPARE(Items::name("A"), storedA);
        QCOMPARE(e->txtCode->text(), shownCode);
        QCOMPARE(e->txtName->text(), shownName);
        QCOMPARE(button(e, "cmdUpdate")->isEnabled(), failSave); // the kept changes can still be saved
        QCOMPARE(Items::holder(shownCode), QStringLiteral("000001：山田　太郎"));
        if (shownCode != "A")
            QCOMPARE(Items::holder("A"), QString());
    }

    // The move keys from the middle record, and the buttons at either end.
    void moveKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("code");
        QTest::addRow("F5 first") << int(Qt::Key_F5) << "A";
        QTest::addRow("Home first") << int(Qt::Key_Home) << "A";
        QTest::addRow("F6 previous") << int(Qt::Key_F6) << "A";
        QTest::addRow("PageDown previous") << int(Qt::Key_PageDown) << "A";
        QTest::addRow("F7 next") << int(Qt::Key_F7) << "C";
        QTest::addRow("PageUp next") << int(Qt::Key_PageUp) << "C";
        QTest::addRow("F8 last") << int(Qt::Key_F8) << "C";
        QTest::addRow("End last") << int(Qt::Key_End) << "C";
    }
    void moveKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, code);
        ItemEditor *e = open(1);
        if (!e)
            return;
        QTest::keyClick(e->txtName, Qt::Key(key));
        QCOMPARE(e->txtCode->text(), code);
        QVERIFY(rec().shown.empty()); // nothing changed, nothing asked
        const bool atFirst = code == "A";
        QCOMPARE(move(e, 0)->isEnabled(), !atFirst);
        QCOMPARE(move(e, 1)->isEnabled(), !atFirst);
        QCOMPARE(move(e, 2)->isEnabled(), atFirst);
        QCOMPARE(move(e, 3)->isEnabled(), atFirst);
        QTest::keyClick(e->txtName, Qt::Key(key)); // the button is disabled now: the key does nothing
        QCOMPARE(e->txtCode->text(), code);
    }

    // Home and End reach the field as well, whether the move is enabled or not: the caret goes
    // to the start or the end of the text.
    void moveKeysReachTheField_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("caret");
        QTest::addRow("Home, move enabled") << 1 << int(Qt::Key_Home) << 0;
        QTest::addRow("Home, move disabled") << 0 << int(Qt::Key_Home) << 0;
        QTest::addRow("End, move disabled") << 2 << int(Qt::Key_End) << -1;
    }
    void moveKeysReachTheField()
    {
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(int, caret);
        ItemEditor *e = open(index);
        if (!e)
            return;
        const QString before = e->txtCode->text();
        e->txtName->setCursorPosition(caret < 0 ? 0 : 2);
        QTest::keyClick(e->txtName, Qt::Key(key));
        QCOMPARE(e->txtName->cursorPosition(), caret < 0 ? int(e->txtName->text().size()) : caret);
        if (index != 1)
            QCOMPARE(e->txtCode->text(), before);
    }

    // The editor opens with the focus in its first field; "next" after a new record's save
    // puts it back there, so the next code is typed into the code field.
    void focusInTheFirstField_data() { TestDb::addKinds(); }
    void focusInTheFirstField()
    {
        ItemEditor *e = open(-1);
        if (!e)
            return;
        QApplication::setActiveWindow(e);
        QCOMPARE(e->focusWidget(), static_cast<QWidget *>(e->txtCode));
        QTest::keyClicks(e->txtCode, QStringLiteral("D"));
        e->txtName->setText(QStringLiteral("鉛筆削り"));
        e->txtName->setFocus();
        QTest::keyClick(e, Qt::Key_F11);
        QTest::keyClick(e, Qt::Key_F7);
        QCOMPARE(e->focusWidget(), static_cast<QWidget *>(e->txtCode));
    }

    // Closing a changed record asks; a failed save keeps the editor open and its row held.
    void closeAsksToSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("failSave");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("storedB");
        Items::both("yes saves and closes", int(MsgBox::AnsYes), false, false, QString("消しゴム2"));
        Items::both("no drops and closes", int(MsgBox::AnsNo), false, false, QString("消しゴム"));
        Items::both("a failed save stays open", int(MsgBox::AnsYes), true, true, QString("消しゴム"));
    }
    void closeAsksToSave()
    {
        QFETCH(int, answer);
        QFETCH(bool, failSave);
        QFETCH(bool, stays);
        QFETCH(QString, storedB);
        QPointer<ItemEditor> e = open(1);
        if (!e)
            return;
        e->failSave = failSave;
        QTest::keyClicks(e->txtName, QStringLiteral("2"));
        rec().setNextAnswer(MsgBox::Answer(answer));
        QTest::keyClick(e, Qt::Key_F12);
        QCOMPARE(rec().lastText(), kQuestion);
        QCOMPARE(Items::name("B"), storedB);
        QCOMPARE(e && !e->isUnloading(), stays);
        QCOMPARE(Items::holder("B"), stays ? QStringLiteral("000001：山田　太郎") : QString());
    }

    // A new record: no moves until it is saved; the row is held under the code saved; "next"
    // then begins another new record.
    void nextInNewMode_data() { TestDb::addKinds(); }
    void nextInNewMode()
    {
        ItemEditor *e = open(-1);
        if (!e)
            return;
        QCOMPARE(e->mode(), RecordEditor::Mode::New);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!move(e, i)->isEnabled());
        QTest::keyClicks(e->txtCode, QStringLiteral("D"));
        e->txtName->setText(QStringLiteral("鉛筆削り"));
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(Items::name("D"), QStringLiteral("鉛筆削り"));
        QCOMPARE(Items::holder("D"), QStringLiteral("000001：山田　太郎"));
        QCOMPARE(e->currentKey(), QStringLiteral("D"));
        QVERIFY(!button(e, "cmdUpdate")->isEnabled());
        QVERIFY(move(e, 2)->isEnabled());
        QVERIFY(!move(e, 0)->isEnabled());

        // A second save of the new record updates it rather than inserting again.
        QTest::keyClicks(e->txtName, QStringLiteral("2"));
        QTest::keyClick(e, Qt::Key_F11);
        QVERIFY(rec().shown.empty());
        QCOMPARE(Items::name("D"), QStringLiteral("鉛筆削り2"));

        QTest::keyClick(e, Qt::Key_F7);
        QCOMPARE(e->txtCode->text(), QString());
        QCOMPARE(e->txtName->text(), QString());
        QCOMPARE(e->currentKey(), QString());
        QVERIFY(!move(e, 2)->isEnabled());
        QCOMPARE(Items::holder("D"), QString());
    }

    // An editor that locks new records holds the row of the empty key while a new record is
    // entered, so a second user starting one sees the in-use mark; after the save the row
    // follows the saved code.
    void newRecordLock_data() { TestDb::addKinds(); }
    void newRecordLock()
    {
        if (!Items::open(TestDb::currentKind(), m_case.h))
            return;
        GstrTitle = QStringLiteral("Korvani － ");
        auto *e = new ItemEditor;
        e->lockNew = true;
        e->setRecords({"A", "B", "C"}, -1);
        e->show();
        QCOMPARE(Items::holder(QString()), QStringLiteral("000001：山田　太郎"));
        QCOMPARE(Haita::take(*m_case.h.db, Items::kOther, QStringLiteral("品目情報"), QString()),
                 QStringLiteral("000001：山田　太郎"));
        QTest::keyClicks(e->txtCode, QStringLiteral("D"));
        e->txtName->setText(QStringLiteral("鉛筆削り"));
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(Items::holder(QStringLiteral("D")), QStringLiteral("000001：山田　太郎"));
        QCOMPARE(Items::holder(QString()), QString());
    }

    // The save's follow-up may hand over the opener's new rows: the moves follow them, and a
    // record no longer among them disables every move.
    void openerRowsAfterSave_data() { TestDb::addKinds(); }
    void openerRowsAfterSave()
    {
        ItemEditor *e = open(1);
        if (!e)
            return;
        int index = 0;
        e->onSaved = [&] { e->replaceRecords({"B", "C"}, index); };
        e->txtName->setText(QStringLiteral("消しゴム2"));
        QTest::keyClick(e, Qt::Key_F11);
        QVERIFY(!move(e, 0)->isEnabled());
        QVERIFY(move(e, 2)->isEnabled());
        index = 2;
        e->txtName->setText(QStringLiteral("消しゴム3"));
        QTest::keyClick(e, Qt::Key_F11);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!move(e, i)->isEnabled());
        QCOMPARE(Items::name("B"), QStringLiteral("消しゴム3"));
    }

    // A changed code is saved under the new code; the row and the opener's row follow it.
    void codeChangeKeepsTheRow_data() { TestDb::addKinds(); }
    void codeChangeKeepsTheRow()
    {
        ItemEditor *e = open(1);
        if (!e)
            return;
        e->txtCode->setText(QStringLiteral("B2"));
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(Items::name("B"), QStringLiteral("(none)"));
        QCOMPARE(Items::name("B2"), QStringLiteral("消しゴム"));
        QCOMPARE(Items::holder("B2"), QStringLiteral("000001：山田　太郎"));
        QCOMPARE(Items::holder("B"), QString());
        QCOMPARE(e->keys(), QStringList({"A", "B2", "C"}));
        QCOMPARE(e->currentKey(), QStringLiteral("B2"));
        QVERIFY(e->wasSaved());
    }

    // Without the right, or in reference mode, every field is read-only and no row is taken.
    void readOnly_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("mode");
        Items::both("no master right", false, int(RecordEditor::Mode::Modify));
        Items::both("reference mode", true, int(RecordEditor::Mode::Reference));
    }
    void readOnly()
    {
        QFETCH(bool, right);
        QFETCH(int, mode);
        if (!Items::open(TestDb::currentKind(), m_case.h))
            return;
        GblnMasterKoushin = right;
        GstrTitle = QStringLiteral("Korvani － ");
        auto *e = new ItemEditor;
        e->setRecords({"A", "B", "C"}, 0, RecordEditor::Mode(mode));
        e->show();
        QCOMPARE(e->windowTitle(), QStringLiteral("Korvani － 品目情報　（読み取り専用）"));
        QVERIFY(e->txtName->isReadOnly());
        QVERIFY(e->txtCode->isReadOnly());
        QVERIFY(looksReadOnly(e->txtName));
        QVERIFY(looksReadOnly(e->txtCode));
        QTest::keyClicks(e->txtName, QStringLiteral("x"));
        QVERIFY(!button(e, "cmdUpdate")->isEnabled());
        QCOMPARE(Items::holder("A"), QString());
        QTest::keyClick(e, Qt::Key_F7); // moving still works
        QCOMPARE(e->txtCode->text(), QStringLiteral("B"));
        QVERIFY(rec().shown.empty());
    }

    // A record held by another user opens read-only with the holder in the caption; the next
    // record is free again. The row of the editor goes when it closes.
    void inUseByAnother_data() { TestDb::addKinds(); }
    void inUseByAnother()
    {
        if (!Items::open(TestDb::currentKind(), m_case.h))
            return;
        GstrTitle = QStringLiteral("Korvani － ");
        QCOMPARE(Haita::take(*m_case.h.db, Items::kOther, QStringLiteral("品目情報"), QStringLiteral("A")), QString());
        QPointer<ItemEditor> e = new ItemEditor;
        e->setRecords({"A", "B", "C"}, 0);
        e->show();
        QCOMPARE(e->windowTitle(), QStringLiteral("Korvani － 品目情報　「000002：鈴木　花子」使用中"));
        QVERIFY(e->txtName->isReadOnly());
        QVERIFY(looksReadOnly(e->txtName));
        QTest::keyClicks(e->txtName, QStringLiteral("x"));
        QVERIFY(!button(e, "cmdUpdate")->isEnabled());

        QTest::keyClick(e, Qt::Key_F7);
        QCOMPARE(e->windowTitle(), QStringLiteral("Korvani － 品目情報"));
        QVERIFY(!e->txtName->isReadOnly());
        QVERIFY(!looksReadOnly(e->txtName));
        QCOMPARE(Haita::take(*m_case.h.db, Items::kOther, QStringLiteral("品目情報"), QStringLiteral("B")),
                 QStringLiteral("000001：山田　太郎"));

        e->close();
        QCOMPARE(Haita::take(*m_case.h.db, Items::kOther, QStringLiteral("品目情報"), QStringLiteral("B")), QString());
    }

    // Another user stored the record after the opener read its copy: once its row is held the
    // editor shows what is stored, and a save keeps the other user's value.
    void readAgainOnceHeld_data() { TestDb::addKinds(); }
    void readAgainOnceHeld()
    {
        if (!Items::open(TestDb::currentKind(), m_case.h))
            return;
        auto *e = new CopyItemEditor;
        e->copy = {{"A", "鉛筆"}, {"B", "消しゴム"}};
        Items::exec(*m_case.h.db, "update 品目一覧 set 品目名称 = '他者の鉛筆' where 品目コード = 'A'");
        e->setRecords({"A", "B"}, 0);
        e->show();
        QCOMPARE(e->txtName->text(), QStringLiteral("他者の鉛筆"));
        QVERIFY(!e->isChanged());
        // Held by another user the record is only shown, as the opener had it.
        QCOMPARE(Haita::take(*m_case.h.db, Items::kOther, QStringLiteral("品目情報"), QStringLiteral("B")), QString());
        Items::exec(*m_case.h.db, "update 品目一覧 set 品目名称 = '他者の消しゴム' where 品目コード = 'B'");
        QTest::keyClick(e, Qt::Key_F7);
        QVERIFY(e->txtName->isReadOnly());
        delete e;
    }

    // A date box holding no date, stored with F11 while the focus stays in it: refused with its
    // own message, the focus left there; a short real date is written out and stored.
    void dateBoxChecksItselfFirst_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        for (const char *v : {"2011/02/30", "0000/01/01", "abc", "2011/13/01"})
            QTest::addRow("%s", v) << QString::fromUtf8(v) << QStringLiteral("購入日が不正です。") << QString::fromUtf8(v);
        QTest::addRow("short date") << "2011/2/3" << "" << "2011/02/03";
        QTest::addRow("empty") << "" << "" << "";
    }
    void dateBoxChecksItselfFirst()
    {
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        if (!Items::open(TestDb::Embedded, m_case.h))
            return;
        auto *e = new DatedItemEditor;
        e->setRecords({"A", "B", "C"}, 0);
        e->show();
        QVERIFY(QTest::qWaitForWindowActive(e));
        e->txtName->setText("鉛筆2");
        e->txtDate->setFocus();
        e->txtDate->setText(value);
        QTest::keyClick(e->txtDate, Qt::Key_F11);
        QCOMPARE(rec().shown.empty() ? QString() : rec().lastText(), message);
        QCOMPARE(e->txtDate->text(), shown);
        QCOMPARE(Items::name("A"), message.isEmpty() ? QStringLiteral("鉛筆2") : QStringLiteral("鉛筆"));
        if (!message.isEmpty()) {
            QCOMPARE(rec().lastTitle(), QStringLiteral("購入日不正"));
            QCOMPARE(QApplication::focusWidget(), e->txtDate);
            QVERIFY(e->isChanged());
        }
        rec().setNextAnswer(MsgBox::AnsNo);
        delete e;
    }

    // The server goes away while a record is edited: one message saying so, the edits stay on
    // screen, and the next 更新 connects again and stores them.
    void lostServerKeepsTheEdits()
    {
        TestDb::OwnServer server;
        if (!server.start())
            return;
        GobjCADO = std::make_unique<CADO>();
        GobjCADO->GstrDB = server.dataLink();
        GobjCADO->GfncblnConnection(true);
        QVERIFY(GobjCADO->GfncblnConnection());
        CADO &db = *GobjCADO;
        Items::exec(db, "drop table if exists 品目一覧");
        Items::exec(db, "drop table if exists 排他制御");
        Items::exec(db, "create table 品目一覧 (会社コード varchar(10), 品目コード varchar(10), 品目名称 varchar(40),"
                        " primary key (会社コード, 品目コード))");
        Items::exec(db, "create table 排他制御 (会社コード varchar(10), 画面 varchar(40), キーコード varchar(100),"
                        " 使用社員番号 varchar(10), 使用社員氏名 varchar(40), primary key (会社コード, 画面, キーコード))");
        Items::exec(db, "insert into 品目一覧 values ('01', 'A', '鉛筆')");
        GstrKaishaCd = QStringLiteral("01");
        GstrShainBng = QStringLiteral("000001");
        GstrShainName = QStringLiteral("山田　太郎");
        GblnMasterKoushin = true;
        auto *e = new ItemEditor;
        e->setRecords({"A"}, 0);
        e->show();
        e->txtName->setText("鉛筆2");
        QVERIFY(server.stop());
        QVERIFY(server.start());
        QVERIFY(!e->saveRecord());
        QCOMPARE(rec().shown.size(), size_t(1));
        QVERIFY2(rec().lastText().startsWith(QStringLiteral("データベースとの接続が切れました。")), qPrintable(rec().lastText()));
        QCOMPARE(e->txtName->text(), QStringLiteral("鉛筆2"));
        QVERIFY(button(e, "cmdUpdate")->isEnabled());
        QVERIFY(e->saveRecord());
        QCOMPARE(rec().shown.size(), size_t(1));
        QCOMPARE(Items::name("A"), QStringLiteral("鉛筆2"));
        delete e;
        GobjCADO.reset();
    }

    // The first failed check is shown and its field gets the focus; nothing is written.
    void checkFailure()
    {
        ItemEditor *e = open(0);
        if (!e)
            return;
        QVERIFY(QTest::qWaitForWindowActive(e));
        e->txtName->clear();
        e->txtCode->setFocus();
        rec().setNextAnswer(MsgBox::AnsOk);
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(rec().lastText(), QStringLiteral("品目名称が未入力です。"));
        QCOMPARE(rec().lastTitle(), QStringLiteral("品目名称未入力"));
        QCOMPARE(QApplication::focusWidget(), e->txtName);
        QCOMPARE(Items::name("A"), QStringLiteral("鉛筆"));
        QVERIFY(button(e, "cmdUpdate")->isEnabled());
    }

    // 別名保存 inserts the fields under the new code and leaves the shown record; onto a code that
    // exists it fails and leaves an unsaved new record, which 更新 then inserts.
    void saveUnderAnotherCode_data() { TestDb::addKinds(); }
    void saveUnderAnotherCode()
    {
        if (!Items::open(TestDb::currentKind(), m_case.h))
            return;
        auto *e = new BetumeiItemEditor;
        e->setRecords({"A", "B", "C"}, 1);
        e->show();
        QSignalSpy saved(e, &RecordEditor::recordSaved);
        QVERIFY(!button(e, "cmdBetumei")->isEnabled());
        e->txtName->setText(QStringLiteral("筆箱"));
        QVERIFY(!button(e, "cmdBetumei")->isEnabled());
        e->txtCode->setText(QStringLiteral("C"));
        QVERIFY(button(e, "cmdBetumei")->isEnabled());
        QTest::keyClick(e, Qt::Key_F9);
        QCOMPARE(rec().lastTitle(), QStringLiteral("データ重複"));
        QVERIFY(!e->isStored());
        QCOMPARE(e->mode(), RecordEditor::Mode::New);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!move(e, i)->isEnabled());
        QVERIFY(button(e, "cmdUpdate")->isEnabled());
        QCOMPARE(Items::name("B"), QStringLiteral("消しゴム"));
        QCOMPARE(Items::name("C"), QStringLiteral("定規"));

        e->txtCode->setText(QStringLiteral("D"));
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(Items::name("D"), QStringLiteral("筆箱"));
        QCOMPARE(Items::name("B"), QStringLiteral("消しゴム"));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.at(0).at(0).toString(), QStringLiteral("D"));

        // From a stored record it ends on the copy, in modify mode, holding the copy's row.
        e->txtName->setText(QStringLiteral("筆箱２"));
        e->txtCode->setText(QStringLiteral("E"));
        button(e, "cmdBetumei")->click();
        QCOMPARE(Items::name("E"), QStringLiteral("筆箱２"));
        QCOMPARE(Items::name("D"), QStringLiteral("筆箱"));
        QCOMPARE(e->currentKey(), QStringLiteral("E"));
        QCOMPARE(e->mode(), RecordEditor::Mode::Modify);
        QVERIFY(e->keys().contains(QStringLiteral("E")));
        QVERIFY(!button(e, "cmdBetumei")->isEnabled());
        QCOMPARE(Items::holder("E"), QStringLiteral("000001：山田　太郎"));
        QVERIFY(!move(e, 3)->isEnabled()); // the copy comes after the opener's rows
        QVERIFY(move(e, 0)->isEnabled());
    }

    // Opened from a screen whose row covers the records, the editor takes no row of its own and
    // is read-only while another user holds the opener's row.
    void openerRowCovers_data()
    {
        QTest::addColumn<QString>("openerHolder");
        QTest::addColumn<QString>("title");
        QTest::addRow("opener held by another") << "000002：鈴木　花子" << "Korvani － 品目情報　「000002：鈴木　花子」使用中";
        QTest::addRow("opener free") << "" << "Korvani － 品目情報";
    }
    void openerRowCovers()
    {
        QFETCH(QString, openerHolder);
        QFETCH(QString, title);
        if (!Items::open(TestDb::Embedded, m_case.h))
            return;
        GstrTitle = QStringLiteral("Korvani － ");
        auto *e = new BetumeiItemEditor;
        e->covered = true;
        e->openerHolder = openerHolder;
        e->setRecords({"A", "B", "C"}, 0);
        e->show();
        QCOMPARE(e->windowTitle(), title);
        QCOMPARE(e->txtName->isReadOnly(), !openerHolder.isEmpty());
        QCOMPARE(Items::holder("A"), QString());
        e->txtName->setText(QStringLiteral("x"));
        QCOMPARE(button(e, "cmdUpdate")->isEnabled(), openerHolder.isEmpty());
    }

    // The store-on-leave form: a changed record is stored without a question when the editor
    // moves or closes; a failed store keeps it on the record, or open, with the changes.
    void storesOnLeave_data()
    {
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("failSave");
        Items::both("moved, stored", false, false);
        Items::both("moved, failed store stays", false, true);
        Items::both("closed, stored", true, false);
        Items::both("closed, failed store stays open", true, true);
    }
    void storesOnLeave()
    {
        QFETCH(bool, close);
        QFETCH(bool, failSave);
        if (!Items::open(TestDb::currentKind(), m_case.h))
            return;
        QPointer<ItemEditor> e = new ItemEditor(RecordEditor::Form::StoresOnLeave);
        e->setRecords({"A", "B", "C"}, 0);
        e->show();
        e->failSave = failSave;
        QTest::keyClicks(e->txtName, QStringLiteral("2"));
        if (close)
            e->close();
        else
            QTest::keyClick(e, Qt::Key_F7);
        QVERIFY(rec().shown.empty());
        QCOMPARE(Items::name("A"), failSave ? QStringLiteral("鉛筆") : QStringLiteral("鉛筆2"));
        if (close) {
            QCOMPARE(e.isNull() || e->isUnloading(), !failSave);
        } else {
            QCOMPARE(e->txtCode->text(), failSave ? QStringLiteral("A") : QStringLiteral("B"));
        }
        if (failSave) {
            QCOMPARE(e->txtName->text(), QStringLiteral("鉛筆2"));
            QVERIFY(button(e, "cmdUpdate")->isEnabled());
        }
    }

    // The one-record forms have no moves (Home and End stay in the fields); the one without an
    // exclusive-use row takes none, the other holds the record's row.
    void singleForms_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("holder");
        Items::both("one record", int(RecordEditor::Form::Single), QString("000001：山田　太郎"));
        Items::both("one record without the row", int(RecordEditor::Form::SingleUnlocked), QString());
    }
    void singleForms()
    {
        QFETCH(int, form);
        QFETCH(QString, holder);
        if (!Items::open(TestDb::currentKind(), m_case.h))
            return;
        auto *e = new ItemEditor(RecordEditor::Form(form));
        e->setRecords({"B"}, 0);
        e->show();
        QVERIFY(!move(e, 0) && !e->findChild<QWidget *>(QStringLiteral("fraData")));
        QCOMPARE(Items::holder("B"), holder);
        QVERIFY(!e->txtName->isReadOnly());
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClick(e, Qt::Key_F8);
        QCOMPARE(e->txtCode->text(), QStringLiteral("B"));
        e->txtName->setText(QStringLiteral("消しゴム2"));
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(Items::name("B"), QStringLiteral("消しゴム2"));
        QCOMPARE(Items::holder("B"), holder);
    }

    // A paged editor: each page names itself in the caption and its help id; a switch away from
    // a changed record asks 更新確認 (Yes stores and switches, No drops and switches, a failed
    // store stays on the page); a page whose switch asks nothing keeps the changes.
    void pages_data()
    {
        QTest::addColumn<bool>("asks");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("failSave");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        Items::both("yes stores and switches", true, int(MsgBox::AnsYes), false, 1, QString("鉛筆2"), QString("鉛筆2"));
        Items::both("no drops and switches", true, int(MsgBox::AnsNo), false, 1, QString("鉛筆"), QString("鉛筆"));
        Items::both("a failed store stays", true, int(MsgBox::AnsYes), true, 0, QString("鉛筆"), QString("鉛筆2"));
        Items::both("one record over both pages", false, 0, false, 1, QString("鉛筆"), QString("鉛筆2"));
    }
    void pages()
    {
        QFETCH(bool, asks);
        QFETCH(int, answer);
        QFETCH(bool, failSave);
        QFETCH(int, page);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        if (!Items::open(TestDb::currentKind(), m_case.h))
            return;
        GstrTitle = QStringLiteral("Korvani － ");
        auto *e = new ItemEditor;
        auto *options = new QHBoxLayout;
        e->addPage(QStringLiteral("optPage"), QStringLiteral("一"), new QLabel(QStringLiteral("1")), options,
                   QStringLiteral("＜一＞"), 100, asks);
        e->addPage(QStringLiteral("optPage"), QStringLiteral("二"), new QLabel(QStringLiteral("2")), options,
                   QStringLiteral("＜二＞"), 101, asks);
        e->setRecords({"A", "B", "C"}, 0);
        e->show();
        QCOMPARE(e->windowTitle(), QStringLiteral("Korvani － 品目情報＜一＞"));
        QCOMPARE(e->property("HelpContextID").toInt(), 100);
        e->failSave = failSave;
        QTest::keyClicks(e->txtName, QStringLiteral("2"));
        if (asks)
            rec().setNextAnswer(MsgBox::Answer(answer));
        auto *two = e->findChild<QRadioButton *>(QStringLiteral("optPage_1"));
        QVERIFY(two);
        two->click();
        QCOMPARE(rec().shown.size(), size_t(asks ? 1 : 0));
        if (asks) {
            QCOMPARE(rec().lastText(), kQuestion);
            QCOMPARE(rec().lastTitle(), QStringLiteral("更新確認"));
        }
        QCOMPARE(e->page(), page);
        QCOMPARE(e->pageStack()->currentIndex(), page);
        QCOMPARE(e->pageButton(page)->isChecked(), true);
        QCOMPARE(e->pageButton(1 - page)->isChecked(), false);
        QCOMPARE(e->windowTitle(), page == 0 ? QStringLiteral("Korvani － 品目情報＜一＞") : QStringLiteral("Korvani － 品目情報＜二＞"));
        QCOMPARE(e->property("HelpContextID").toInt(), 100 + page);
        QCOMPARE(Items::name("A"), stored);
        QCOMPARE(e->txtName->text(), shown);
        if (!asks)
            rec().setNextAnswer(MsgBox::AnsNo); // the changes are still to be left on closing
    }
};

QTEST_MAIN(TstRecordEditor)
#include "tst_recordeditor.moc"
