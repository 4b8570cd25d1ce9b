#include "app/apptest.h"
#include "core/gui/fields.h"
#include "core/haita.h"
#include "orgfixture.h"
#include "core/gui/spinbar.h"
#include "core/storenotice.h"
#include "organisation/gui/bukajoho.h"
#include "organisation/gui/honshasitenjoho.h"
#include "organisation/gui/organisation_screens.h"
#include "organisation/gui/shozokulist.h"
#include "organisation/gui/uniteditor.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace Organisation;
using OrgFixture::rows;

// The frame of the unit editors, run for each editor on it: opened from the organisation list
// on office 10 (本社), whose department A (営業部) holds the sections a, b and c and whose
// departments are A, B and C.
namespace {

const Haita::Holder kOther{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木　花子")};
// The editors on the frame.
const QList<Level> kEditors{Level::Bumon, Level::Buka};
const QString kQuestion = QStringLiteral("データ内容が変更されています。\r更新しますか？");

struct Kind
{
    Level level;
    QString screen, prefix;
    QString nameOf(const QString &code) const // the stored name of a unit
    {
        const QStringList r = level == Level::Bumon
                                  ? rows("select 部門名称 from 部門一覧 where 事業所コード = '10' and 部門コード = ?", {code})
                                  : rows("select 部課名称 from 部課一覧 where 事業所コード = '10' and 部門コード = 'A'"
                                         " and 部課コード = ?",
                                         {code});
        return r.value(0, QStringLiteral("(none)"));
    }
    QString keyOf(const QString &code) const { return (level == Level::Bumon ? QStringLiteral("10") : QStringLiteral("10A")) + code; }
};

Kind kindOf(int level)
{
    return level == int(Level::Bumon) ? Kind{Level::Bumon, QStringLiteral("部門情報"), QStringLiteral("Bumon")}
                                      : Kind{Level::Buka, QStringLiteral("部課情報"), QStringLiteral("Buka")};
}

void seed()
{
    OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
    for (const char *d : {"A", "B", "C"})
        OrgFixture::dept("10", QString::fromUtf8(d), QStringLiteral("部") + QString::fromUtf8(d), "2000/01/01");
    OrgFixture::section("10", "A", "", "2000/01/01");
    for (const char *k : {"a", "b", "c"})
        OrgFixture::section("10", "A", QString::fromUtf8(k), "2000/01/01");
}

QPushButton *move(QWidget *w, int i) { return arrayItem<QPushButton>(w, QStringLiteral("cmdDataMove"), i); }
} // namespace

class TstUnitEditor : public QObject
{
    Q_OBJECT
    OrgFixture::Case m_case;
    QPointer<ShozokuList> m_list;

    void addKinds()
    {
        QTest::addColumn<int>("level");
        for (Level l : kEditors)
            for (const char *kind : {"embedded", "server"})
                QTest::addRow("%s/%s", l == Level::Bumon ? "department" : "section", kind) << int(l);
    }

    // The list on office 10 (and department A), the editor of the level opened on row `index`
    // (-1: a new unit through 新規).
    UnitEditor *open(const Kind &k, int index)
    {
        if (!m_case.open())
            return nullptr;
        seed();
        m_list = new ShozokuList;
        m_list->MstrNenGetudo = QStringLiteral("2010 4");
        m_list->show();
        m_list->setActiveGrid(k.level);
        if (index < 0) {
            m_list->cmdNew_Click();
        } else {
            m_list->selectRow(k.level, index);
            m_list->cmdModify_Click();
        }
        return qobject_cast<UnitEditor *>(Screens::find(k.screen));
    }

private slots:
    void initTestCase()
    {
        AppTest::init();
        Organisation::registerScreens();
    }
    void init() { m_case.init(); }
    void cleanup()
    {
        AppTest::cleanup();
        m_case.cleanup();
    }

