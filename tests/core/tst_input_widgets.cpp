/*
 * Drives the input helpers through real Qt widgets: key, input-method and paste events go in, and
 * the resulting text, selection, caret or enabled state is read back. The spin helpers take the
 * bar's previous value by reference together with its new one and work out the direction from the
 * two, so consecutive calls in a test build on each other. Several tests first set session globals
 * such as the step interval, or fix the clock. These are reset after every row.
 */
#include "core/clock.h"
#include "core/gui/inputfilter.h"
#include "core/gui/kanareading.h"
#include "core/session.h"
#include "support/screenprobe.h"
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QtTest>

namespace {
// Plays the part of an input method, with no real one needed. An empty pre-edit with a commit text
// ends the composition; a pre-edit alone leaves the widget's text as it was. The event is handled
// before the call returns.
void sendIme(QWidget *w, const QString &preedit, const QString &commit = {})
{
    QInputMethodEvent e(preedit, {});
    if (!commit.isEmpty())
        e.setCommitString(commit);
    QCoreApplication::sendEvent(w, &e);
}
// Types any characters, as a keyboard would (QTest's own typing takes Latin-1 only).
void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        // Qt's key codes for ASCII letters equal their capitals, so 'a' has to become Key_A. Other
        // characters have no code here and are recognised by the event's text alone.
        const auto key = c.unicode() < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
}
} // namespace

class TstInputWidgets : public QObject
{
    Q_OBJECT
private slots:
    // The fixed clock is shared by the whole program like the session, so it is lifted here, where
    // it also happens after a failed check.
    void cleanup()
    {
        clearSession();
        Clock::setFixed({});
    }

