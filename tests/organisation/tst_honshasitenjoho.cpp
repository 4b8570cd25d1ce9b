#include "core/gui/screens.h"
#include "core/gui/listgrid.h"
#include "core/haita.h"
#include "employees/postal_dialog.h"
#include "organisation/gui/honshasitenjoho.h"
#include "organisation/gui/kaishajoho.h"
#include "organisation/gui/organisation_screens.h"
#include "organisation/kaisha_lists.h"
#include "orgfixture.h"
#include "timesheet/kinmuhyo_fixture.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

// The head office and branch editor as the company settings' branch list opens it: a new branch
// stored and the list following it, the postal code filling the address, another user's row.

using namespace KinmuFixture;
using Organisation::HonshaSitenJoho;
using OrgFixture::rows;

namespace {
const Haita::Holder kOther{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木　花子")};

void exec(const QString &sql, const QVariantList &params = {})
{
    QVERIFY2(GobjCADO->GfncblnExecute(sql, params, false), qPrintable(GobjCADO->lastErrorText()));
}
QPushButton *update(QWidget *w) { return w->findChild<QPushButton *>(QStringLiteral("cmdUpdate")); }
QPushButton *move(QWidget *w, int i) { return arrayItem<QPushButton>(w, QStringLiteral("cmdDataMove"), i); }
QString cell(const ListGrid *g, int r, int c) { return g->model()->index(r, c).data().toString(); }

} // namespace

class TstHonshaSitenJoho : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;
    QPointer<KaishaJoho> m_s;

    MsgBox::Recorder &rec() { return m_msg->rec; }
    HonshaSitenJoho *editor() { return qobject_cast<HonshaSitenJoho *>(Screens::find(HonshaSitenJoho::kGamen)); }
    // The settings screen with its branch list, and the editor opened by 新規 or 修正 (row 0).
    HonshaSitenJoho *openFromSettings(bool isNew)
    {
        m_s = new KaishaJoho;
        m_s->show();
        if (!m_s->cmdHonshaSitenNew->isEnabled())
            return nullptr;
        if (isNew) {
            m_s->cmdHonshaSitenNew->click();
        } else {
            m_s->fxgHonshaSiten->selectRow(0);
            m_s->cmdHonshaSitenModify->click();
        }
        return editor();
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Organisation::registerScreens();
        Screens::add(QStringLiteral("郵便番号検索"), [] { return new YuubinKensaku; });
    }
    void init()
    {
        m_msg = std::make_unique<ScopedMessages>();
        m_h = open(TestDb::Embedded);
        if (m_h.db) {
            exec(QStringLiteral("insert into 郵便番号 values ('1234567', '東京都', '千代田区', '丸の内')"));
            GblnMasterKoushin = true;
        }
    }
    void cleanup()
    {
        for (Screen *s : Screens::loaded()) {
            if (auto *r = qobject_cast<RecordEditor *>(s); r && update(r)->isEnabled())
                rec().setNextAnswer(MsgBox::AnsNo);
            s->close();
        }
        for (Screen *s : Screens::loaded())
            delete s;
        delete m_s;
        KinmuFixture::cleanup();
        m_h = {};
        m_msg.reset();
    }

    // 新規 of the list: a new branch stored with its postal code and address, the list showing it
    // at once and positioned on it after the editor has closed.
    void newBranchStoredAndListed()
    {
        if (!m_h.db)
            return;
        HonshaSitenJoho *e = openFromSettings(true);
        QVERIFY(e);
        QVERIFY(e->isVisible());
        QVERIFY(!m_s->isVisible());
        QVERIFY(e->windowTitle().endsWith(QStringLiteral("本社支店情報")));
        QVERIFY(!move(e, 2)->isEnabled());
        QTest::keyClicks(e->txtCd, QStringLiteral("03"));
        e->txtName->setText(QStringLiteral("名古屋支店"));
        e->txtRyaku->setText(QStringLiteral("名古屋"));
        QTest::keyClicks(e->mskYuubin, QStringLiteral("1234567"));
        e->txtTel->setText(QStringLiteral("052-000-0000"));
        QVERIFY(update(e)->isEnabled());
        update(e)->click();
        QVERIFY(!update(e)->isEnabled());
        QCOMPARE(rows(QStringLiteral("select 本社支店コード, 本社支店名称, 本社支店略称, 郵便番号, 住所, 電話代表 from 本社支店一覧 "
                                     "where 本社支店コード = '03'")),
                 QStringList{QStringLiteral("03|名古屋支店|名古屋|123-4567|東京都千代田区丸の内|052-000-0000")});
        QCOMPARE(cell(m_s->fxgHonshaSiten, 1, 0), QStringLiteral("03"));
        QCOMPARE(m_s->fxgHonshaSiten->currentRow(), 1);
        QCOMPARE(m_s->lblHonshaSitenNum->text(), QStringLiteral("2"));
        // The grid moved elsewhere meanwhile: closing positions it on the editor's branch again.
        m_s->fxgHonshaSiten->selectRow(2);
        e->close();
        QTRY_VERIFY(m_s->isVisible());
        QCOMPARE(m_s->fxgHonshaSiten->currentRow(), 1);
        QVERIFY(m_s->cmdHonshaSitenModify->isEnabled());
    }