    // Opened on the middle unit of three: its fields and parents, every move enabled; the last
    // one disables next and last.
    void openAndMove_data() { addKinds(); }
    void openAndMove()
    {
        QFETCH(int, level);
        const Kind k = kindOf(level);
        UnitEditor *e = open(k, 1);
        if (!e)
            return;
        QCOMPARE(e->mode(), RecordEditor::Mode::Modify);
        QCOMPARE(e->txtCd->text(), k.level == Level::Bumon ? QStringLiteral("B") : QStringLiteral("b"));
        QCOMPARE(e->lblJigyosho->text(), QStringLiteral("10：本社"));
        QCOMPARE(e->lblJigyosho->property("Tag").toString(), QStringLiteral("10"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(move(e, i)->isEnabled());
        QTest::keyClick(e, Qt::Key_F7);
        QCOMPARE(e->txtCd->text(), k.level == Level::Bumon ? QStringLiteral("C") : QStringLiteral("c"));
        QVERIFY(!move(e, 2)->isEnabled());
        QVERIFY(!move(e, 3)->isEnabled());
        QVERIFY(move(e, 1)->isEnabled());
        QTest::keyClick(e, Qt::Key_F5);
        QCOMPARE(e->txtCd->text(), k.level == Level::Bumon ? QStringLiteral("A") : QStringLiteral("a"));
    }

    // A changed unit and "next": Yes saves and moves, No drops and moves, a failing save stays.
    void movePrompt_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("emptyShort"); // the short name emptied: the check fails
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shownIndex");
        for (Level l : kEditors)
            for (const char *kind : {"embedded", "server"}) {
                const char *unit = l == Level::Bumon ? "department" : "section";
                QTest::addRow("%s yes saves/%s", unit, kind) << int(l) << int(MsgBox::AnsYes) << false << "新名" << 1;
                QTest::addRow("%s no drops/%s", unit, kind) << int(l) << int(MsgBox::AnsNo) << false << "" << 1;
                QTest::addRow("%s failed save stays/%s", unit, kind) << int(l) << int(MsgBox::AnsYes) << true << "" << 0;
            }
    }
    void movePrompt()
    {
        QFETCH(int, level);
        QFETCH(int, answer);
        QFETCH(bool, emptyShort);
        QFETCH(QString, stored);
        QFETCH(int, shownIndex);
        const Kind k = kindOf(level);
        UnitEditor *e = open(k, 0);
        if (!e)
            return;
        const QString code = e->txtCd->text();
        const QString before = k.nameOf(code);
        e->txtName->setText(QStringLiteral("新名"));
        if (emptyShort)
            e->txtRyaku->clear();
        m_case.msg->rec.setNextAnswer(MsgBox::Answer(answer));
        QTest::keyClick(e, Qt::Key_F7);
        QCOMPARE(m_case.msg->rec.shown.front().text, kQuestion);
        QCOMPARE(k.nameOf(code), stored.isEmpty() ? before : stored);
        QCOMPARE(e->index(), shownIndex);
        if (emptyShort)
            QCOMPARE(m_case.msg->rec.lastTitle(), k.level == Level::Bumon ? QStringLiteral("部門略称未入力")
                                                                         : QStringLiteral("部課略称未入力"));
    }

    // 新規: a new unit from 1900/01/01 without moves; its save enables "next", which starts a
    // further new unit under the same parents; saving that inserts again.
    void nextInNewMode_data() { addKinds(); }
    void nextInNewMode()
    {
        QFETCH(int, level);
        const Kind k = kindOf(level);
        UnitEditor *e = open(k, -1);
        if (!e)
            return;
        QCOMPARE(e->mode(), RecordEditor::Mode::New);
        QCOMPARE(e->txtStart->text(), QStringLiteral("1900/01/01"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(!move(e, i)->isEnabled());
        const auto enter = [&](const char *code) {
            e->txtCd->setText(QString::fromUtf8(code));
            e->txtName->setText(QStringLiteral("新") + QString::fromUtf8(code));
            e->txtRyaku->setText(QStringLiteral("新"));
            if (auto *branch = e->findChild<QComboBox *>(QStringLiteral("cmbHonshaSiten")))
                branch->setCurrentIndex(0);
            QTest::keyClick(e, Qt::Key_F11);
        };
        enter("X");
        QVERIFY(m_case.msg->rec.shown.empty());
        QVERIFY(move(e, 2)->isEnabled());
        QTest::keyClick(e, Qt::Key_F7);
        QCOMPARE(e->txtCd->text(), QString());
        QCOMPARE(e->lblJigyosho->text(), QStringLiteral("10：本社"));
        enter("Y");
        QCOMPARE(k.nameOf(QStringLiteral("X")), QStringLiteral("新X"));
        QCOMPARE(k.nameOf(QStringLiteral("Y")), QStringLiteral("新Y"));
    }

    // An update scope outside the unit shows it read-only; a unit held by another user shows the
    // holder, and typing enables nothing.
    void access_data() { addKinds(); }
    void access()
    {
        QFETCH(int, level);
        const Kind k = kindOf(level);
        // Scope 1 changes no department, and a section only when it is the user's own (z).
        if (!m_case.open())
            return;
        seed();
        GstrTitle = QStringLiteral("Korvani － ");
        GintKojinKoushin = 1;
        GstrJigyoshoCd = QStringLiteral("10");
        GstrBumonCd = QStringLiteral("A");
        GstrBukaCd = QStringLiteral("z");
        QCOMPARE(Haita::take(*m_case.h.db, kOther, k.screen, k.keyOf(k.level == Level::Bumon ? "B" : "b")), QString());
        m_list = new ShozokuList;
        m_list->MstrNenGetudo = QStringLiteral("2010 4");
        m_list->show();
        m_list->setActiveGrid(k.level);
        m_list->cmdModify_Click();
        auto *e = qobject_cast<UnitEditor *>(Screens::find(k.screen));
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), QStringLiteral("Korvani － ") + k.screen + QStringLiteral("　（読み取り専用）"));
        QVERIFY(e->txtName->isReadOnly());
        GintKojinKoushin = 4;
        QTest::keyClick(e, Qt::Key_F7);
        QCOMPARE(e->windowTitle(), QStringLiteral("Korvani － ") + k.screen + QStringLiteral("　「000002：鈴木　花子」使用中"));
        QTest::keyClicks(e->txtName, QStringLiteral("x"));
        QVERIFY(!e->findChild<QPushButton *>(QStringLiteral("cmdUpdate"))->isEnabled());
        QTest::keyClick(e, Qt::Key_F7);
        QCOMPARE(e->windowTitle(), QStringLiteral("Korvani － ") + k.screen);
        QCOMPARE(rows("select キーコード from 排他制御 where 画面 = ? and 使用社員番号 = '000001'", {k.screen}),
                 QStringList({k.keyOf(k.level == Level::Bumon ? "C" : "c")}));
        e->close();
        QCOMPARE(rows("select キーコード from 排他制御 where 画面 = ? and 使用社員番号 = '000001'", {k.screen}),
                 QStringList());
    }

    // The unit price of a section: a new one starts at 4,000, the spin steps by 100 and never
    // below 0, "*" types "000", the separators show once the field is left, and an emptied
    // field stores 0.
    void sectionPrice_data() { TestDb::addKinds(); }
    void sectionPrice()
    {
        auto *e = qobject_cast<BukaJoho *>(open(kindOf(int(Level::Buka)), -1));
        if (!e)
            return;
        QCOMPARE(e->txtTanka->text(), QStringLiteral("4,000"));
        e->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e));
        e->vsbMoney->stepUp();
        QCOMPARE(e->txtTanka->value(), 4100);
        e->txtTanka->setText(QStringLiteral("50"));
        e->vsbMoney->stepDown();
        QCOMPARE(e->txtTanka->value(), 50);
        e->txtTanka->setFocus();
        e->txtTanka->selectAll();
        QTest::keyClicks(e->txtTanka, QStringLiteral("12*"));
        QCOMPARE(e->txtTanka->text(), QStringLiteral("12000"));
        e->txtTel->setFocus();
        QCOMPARE(e->txtTanka->text(), QStringLiteral("12,000"));

