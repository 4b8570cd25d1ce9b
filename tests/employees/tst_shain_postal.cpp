/*
 * Checks that a postal search started from one of four address blocks fills that block and leaves
 * the other three alone. openEditor builds an embedded database whose employee has a known old
 * value in all four blocks, then reaches the editor through the list screen. A data row picks the
 * block; the test sets the search's answer before it clicks, because the click itself runs the
 * search. The screens work on the global GobjCADO, so cleanup deletes them before it resets the
 * connection.
 */
#include "core/gui/screens.h"
#include "core/session.h"
#include "employees/gui/employees_screens.h"
#include "employees/gui/shainjoho.h"
#include "employees/gui/shainlistscreen.h"
#include "postal_dialog.h"
#include "shainfixture.h"
#include "support/testdb.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// 郵便番号検索 as the employee editor's four address blocks open it: the chosen code and address
// go to the block whose button asked, and nowhere else.
class TstShainPostal : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

    // The editor on 000001's contacts page.
    ShainJoho *openEditor()
    {
        m_h = TestDb::create(TestDb::Embedded);
        if (!m_h.db)
            return nullptr;
        ShainFixture::company(*m_h.db);
        // Two areas share one code: the one chosen is the one handed back.
        ShainFixture::exec(*m_h.db, "insert into 郵便番号 values ('1230037', '東京都', '港区', '芝'),"
                                    " ('1230037', '東京都', '港区', '芝公園'), ('4560001', '大阪府', '北区', '梅田')");
        ShainFixture::exec(*m_h.db,
                           "update 社員一覧 set 郵便番号 = '456-0001', 住所 = '旧住所0', 本籍地郵便番号 = '456-0001',"
                           " 本籍地住所 = '旧住所1', 緊急連絡先郵便番号 = '456-0001', 緊急連絡先住所 = '旧住所2',"
                           " 保証人郵便番号 = '456-0001', 保証人住所 = '旧住所3' where 社員番号 = '000001'");
        GobjCADO = TestDb::openAgain(m_h);
        ShainFixture::session(*GobjCADO);
        GdatSysDate = QDate(2010, 4, 15);
        auto *l = new ShainListScreen;
        l->MstrNenGetudo = QStringLiteral("2010 4");
        l->MstrShainBng = QStringLiteral("000001");
        l->show();
        l->findChild<QComboBox *>("cmbJigyosho")->setCurrentIndex(0);
        l->selectRow(l->model()->rowOf("000001"));
        l->openCurrent();
        auto *e = qobject_cast<ShainJoho *>(Screens::find(QStringLiteral("社員情報")));
        // Page 1 holds the contacts. A null return covers a missing editor as well as a refused
        // page, and the test stops on it at its first check.
        if (!e || !e->showPage(1))
            return nullptr;
        return e;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Employees::registerScreens();
    }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        for (Screen *s : Screens::loaded())
            delete s;
        GobjCADO.reset();
        clearSession();
        m_msg.reset();
        m_h = {};
    }

    void blockThatAsked_data()
    {
        QTest::addColumn<int>("block");
        const char *const blocks[] = {"mskYuubin", "mskHonsekiYuubin", "mskKinkyuYuubin", "mskHoshouYuubin"};
        // The index b serves as button, code box, address box and old value at once: row 2 clicks
        // cmdYuubin[2], changes mskKinkyuYuubin and leaves 旧住所0, 旧住所1 and 旧住所3 in place.
        for (int b = 0; b < 4; ++b)
            QTest::newRow(blocks[b]) << b;
    }
    void blockThatAsked()
    {
        QFETCH(int, block);
        ShainJoho *e = openEditor();
        QVERIFY(e);
        QLineEdit *codes[] = {e->mskYuubin, e->mskHonsekiYuubin, e->mskKinkyuYuubin, e->mskHoshouYuubin};
        QLineEdit *addresses[] = {e->txtJuusho, e->txtHonsekiJuusho, e->txtKinkyuJuusho, e->txtHoshouJuusho};
        // Loading must not count as a change, or the isChanged check after the search would prove
        // nothing.
        QVERIFY(!e->isChanged());
        // 123 finds the two rows of 1230037, and 1 picks the second, so the address is 東京都 + 港区 +
        // 芝公園. An editor that looked the code up again could come back with 芝.
        PostalFixture::answerSearch("123", 1);
        e->cmdYuubin[block]->click();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(codes[i]->displayText(), i == block ? QStringLiteral("123-0037") : QStringLiteral("456-0001"));
            QCOMPARE(addresses[i]->text(),
                     i == block ? QStringLiteral("東京都港区芝公園") : QStringLiteral("旧住所%1").arg(i));
        }
        // A changed address is a change of the record: 更新 offers to store it.
        QVERIFY(e->isChanged());
        QVERIFY(e->findChild<QPushButton *>("cmdUpdate")->isEnabled());

        // キャンセル hands nothing back.
        PostalFixture::answerSearch(QString(), -1);
        e->cmdYuubin[block]->click();
        QCOMPARE(codes[block]->displayText(), QStringLiteral("123-0037"));
        QCOMPARE(addresses[block]->text(), QStringLiteral("東京都港区芝公園"));
    }
};

QTEST_MAIN(TstShainPostal)
#include "tst_shain_postal.moc"
