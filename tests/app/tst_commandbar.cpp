/*
 * Checks how a command bar ties buttons, their key labels and their function keys together on a
 * screen. A small screen with four commands counts how often each handler runs, and the tests send
 * keys to the screen itself, so a count moves only if the bar passes the key on. AppTest fixes the
 * clock and catches the exit before the first test and removes leftover screens after each one.
 */
#include "apptest.h"
#include "core/gui/commandbar.h"
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// A record editor's commands: 先頭 on F5 or Home, 更新 on F11, a command whose key acts while its
// button is disabled, and the close command.
struct Bar : Screen
{
    Bar() : Screen(QStringLiteral("社員情報"))
    {
        bar = new CommandBar(this);
        first = bar->add(QStringLiteral("cmdFirst"), QStringLiteral("先頭"), {Qt::Key_F5, Qt::Key_Home},
                         [this] { ++firsts; });
        bar->addStretch();
        update = bar->add(QStringLiteral("cmdUpdate"), QStringLiteral("更新"), {Qt::Key_F11}, [this] { ++updates; });
        // Acts::Always separates the key from the button's state; the commands above leave that
        // argument out and follow their button.
        sheet = bar->add(QStringLiteral("cmdSagyo"), QStringLiteral("作業表"), {Qt::Key_F8}, [this] { ++sheets; },
                         CommandBar::Acts::Always);
        close = bar->addClose();
    }
    // Counting the calls shows that the close command reached the screen.
    void unload() override { ++unloads; }
    CommandBar *bar;
    QPushButton *first, *update, *sheet, *close;
    int firsts = 0, updates = 0, sheets = 0, unloads = 0;
};

} // namespace

class TstCommandBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppTest::init(); }
    void cleanup() { AppTest::cleanup(); }

    void labelsNameTheirKeys()
    {
        Bar s;
        QCOMPARE(s.bar->keyLabel(s.first)->text(), QStringLiteral("F5"));
        QCOMPARE(s.bar->keyLabel(s.first)->objectName(), QStringLiteral("lblF5"));
        QCOMPARE(s.bar->keyLabel(s.update)->text(), QStringLiteral("F11"));
        QCOMPARE(s.bar->keyLabel(s.close)->text(), QStringLiteral("F12"));
        QCOMPARE(s.close->objectName(), QStringLiteral("cmdClose"));
        QCOMPARE(s.bar->button(QStringLiteral("cmdUpdate")), s.update);

        // A screen's own command goes in front of the standard ones.
        QPushButton *other = s.bar->insert(s.update, QStringLiteral("cmdBetumei"), QStringLiteral("別名保存"),
                                           {Qt::Key_F9});
        // Positions are compared only after the screen is shown, since the layout places the
        // buttons then.
        s.show();
        // The x position is taken relative to the screen, so widgets with different parents can be
        // compared.
        const auto x = [&s](QWidget *w) { return w->mapTo(&s, QPoint()).x(); };
        QVERIFY(x(s.first) < x(other));
        QVERIFY(x(other) < x(s.update));
        QVERIFY(x(s.update) < x(s.close));
        QCOMPARE(s.bar->keyLabel(other)->text(), QStringLiteral("F9"));

        // A label left visible would name a key for a button that is not there.
        s.update->hide();
        QVERIFY(s.bar->keyLabel(s.update)->isHidden());
        s.update->show();
        QVERIFY(!s.bar->keyLabel(s.update)->isHidden());
    }

    void keyActsWhileItsButtonIsEnabled_data()
    {
        QTest::addColumn<int>("key");
        QTest::addRow("F5") << int(Qt::Key_F5);
        QTest::addRow("Home") << int(Qt::Key_Home);
    }
    void keyActsWhileItsButtonIsEnabled()
    {
        QFETCH(int, key);
        Bar s;
        s.show();
        QTest::keyClick(&s, Qt::Key(key));
        QCOMPARE(s.firsts, 1);
        // The label greys out with its button, and the key then leaves the count at 1.
        s.first->setEnabled(false);
        QVERIFY(!s.bar->keyLabel(s.first)->isEnabled());
        QTest::keyClick(&s, Qt::Key(key));
        QCOMPARE(s.firsts, 1);
        s.first->setEnabled(true);
        QVERIFY(s.bar->keyLabel(s.first)->isEnabled());
        // The mouse runs the same handler as the key, so the count goes on from 1 to 2.
        QTest::mouseClick(s.first, Qt::LeftButton);
        QCOMPARE(s.firsts, 2);
    }

    void alwaysActingKeyRunsWhileDisabled()
    {
        Bar s;
        s.show();
        s.sheet->setEnabled(false);
        QTest::keyClick(&s, Qt::Key_F8);
        QCOMPARE(s.sheets, 1);
    }

    // A command given another key: the old key presses nothing, the new one the button, and a
    // command added later may take the freed key.
    void commandTakesOtherKeys()
    {
        Bar s;
        s.show();
        s.bar->setKeys(s.update, {Qt::Key_F9});
        QCOMPARE(s.bar->keyLabel(s.update)->text(), QStringLiteral("F9"));
        QCOMPARE(s.bar->keyLabel(s.update)->objectName(), QStringLiteral("lblF9"));
        // The old key is tried before another command takes it; later F11 would act again and
        // prove nothing about the removal.
        QTest::keyClick(&s, Qt::Key_F11);
        QCOMPARE(s.updates, 0);
        QTest::keyClick(&s, Qt::Key_F9);
        QCOMPARE(s.updates, 1);
        int excels = 0;
        // Inserted while the bar is in use, so the new key has to work without the screen being
        // shown again.
        QPushButton *excel = s.bar->insert(s.close, QStringLiteral("cmdExcel"), QStringLiteral("Excel"), {Qt::Key_F11},
                                           [&excels] { ++excels; });
        QTest::keyClick(&s, Qt::Key_F11);
        QCOMPARE(excels, 1);
        QCOMPARE(s.bar->keyLabel(excel)->text(), QStringLiteral("F11"));
    }

    // The caption: title, name, the page's detail, then the suffix.
    void captionDetail()
    {
        Bar s;
        s.setCaptionDetail(QStringLiteral("＜連絡先＞"));
        s.setCaptionSuffix(QStringLiteral("　（読み取り専用）"));
        QVERIFY(s.windowTitle().endsWith(QStringLiteral("社員情報＜連絡先＞　（読み取り専用）")));
    }

    void closeKeyActsInEveryState()
    {
        // Created on the heap and left to cleanup(), which deletes the screens still loaded; the
        // QPointer notices if closing has already destroyed it.
        QPointer<Bar> s = new Bar;
        s->show();
        // Unlike F5 on a disabled button, F12 still has to close, or a screen with its commands
        // disabled could not be left by key.
        s->close->setEnabled(false);
        QVERIFY(!s->bar->keyLabel(s->close)->isEnabled());
        QTest::keyClick(s, Qt::Key_F12);
        QCOMPARE(s->unloads, 1);
    }
};

// The screens are widgets, so this main creates a full QApplication.
QTEST_MAIN(TstCommandBar)
#include "tst_commandbar.moc"