    // 32767 is QLineEdit's own default limit, so only the row with 4 restricts the length. The
    // star puts "000" in at the caret: between the digits of "12" that makes "10002". With room
    // for two more characters only two of the zeros go in.
    void keyFilter_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addRow("date") << 4 << "" << 0 << 32767 << "2010/04/01-" << "2010/04/01";
        QTest::addRow("star enters 000") << 1 << "12" << 2 << 32767 << "*" << "12000";
        QTest::addRow("star at the caret") << 1 << "12" << 1 << 32767 << "*" << "10002";
        QTest::addRow("star within the length limit") << 1 << "12" << 2 << 4 << "*" << "1200";
        QTest::addRow("code") << 8 << "" << 0 << 32767 << "a-ｱ1" << "a1";
    }
    void keyFilter()
    {
        QFETCH(int, kind);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(int, maxLength);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QLineEdit edit;
        edit.setMaxLength(maxLength);
        edit.setText(before);
        // setText() moves the caret to the end, so the caret has to be placed after it.
        edit.setCursorPosition(caret);
        Input::installKeyFilter(&edit, kind);
        type(&edit, typed);
        QCOMPARE(edit.text(), after);
    }

    // A paste is judged as typed keys are, and refused whole when the kind would drop any of
    // it: blanks and quotes never reach a code, by the keys or by the field's edit menu.
    void pasteIsTyped_data()
    {
        // The refused text would come down to "A1B2345" if its bad characters were merely dropped,
        // and to "A1B23" at the limit of five. Expecting an empty field rules out both that
        // thinning and a partial paste.
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addRow("paste key, refused whole") << false << "A '1\"B-2345" << "";
        QTest::addRow("edit menu, refused whole") << true << "A '1\"B-2345" << "";
        QTest::addRow("paste key, taken whole") << false << "A1B23" << "A1B23";
        QTest::addRow("edit menu, taken whole") << true << "A1B23" << "A1B23";
    }
    void pasteIsTyped()
    {
        QFETCH(bool, menu);
        QFETCH(QString, clipboard);
        QLineEdit edit;
        edit.setMaxLength(5);
        Input::installKeyFilter(&edit, KeyKind::Code);
        QGuiApplication::clipboard()->setText(clipboard);
        // The two ways in differ: the menu action changes the field without a key press, so a
        // filter that watched only keys would miss it.
        if (menu)
            QVERIFY(ScreenProbe::pasteFromMenu(&edit));
        else
            QTest::keySequence(&edit, QKeySequence::Paste);
        // QTEST takes the expected value straight from the row's column, which is why after is not
        // fetched above.
        QTEST(edit.text(), "after");
    }

    // An editable combo's line edit brings the same menu, and its paste is judged as the combo's.
    void pasteIntoEditableCombo()
    {
        // The filter is installed on the combo, but the paste arrives at its inner line edit, so
        // both have to be covered. "2a0 1" is refused outright rather than reduced to "201", which
        // the second paste then enters.
        QComboBox combo;
        combo.setEditable(true);
        Input::installKeyFilter(&combo, KeyKind::Numeric);
        QGuiApplication::clipboard()->setText(QStringLiteral("2a0 1"));
        QVERIFY(ScreenProbe::pasteFromMenu(combo.lineEdit()));
        QCOMPARE(combo.currentText(), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("201"));
        QVERIFY(ScreenProbe::pasteFromMenu(combo.lineEdit()));
        QCOMPARE(combo.currentText(), QStringLiteral("201"));
    }

    // Left and Backspace remove the 2 from "123", giving "13". After End the x is refused and the
    // 4 appended, giving "134". A filter that swallowed the navigation keys would end with another
    // text.
    void keyFilterLeavesEditingKeys()
    {
        QLineEdit edit;
        Input::installKeyFilter(&edit, KeyKind::Numeric);
        QTest::keyClicks(&edit, "123");
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, "x4");
        QCOMPARE(edit.text(), QStringLiteral("134"));

        Input::installKeyFilter(&edit, KeyKind::Code); // a second install changes the kind
        // Under the earlier kind this letter was refused, so its arrival shows that the new kind
        // replaced the old one instead of being added to it.
        QTest::keyClicks(&edit, "x");
        QCOMPARE(edit.text(), QStringLiteral("134x"));
    }

    // The keys go to the combo, which hands them to its line edit. The a is dropped and the star
    // adds three zeros: "201" becomes "201000". The star must count once, although two widgets see
    // the key.
    void keyFilterOnEditableCombo()
    {
        QComboBox combo;
        combo.setEditable(true);
        Input::installKeyFilter(&combo, KeyKind::Numeric);
        QTest::keyClicks(&combo, "20a1*");
        QCOMPARE(combo.currentText(), QStringLiteral("201000"));
    }

    // The platform's input context asks the widget: a Disabled field says no, a name field yes,
    // also on an editable combo, whose line edit the mode may be set on.
    void imeDisabled()
    {
        const auto enabled = [](QWidget *w) {
            QInputMethodQueryEvent q(Qt::ImEnabled | Qt::ImHints);
            // The widget writes its answer into the event, which can be read as soon as
            // sendEvent() returns.
            QCoreApplication::sendEvent(w, &q);
            return q.value(Qt::ImEnabled).toBool();
        };
        QLineEdit edit;
        Input::setImeMode(&edit, Input::ImeMode::Disabled);
        QVERIFY(!enabled(&edit));
        // Going back from Disabled has to switch the input method on again, not just change a
        // hint.
        Input::setImeMode(&edit, Input::ImeMode::Hiragana);
        QVERIFY(enabled(&edit));
        QComboBox combo;
        combo.setEditable(true);
        // An editable combo is the focus proxy of its line edit, so the query goes to the combo
        // although the mode was set on the inner field. Both have to say no.
        Input::setImeMode(combo.lineEdit(), Input::ImeMode::Disabled);
        QVERIFY(!enabled(&combo));
        QVERIFY(!enabled(combo.lineEdit()));
    }

    // The helper rewrites the field in place, and a date that does not exist clears it instead of
    // leaving the bad text.
    void dateBox()
    {
        QLineEdit box;
        box.setText("2010/4/1");
        GsubDateFormat(&box);
        QCOMPARE(box.text(), QStringLiteral("2010/04/01"));
        box.setText("2010/2/30");
        GsubDateFormat(&box);
        QCOMPARE(box.text(), QString());
    }

    // A bar whose value falls towards its upper arrow: the upper arrow steps forward.
    void spinDateAndAmount()
    {
        // The date helper has no argument for today and takes it from the session.
        GdatSysDate = QDate(2010, 6, 15);
        QLineEdit date;
        int bar = 0;
        // The field is empty, so the first click only fills in today; the next one moves on by a
        // day.
        GsubSpinDate(bar, -1, &date);
        QCOMPARE(date.text(), QStringLiteral("2010/06/15"));
        GsubSpinDate(bar, -2, &date);
        QCOMPARE(date.text(), QStringLiteral("2010/06/16"));
        // The helper stores the new bar value itself. Without that, the next call would compare
        // with an outdated one and get the step wrong.
        QCOMPARE(bar, -2);
        // The whole text is left selected, so the next typed character replaces it.
        QCOMPARE(date.selectedText(), date.text());

        QLineEdit amount;
        amount.setText("150");
        bar = 0;
        // The bar rises from 0 to 1, which is a step back: 150 becomes 50. The next one would go
        // below zero, so the amount stays but is selected all the same.
        GsubSpinKingaku(bar, 1, &amount);
        QCOMPARE(amount.text(), QStringLiteral("50"));
        GsubSpinKingaku(bar, 2, &amount);
        QCOMPARE(amount.text(), QStringLiteral("50"));
        QCOMPARE(amount.selectedText(), amount.text());
    }

    // In an empty field the first click only fills in a time: the default if there is one,
    // otherwise the session's GstrIkkatsuShukkin. Stepping begins with the second click. A field
    // that already holds a usable time steps on the first.
    void spinTime_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("defaultTime");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addRow("default fills in, then steps") << "__:__" << "09:00" << "09:00" << "09:15";
        QTest::addRow("bulk clock-in time without default") << "__:__" << "__:__" << "08:30" << "08:45";
        QTest::addRow("a time steps at once") << "23:45" << "09:00" << "00:00" << "00:15";
        QTest::addRow("hours only completed") << "12:__" << "09:00" << "12:15" << "12:30";
    }
    void spinTime()
    {
        QFETCH(QString, start);
        QFETCH(QString, defaultTime);
        QFETCH(QString, first);
        QFETCH(QString, second);
        GintJikanKankaku = 15;
        GstrIkkatsuShukkin = "08:30";
        QLineEdit box;
        // With an input mask, QLineEdit's text() leaves the blanks out, so the test reads the
        // field through fieldText(), which keeps the underscores.
        box.setInputMask("99:99;_");
        // The half-filled time is typed, as a user would leave it, and an empty mask needs no
        // entry. The comparison below makes sure the field really begins in the row's state.
        if (start == "12:__")
            QTest::keyClicks(&box, "12");
        else if (start != Input::kNoTime)
            box.setText(start);
        QCOMPARE(Input::fieldText(&box), start);
        int bar = 0;
        GsubSpinTime(bar, -1, &box, defaultTime);
        QCOMPARE(Input::fieldText(&box), first);
        GsubSpinTime(bar, -2, &box, defaultTime);
        QCOMPARE(Input::fieldText(&box), second);
    }

    // While the field is disabled its text must not change, but the stored bar value still has to
    // follow the bar. The click after enabling is then measured from -1 to -2 and gives a single
    // step of 15 minutes.
    void spinTimeDisabled()
    {
        GintJikanKankaku = 15;
        QLineEdit box;
        box.setInputMask("99:99;_");
        box.setText("09:00");
        box.setEnabled(false);
        int bar = 0;
        GsubSpinTime(bar, -1, &box, Input::kNoTime);
        QCOMPARE(box.text(), QStringLiteral("09:00"));
        box.setEnabled(true);
        GsubSpinTime(bar, -2, &box, Input::kNoTime); // one click: one step, not two
        QCOMPARE(box.text(), QStringLiteral("09:15"));
    }

    // The first click on an empty field only shows zero, and the second adds the interval. In mode
    // 2 the 15 minutes read "0.15", not "0.25".
    void spinHour()
    {
        GintJikanKankaku = 15;
        GintJikanHyoji = 2;
        GstrTimeFormat = "#,##0.00";
        QLineEdit box;
        int bar = 0;
        GsubSpinHour(bar, -1, &box);
        QCOMPARE(box.text(), QStringLiteral("0.00"));
        GsubSpinHour(bar, -2, &box);
        QCOMPARE(box.text(), QStringLiteral("0.15"));
        // The bar rises from -2 to 0, so this goes backwards, and the result stops at zero instead
        // of turning negative.
        GsubSpinHour(bar, 0, &box);
        QCOMPARE(box.text(), QStringLiteral("0.00"));
    }

    // The index 7 is past the last record, so the caller's variable itself is corrected to 5
    // before the buttons are set.
    void moveButtons()
    {
        QPushButton first, previous, next, last;
        int current = 7;
        GsubSetMoveButton(current, 5, &first, &previous, &next, &last);
        QCOMPARE(current, 5);
        QVERIFY(first.isEnabled() && previous.isEnabled());
        QVERIFY(!next.isEnabled() && !last.isEnabled());
        // The same buttons are used again, so next and last, just disabled, have to be switched
        // back on.
        current = 0;
        GsubSetMoveButton(current, 5, &first, &previous, &next, &last);
        QVERIFY(!first.isEnabled() && !previous.isEnabled());
        QVERIFY(next.isEnabled() && last.isEnabled());
    }

    void clock()
    {
        Clock::setFixed(QDateTime(QDate(2010, 4, 1), QTime(9, 5, 30)));
        QWidget form;
        auto *label = new QLabel(&form);
        // The clock finds its label by this object name; a form without such a label is left
        // alone.
        label->setObjectName("lblTime");
        // The time has to appear at once: no event loop runs before the comparison, so a timer
        // could not have fired yet.
        Input::startClock(&form);
        QCOMPARE(label->text(), QStringLiteral("2010/04/01(木) 09:05"));
        Clock::setFixed(QDateTime(QDate(2010, 4, 3), QTime(18, 0)));
        GsubShowTime(&form);
        QCOMPARE(label->text(), QStringLiteral("2010/04/03(土) 18:00"));

        QWidget bare; // no clock label: nothing happens
        GsubShowTime(&bare);
    }

    // The limits act after every key. In "12.5" without decimals the point is taken back at once
    // and the 5 then joins "12", which gives "125". A leading point uses up no integer digit.
    void numInput_data()
    {
        QTest::addColumn<int>("intDigits");
        QTest::addColumn<int>("decDigits");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addRow("integer digits") << 3 << 0 << "1234" << "123";
        QTest::addRow("decimals") << 3 << 2 << "12.345" << "12.34";
        QTest::addRow("no point without decimals") << 3 << 0 << "12.5" << "125";
        QTest::addRow("leading point") << 2 << 1 << ".55" << ".5";
    }
    void numInput()
    {
        QFETCH(int, intDigits);
        QFETCH(int, decDigits);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QLineEdit field;
        QString last;
        // last carries the state from one change to the next: an accepted text is stored in it,
        // and a refused one is replaced by it. It therefore has to outlive the single call and
        // belong to this field alone.
        connect(&field, &QLineEdit::textChanged, &field,
                [&] { GsubNumInputCheck(last, &field, intDigits, decDigits); });
        QTest::keyClicks(&field, typed);
        QCOMPARE(field.text(), after);
        QCOMPARE(last, after);
        // Putting the old text back must leave the caret at the end, or the next key would land in
        // the wrong place.
        QCOMPARE(field.cursorPosition(), int(after.size()));
    }

    // Here no accepted text exists yet when a bad one is found. The field keeps what it has rather
    // than being emptied, and "abc" must not get into last, with or without the extra argument.
    void numInputWithoutLastText()
    {
        QLineEdit field;
        field.setText("abc");
        QString last;
        GsubNumInputCheck(last, &field, 3, 0);
        QCOMPARE(field.text(), QStringLiteral("abc")); // nothing to go back to
        GsubNumInputCheck(last, &field, 3, 0, false);
        QCOMPARE(last, QString());
    }

    void textSelect()
    {
        QLineEdit edit("2010/04/01");
        // The old selection is cleared first, so what is found afterwards comes from the helper.
        // For a combo the selection lies in its inner line edit.
        edit.deselect();
        GsubTextSelect(&edit);
        QCOMPARE(edit.selectedText(), edit.text());
        QComboBox combo;
        combo.setEditable(true);
        combo.setEditText("2010");
        combo.lineEdit()->deselect();
        GsubTextSelect(&combo);
        QCOMPARE(combo.lineEdit()->selectedText(), QStringLiteral("2010"));
    }

    void kanaReading()
    {
        QWidget form;
        auto *name = new QLineEdit(&form);
        auto *kana = new QLineEdit(&form);
        KanaReading::attach(name, kana);
        // The spy needs the object that attach() created for the name field, so it comes after
        // that call and before the first event.
        QSignalSpy spy(KanaReading::of(name), &KanaReading::readingCompleted);

        // Each pre-edit replaces the one before. The last is the kanji conversion, which must not
        // displace the kana "やまだ" as the reading.
        for (const char *p : {"や", "やま", "やまだ", "山田"})
            sendIme(name, QString::fromUtf8(p));
        sendIme(name, {}, "山田");
        QCOMPARE(name->text(), QStringLiteral("山田"));
        QCOMPARE(kana->text(), QStringLiteral("ﾔﾏﾀﾞ"));

        for (const char *p : {"た", "たろう", "太郎"})
            sendIme(name, QString::fromUtf8(p));
        sendIme(name, {}, "太郎");
        QCOMPARE(name->text(), QStringLiteral("山田太郎"));
        // The second reading is added behind the first, just as the name grows, whereas
        // GfncstrGetImeYomi() returns only the latest one. The signal came once per commit, not
        // once per pre-edit.
        QCOMPARE(kana->text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
        QCOMPARE(GfncstrGetImeYomi(name), QStringLiteral("ﾀﾛｳ"));
        QCOMPARE(spy.count(), 2);

        QTest::keyClicks(name, "Jr"); // typed without the input method: no reading
        QCOMPARE(kana->text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
        QCOMPARE(GfncstrGetImeYomi(kana), QString()); // not followed
    }
};

// Widgets need a full QApplication, so the main without a GUI is not enough here.
QTEST_MAIN(TstInputWidgets)
#include "tst_input_widgets.moc"
