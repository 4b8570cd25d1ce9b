#include "apptest.h"
#include "core/gui/handover.h"
#include "core/gui/screens.h"
#include "support/testdb.h"
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// A screen with one F5 button and a close button; it records what the base called.
struct Probe : Screen
{
    explicit Probe(const QString &name, Kind kind = Kind::Window) : Screen(name, kind)
    {
        button = new QPushButton(QStringLiteral("実行"), this);
        button->setObjectName(QStringLiteral("cmdRun"));
        connect(button, &QPushButton::clicked, this, [this] { ++runs; });
        setKey(Qt::Key_F5, button);
        closeButton = addCloseButton();
        addMenuClose();
    }
    void childClosed(Screen *closed) override { refreshedBy << closed->screenName(); }
    bool confirmUnload() override { return mayUnload; }
    void unload() override { ++unloads; }

    QPushButton *button;
    QPushButton *closeButton;
    int runs = 0;
    int unloads = 0;
    bool mayUnload = true;
    QStringList refreshedBy;
};

// A target that takes a month hand-over and notes what it had when first shown.
struct MonthTarget : Probe, MonthHandOver
{
    using Probe::Probe;
    void beforeFirstShow() override { seen = MstrNenGetudo + u'|' + MstrShainBng; }
    QString seen;
};

} // namespace

class TstScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppTest::init(); }
    void cleanup() { AppTest::cleanup(); }

    void captionAndIcon()
    {
        GstrTitle = QStringLiteral("Korvani － ");
        Probe p(QStringLiteral("役職一覧"), Screen::Kind::Dialog);
        QCOMPARE(p.windowTitle(), QStringLiteral("Korvani － 役職一覧"));
        p.setCaptionSuffix(QStringLiteral("　（読み取り専用）"));
        QCOMPARE(p.windowTitle(), QStringLiteral("Korvani － 役職一覧　（読み取り専用）"));
        QVERIFY(!p.windowIcon().isNull());
        QCOMPARE(p.objectName(), QStringLiteral("役職一覧"));
        QMenu *menu = p.menuClose();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("MenuClose"));
        QStringList names;
        for (QAction *a : menu->actions())
            names << a->objectName();
        QCOMPARE(names, QStringList({"閉じる", "kugirisen", "終了"}));
    }

    // A key presses its button only while the button is enabled; F12 closes in every state.
    void functionKeys()
    {
        QPointer<Probe> p = new Probe(QStringLiteral("一覧"));
        p->show();
        QTest::keyClick(p->button, Qt::Key_F5);
        QCOMPARE(p->runs, 1);
        p->button->setEnabled(false);
        QTest::keyClick(p->closeButton, Qt::Key_F5);
        QCOMPARE(p->runs, 1);
        p->closeButton->setEnabled(false);
        QTest::keyClick(p, Qt::Key_F12);
        QCOMPARE(p->unloads, 1);
        AppTest::flush();
        QVERIFY(!p); // a window screen goes when it unloads
    }

    // The caller hides while its child is up and is shown and refreshed when the child closes.
    void handOff()
    {
        auto *menu = new Probe(QStringLiteral("メインメニュー"));
        menu->show();
        QPointer<Probe> child = new Probe(QStringLiteral("社員一覧"));
        menu->openChild(child);
        QVERIFY(child->isVisible());
        QVERIFY(menu->isHidden());
        QCOMPARE(child->MfrmCallGamen.data(), menu);
        QVERIFY(GfncblnFormLoaded(QStringLiteral("社員一覧")));

        child->mayUnload = false; // an editor that keeps its unsaved record
        child->close();
        QVERIFY(child->isVisible());
        QVERIFY(menu->isHidden());

        child->mayUnload = true;
        child->close();
        QVERIFY(!GfncblnFormLoaded(QStringLiteral("社員一覧"))); // unloading, though not yet deleted
        QVERIFY(child);
        QCOMPARE(child->tag(), QStringLiteral("UNLOADING"));
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->refreshedBy, QStringList{QStringLiteral("社員一覧")});
        QCOMPARE(child->unloads, 1);
    }

    // A screen run modally (a side screen of an editor) does not hide under its child, which
    // would end its run: the child is modal over it, and so is the child's own child; each
    // refreshes its opener when it unloads, and the opener's run lasts until it closes itself.
    // The typed hand-over: the target registered by name is created, handed its values before it
    // shows and opened from the caller; a stand-in of another type opens without them; an
    // unregistered name opens nothing.
    void typedHandOver()
    {
        Screens::add(QStringLiteral("社員一覧"), [] { return new MonthTarget(QStringLiteral("社員一覧")); });
        Screens::add(QStringLiteral("所属コード一覧"), [] { return new Probe(QStringLiteral("所属コード一覧")); });
        Probe caller(QStringLiteral("メインメニュー"));
        caller.show();
        const auto set = [](MonthHandOver &h) {
            h.MstrNenGetudo = QStringLiteral("2010 4");
            h.MstrShainBng = QStringLiteral("000001");
        };
        auto *t = dynamic_cast<MonthTarget *>(Screens::open<MonthHandOver>(QStringLiteral("社員一覧"), &caller, set));
        QVERIFY(t);
        QCOMPARE(t->seen, QStringLiteral("2010 4|000001"));
        QCOMPARE(t->MfrmCallGamen.data(), &caller);
        QVERIFY(t->isVisible());
        QVERIFY(caller.isHidden());
        t->close();
        QTRY_VERIFY(caller.isVisible());

        Screen *standIn = Screens::open<MonthHandOver>(QStringLiteral("所属コード一覧"), &caller, set);
        QVERIFY(standIn);
        QVERIFY(standIn->isVisible());
        standIn->close();
        QTRY_VERIFY(caller.isVisible());
        QVERIFY(!Screens::open<MonthHandOver>(QStringLiteral("勤務表一覧"), &caller, set));
        QVERIFY(caller.isVisible());
        Screens::remove(QStringLiteral("社員一覧"));
        Screens::remove(QStringLiteral("所属コード一覧"));
    }

    void modalChain()
    {
        auto *editor = new Probe(QStringLiteral("社員情報"));
        editor->show();
        QPointer<Probe> list = new Probe(QStringLiteral("所属コード一覧"));
        QPointer<Probe> unit = new Probe(QStringLiteral("部門情報"));
        QPointer<Probe> staff = new Probe(QStringLiteral("社員一覧"));
        bool modalUnit = false, modalStaff = false, listShown = false, stillRunning = false;
        QStringList unitRefreshed, listRefreshed;
        int listUnloads = 0;
        QTimer::singleShot(0, list, [&] {
            list->openChild(unit);
            modalUnit = unit->isVisible() && QApplication::activeModalWidget() == unit;
            unit->openChild(staff);
            modalStaff = staff->isVisible() && QApplication::activeModalWidget() == staff;
            listShown = list->isVisible() && unit->isVisible();
            staff->close();
            unitRefreshed = unit->refreshedBy;
            unit->close();
            listRefreshed = list->refreshedBy;
            QTimer::singleShot(0, list, [&] {
                stillRunning = list->isVisible();
                list->close();
                listUnloads = list->unloads;
            });
        });
        editor->openModal(list);
        QVERIFY(modalUnit);
        QVERIFY(modalStaff);
        QVERIFY(listShown);
        QVERIFY(stillRunning);
        QCOMPARE(unitRefreshed, QStringList{QStringLiteral("社員一覧")});
        QCOMPARE(listRefreshed, QStringList{QStringLiteral("部門情報")});
        QCOMPARE(listUnloads, 1);
        QVERIFY(editor->isVisible());
    }

    // The fields a screen placed itself (a plain line edit, an editable combo, one added after the
    // first show) take a paste by the screens' rules: refused with its message, or taken as shown.
    void plainFieldsTakeTheRules_data()
    {
        QTest::addColumn<int>("which"); // 0 plain field, 1 editable combo, 2 added later
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        const char *const names[] = {"plain field", "editable combo", "added later"};
        for (int w = 0; w < 3; ++w) {
            QTest::addRow("%s: a tab", names[w]) << w << "a\tb" << "" << "入力内容に使用できない文字が含まれています。";
            QTest::addRow("%s: two lines", names[w]) << w << "a\r\nb" << "" << "入力内容に複数行の文字列は貼り付けられません。";
            QTest::addRow("%s: one line", names[w]) << w << "ab\r\n" << "ab" << "";
        }
    }
    void plainFieldsTakeTheRules()
    {
        QFETCH(int, which);
        QFETCH(QString, clipboard);
        QFETCH(QString, message);
        ScopedMessages msg;
        Probe p(QStringLiteral("品目情報"));
        auto *plain = new QLineEdit(&p);
        auto *combo = new QComboBox(&p);
        combo->setEditable(true);
        p.show();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto *later = new QLineEdit(&p);
        p.hide();
        p.show();
        QLineEdit *e = which == 0 ? plain : which == 1 ? combo->lineEdit() : later;
        QWidget *focused = which == 1 ? static_cast<QWidget *>(combo) : e;
        later->show();
        focused->setFocus();
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keySequence(focused, QKeySequence::Paste);
        QTEST(e->text(), "after");
        QCOMPARE(msg.rec.lastText(), message);
    }

    void systemEnd_data()
    {
        QTest::addColumn<int>("sansho");
        QTest::addColumn<QString>("mainScreen");
        QTest::addRow("view rights: the main menu stays") << 2 << "メインメニュー";
        QTest::addRow("own data only: the timesheet stays") << 0 << "勤務表";
    }
    void systemEnd()
    {
        QFETCH(int, sansho);
        QFETCH(QString, mainScreen);
        GintKojinSansho = sansho;
        QPointer<Probe> main = new Probe(mainScreen);
        main->show();
        QPointer<Probe> list = new Probe(QStringLiteral("勤務表一覧"));
        main->openChild(list);
        QPointer<Probe> editor = new Probe(QStringLiteral("社員情報"));
        list->openChild(editor);
        Probe dialog(QStringLiteral("バージョン情報"), Screen::Kind::Dialog);

        // 終了 of the editor's MenuClose.
        editor->menuClose()->actions().last()->trigger();
        QCOMPARE(AppTest::exits(), 1);
        QVERIFY(GblnSystemEnd);
        QCOMPARE(editor->unloads, 1);
        QCOMPARE(list->unloads, 1);
        QCOMPARE(dialog.unloads, 1);
        QCOMPARE(main->unloads, 0); // the main screen is not unloaded: its marker row stays
        QVERIFY(list->isVisible() == false);
        QVERIFY(main->isHidden()); // nobody is shown again while the program ends
        QVERIFY(GfncblnFormLoaded(mainScreen));
    }
};

QTEST_MAIN(TstScreen)
#include "tst_screen.moc"