    // A stored branch opens with its values; a changed name is stored on the version shown.
    void storedBranchUpdated()
    {
        if (!m_h.db)
            return;
        exec(QStringLiteral("update 本社支店一覧 set 郵便番号 = '123-4567', 住所 = '丸の内一丁目' where 本社支店コード = '01'"));
        HonshaSitenJoho *e = openFromSettings(false);
        QVERIFY(e);
        QCOMPARE(e->txtCd->text(), QStringLiteral("01"));
        QCOMPARE(e->mskYuubin->displayText(), QStringLiteral("123-4567"));
        // Filling from the stored version leaves its address as stored.
        QCOMPARE(e->txtJuusho->text(), QStringLiteral("丸の内一丁目"));
        QVERIFY(!update(e)->isEnabled());
        e->txtName->setText(QStringLiteral("東京本店"));
        update(e)->click();
        QCOMPARE(rows(QStringLiteral("select 本社支店名称, 住所 from 本社支店一覧 where 本社支店コード = '01'")),
                 QStringList{QStringLiteral("東京本店|丸の内一丁目")});
        QCOMPARE(cell(m_s->fxgHonshaSiten, 0, 1), QStringLiteral("東京本店"));
    }

    // Typing the postal code replaces the address: empty until complete and for an unknown code.
    void postalLookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");
        QTest::newRow("known") << "1234567" << "東京都千代田区丸の内";
        QTest::newRow("incomplete") << "123456" << "";
        QTest::newRow("unknown") << "7654321" << "";
    }
    void postalLookUp()
    {
        if (!m_h.db)
            return;
        QFETCH(QString, typed);
        QFETCH(QString, address);
        HonshaSitenJoho *e = openFromSettings(true);
        QVERIFY(e);
        e->txtJuusho->setText(QStringLiteral("前の住所"));
        e->mskYuubin->setFocus();
        e->mskYuubin->setCursorPosition(0);
        QTest::keyClicks(e->mskYuubin, typed);
        QCOMPARE(e->txtJuusho->text(), address);
    }

    // 〒: ＯＫ in 郵便番号検索 hands its code (with the hyphen) and the address chosen, not the
    // first one of that code, to the branch's fields; the branch then has a change to store.
    // キャンセル hands nothing back.
    void postalSearchFills()
    {
        if (!m_h.db)
            return;
        exec(QStringLiteral("insert into 郵便番号 values ('1230037', '東京都', '港区', '芝'), ('1230037', '東京都', "
                            "'港区', '芝公園')"));
        HonshaSitenJoho *e = openFromSettings(false);
        QVERIFY(e);
        QVERIFY(e->cmdYuubin->isEnabled());
        QVERIFY(!update(e)->isEnabled());
        PostalFixture::answerSearch(QStringLiteral("123"), 1);
        e->cmdYuubin->click();
        QCOMPARE(e->mskYuubin->displayText(), QStringLiteral("123-0037"));
        QCOMPARE(e->txtJuusho->text(), QStringLiteral("東京都港区芝公園"));
        QVERIFY(update(e)->isEnabled());
        update(e)->click();
        QCOMPARE(rows(QStringLiteral("select 郵便番号, 住所 from 本社支店一覧 where 本社支店コード = '01'")),
                 QStringList{QStringLiteral("123-0037|東京都港区芝公園")});
        PostalFixture::answerSearch({}, -1);
        e->cmdYuubin->click();
        QCOMPARE(e->mskYuubin->displayText(), QStringLiteral("123-0037"));
        QCOMPARE(e->txtJuusho->text(), QStringLiteral("東京都港区芝公園"));
        QVERIFY(!update(e)->isEnabled());
    }

    // The settings screen held by another user over a second connection: the editor shows that
    // holder and nothing can be stored.
    void heldByAnother()
    {
        if (!m_h.db)
            return;
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        QVERIFY(other);
        QVERIFY(Haita::take(*other, kOther, QStringLiteral("会社情報設定"), QStringLiteral("01")).isEmpty());
        HonshaSitenJoho *e = openFromSettings(false);
        QVERIFY(e);
        QVERIFY(e->windowTitle().endsWith(QStringLiteral("本社支店情報　「000002：鈴木　花子」使用中")));
        e->txtName->setText(QStringLiteral("東京本店"));
        QVERIFY(!update(e)->isEnabled());
        QVERIFY(e->txtName->isReadOnly() || !e->txtName->isEnabled());
        QCOMPARE(rows(QStringLiteral("select count(*) from 排他制御 where 画面 = '本社支店情報'")), QStringList{QStringLiteral("0")});
    }
};

QTEST_MAIN(TstHonshaSitenJoho)
#include "tst_honshasitenjoho.moc"