        e->txtCd->setText(QStringLiteral("d"));
        e->txtName->setText(QStringLiteral("新課"));
        e->txtRyaku->setText(QStringLiteral("新"));
        e->cmbHonshaSiten->setCurrentIndex(0);
        e->txtTanka->clear();
        QTest::keyClick(e, Qt::Key_F11);
        QVERIFY(m_case.msg->rec.shown.empty());
        QCOMPARE(rows("select 本社支店コード, 標準単価 from 部課一覧 where 部課コード = 'd'"), QStringList({"01|0"}));
    }

    // The branch editor opened from a section's 参照 stores a new short name: the section editor
    // shows its branch list anew with that branch chosen. A branch stored from elsewhere leaves
    // the section editor as it is.
    void branchStoredForTheOpener_data() { TestDb::addKinds(); }
    void branchStoredForTheOpener()
    {
        auto *e = qobject_cast<BukaJoho *>(open(kindOf(int(Level::Buka)), 1));
        if (!e)
            return;
        GblnMasterKoushin = true;
        QCOMPARE(e->cmbHonshaSiten->currentText(), QStringLiteral("01："));
        e->cmdRefHonshaSiten->click();
        auto *branch = qobject_cast<HonshaSitenJoho *>(Screens::find(HonshaSitenJoho::kGamen));
        QVERIFY(branch);
        branch->txtName->setText(QStringLiteral("東京本社"));
        branch->txtRyaku->setText(QStringLiteral("東京"));
        QTest::keyClick(branch, Qt::Key_F11);
        QVERIFY(m_case.msg->rec.shown.empty());
        QCOMPARE(e->cmbHonshaSiten->currentText(), QStringLiteral("01：東京"));
        e->cmbHonshaSiten->setCurrentIndex(-1);
        emit StoreNotice::instance().branchStored(m_list.data(), QStringLiteral("01"));
        QCOMPARE(e->cmbHonshaSiten->currentIndex(), -1);
    }

    // Filled from a unit's codes on the reference date alone, as the timesheet's views do: the
    // unit with its parent, no moves; codes without a version show nothing.
    void showStored_data() { addKinds(); }
    void showStored()
    {
        QFETCH(int, level);
        const Kind k = kindOf(level);
        if (!m_case.open())
            return;
        seed();
        auto *e = qobject_cast<UnitEditor *>(Screens::create(k.screen));
        QVERIFY(e);
        e->MstrSimeDate = QStringLiteral("2010/ 4/20");
        const bool dept = k.level == Level::Bumon;
        QVERIFY(!e->showStored(QStringLiteral("10"), dept ? QStringLiteral("Q") : QStringLiteral("A"), QStringLiteral("q")));
        QVERIFY(e->showStored(QStringLiteral("10"), dept ? QStringLiteral("B") : QStringLiteral("A"), QStringLiteral("b")));
        e->show();
        QCOMPARE(e->txtCd->text(), dept ? QStringLiteral("B") : QStringLiteral("b"));
        QCOMPARE(e->lblJigyosho->text(), QStringLiteral("10：本社"));
        if (!dept)
            QCOMPARE(e->lblBumon->text(), QStringLiteral("A：部A"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(!move(e, i)->isEnabled());
    }

    // A validity date holding no date, stored with F11 while the focus stays in it: refused
    // with the field's message, the focus left there, nothing stored. The office editor shows
    // its dates; the department and section editors keep theirs unseen, as their openers fill
    // them, and refuse such a date all the same.
    void datesThatAreNoDates_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("name");
        const QList<std::pair<Level, const char *>> editors{{Level::Jigyosho, "office"}, {Level::Bumon, "department"},
                                                            {Level::Buka, "section"}};
        const char *fields[][2] = {{"txtStart", "設置開始日"}, {"txtEnd", "設置終了日"}};
        for (const auto &[level, editor] : editors)
            for (const auto &f : fields)
                for (const char *v : {"2011/02/30", "0000/01/01", "abc", "2011/13/01"})
                    for (const char *kind : {"embedded", "server"})
                        QTest::addRow("%s %s %s/%s", editor, f[0], v, kind)
                            << int(level) << QString::fromUtf8(f[0]) << QString::fromUtf8(v) << QString::fromUtf8(f[1]);
    }
    void datesThatAreNoDates()
    {
        QFETCH(int, level);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, name);
        const bool office = level == int(Level::Jigyosho);
        const Kind k = office ? Kind{Level::Jigyosho, QStringLiteral("事業所情報"), QStringLiteral("Jigyosho")} : kindOf(level);
        UnitEditor *e = open(k, 0);
        if (!e)
            return;
        const QString dates = QStringLiteral("select 設置開始日, 設置終了日, 設置有効日 from %1 order by 1")
                                  .arg(office ? QStringLiteral("事業所一覧")
                                              : level == int(Level::Bumon) ? QStringLiteral("部門一覧") : QStringLiteral("部課一覧"));
        const QStringList before = rows(dates);
        QApplication::setActiveWindow(e);
        auto *box = e->findChild<QLineEdit *>(field);
        QVERIFY(box);
        if (office)
            box->setFocus();
        box->setText(value); // as pasted: typed, the key filter takes no letters
        QTest::keyClick(office ? static_cast<QWidget *>(box) : e, Qt::Key_F11);
        QCOMPARE(m_case.msg->rec.lastText(), name + QStringLiteral("が不正です。"));
        QCOMPARE(m_case.msg->rec.lastTitle(), name + QStringLiteral("不正"));
        if (office)
            QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->text(), value);
        QCOMPARE(rows(dates), before);
        m_case.msg->rec.setNextAnswer(MsgBox::AnsNo);
        e->close();
    }

    // Closing puts the list's grid on the unit shown last and shows the list again.
    void closePositionsList_data() { addKinds(); }
    void closePositionsList()
    {
        QFETCH(int, level);
        const Kind k = kindOf(level);
        UnitEditor *e = open(k, 0);
        if (!e)
            return;
        QVERIFY(m_list->isHidden());
        QTest::keyClick(e, Qt::Key_F8);
        e->close();
        QVERIFY(m_list->isVisible());
        QCOMPARE(m_list->grid(k.level)->currentRow(), 2);
        QCOMPARE(m_list->selIdx(k.level), 2);
    }
};

QTEST_MAIN(TstUnitEditor)
#include "tst_uniteditor.moc"
