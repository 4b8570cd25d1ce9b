#include "core/gui/clicklabel.h"
#include "core/gui/datedialog.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/icons.h"
#include "core/gui/smalldialog.h"
#include "core/gui/spinbar.h"
#include "core/session.h"
#include "support/screenprobe.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <QSignalSpy>

namespace {

// Types any characters into the focused widget, as a keyboard would.
void type(const QString &text)
{
    for (QChar c : text) {
        const auto key = c.unicode() < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}
void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }

QComboBox *dayCombo(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    for (int d = 1; d <= 31; ++d)
        c->addItem(QString::number(d));
    return c;
}

// A dialog whose execution hands back the number typed into its field.
class NumberDialog : public SmallDialogOf<int>
{
public:
    QLineEdit *field = new QLineEdit(this);
    QPushButton *ok = new QPushButton(QStringLiteral("ＯＫ"), this);
    NumberDialog() : SmallDialogOf<int>(QStringLiteral("数値指定"))
    {
        auto *v = new QVBoxLayout(this);
        v->addWidget(field);
        v->addWidget(ok);
        setExecuteButton(ok);
        connect(ok, &QPushButton::clicked, this, [this] { finish(field->text().toInt()); });
    }
};

// A shown, active window with its fields in a column.
struct Form
{
    QWidget w;
    QVBoxLayout *column = new QVBoxLayout(&w);
    template <class T> T *add(T *field)
    {
        field->setParent(&w);
        column->addWidget(field);
        return field;
    }
    bool show()
    {
        w.show();
        return QTest::qWaitForWindowActive(&w);
    }
};

template <class D> void onModal(std::function<void(D *)> body)
{
    QTimer::singleShot(0, qApp, [body] {
        auto *d = dynamic_cast<D *>(QApplication::activeModalWidget());
        QVERIFY(d);
        body(d);
        if (d->isVisible())
            d->close();
    });
}

} // namespace

class TstFields : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { clearSession(); }

    // Enter through a day range of editable combos: each Enter moves on and selects, so what is
    // typed next replaces the next field's text.
    void enterThroughCombos()
    {
        Form f;
        QComboBox *from = f.add(dayCombo(&f.w, "cmbIkkatuDay_0")), *to = f.add(dayCombo(&f.w, "cmbIkkatuDay_1"));
        auto *after = f.add(new QLineEdit);
        from->setEditText("1");
        to->setEditText("31");
        EnterChain chain;
        chain.chain({from, to}, after);
        QVERIFY(f.show());
        EnterChain::focusAndSelect(from);
        type("21");
        key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), to);
        QCOMPARE(to->lineEdit()->selectedText(), QStringLiteral("31"));
        type("25");
        key(Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), after);
        QCOMPARE(from->currentText(), QStringLiteral("21"));
        QCOMPARE(to->currentText(), QStringLiteral("25"));
    }

    // The field's check runs first; a failing one keeps the focus.
    void enterRunsTheCheck_data()
    {
        QTest::addColumn<bool>("passes");
        QTest::addRow("check passes: moves on") << true;
        QTest::addRow("check fails: stays") << false;
    }
    void enterRunsTheCheck()
    {
        QFETCH(bool, passes);
        Form f;
        auto *a = f.add(new QLineEdit), *b = f.add(new QLineEdit("text"));
        int checks = 0;
        EnterChain chain;
        chain.add(a, b, [&] {
            ++checks;
            return passes;
        });
        QVERIFY(f.show());
        a->setFocus();
        key(Qt::Key_Return);
        QCOMPARE(checks, 1);
        QCOMPARE(QApplication::focusWidget(), passes ? static_cast<QWidget *>(b) : a);
        if (passes)
            QCOMPARE(b->selectedText(), QStringLiteral("text"));
    }

    // F11 executes and hands the result back; F12, Escape and closing give none.
    void smallDialog_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("executes");
        QTest::addRow("F11 executes") << int(Qt::Key_F11) << true;
        QTest::addRow("F12 closes") << int(Qt::Key_F12) << false;
        QTest::addRow("Escape closes") << int(Qt::Key_Escape) << false;
    }
    void smallDialog()
    {
        QFETCH(int, key);
        QFETCH(bool, executes);
        NumberDialog d;
        onModal<NumberDialog>([key](NumberDialog *dlg) {
            dlg->field->setText("25");
            dlg->field->setFocus();
            QTest::keyClick(dlg->field, Qt::Key(key));
        });
        const std::optional<int> r = d.run();
        QCOMPARE(r.has_value(), executes);
        if (executes)
            QCOMPARE(*r, 25);
        QVERIFY(!d.isVisible());
    }

    // A click anywhere into an empty time box starts the typing at the hours.
    void timeFieldClick_data()
    {
        QTest::addColumn<double>("at"); // share of the box's width
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addRow("click on the right, 0900") << 0.9 << "0900" << "09:00";
        QTest::addRow("click in the middle, 1730") << 0.5 << "1730" << "17:30";
        QTest::addRow("click on the left, 0830") << 0.1 << "0830" << "08:30";
    }
    void timeFieldClick()
    {
        QFETCH(double, at);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Form f;
        auto *t = f.add(new TimeField);
        t->setFixedWidth(80);
        QVERIFY(f.show());
        QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(int(t->width() * at), t->height() / 2));
        QCOMPARE(QApplication::focusWidget(), t);
        type(typed);
        QCOMPARE(t->time(), shown);
    }

    // Leaving completes a partly typed time; the spin bar starts from the default and steps by
    // the user's step.
    void timeFieldCompletion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addRow("hours only") << "12" << "12:00";
        QTest::addRow("one digit in the first place") << "9" << "__:__";
        QTest::addRow("past midnight") << "2530" << "01:30";
    }
    void timeFieldCompletion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        Form f;
        auto *t = f.add(new TimeField);
        auto *other = f.add(new QLineEdit);
        QVERIFY(f.show());
        t->setFocus();
        t->setCursorPosition(0);
        type(typed);
        other->setFocus();
        QCOMPARE(t->time(), left);
    }
    void timeFieldSpin()
    {
        GintJikanKankaku = 15;
        TimeField t;
        SpinBar bar;
        t.attachSpin(&bar, [] { return QStringLiteral("09:00"); });
        bar.stepUp();
        QCOMPARE(t.time(), QStringLiteral("09:00"));
        bar.stepUp();
        QCOMPARE(t.time(), QStringLiteral("09:15"));
        bar.stepDown();
        bar.stepDown();
        QCOMPARE(t.time(), QStringLiteral("08:45"));
    }

    // A double-click hands the field to 日付指定ダイアログ and takes the chosen date back.
    void dateFieldDoubleClick_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("after");
        QTest::addRow("a picked day") << "2010/4/5" << true << "2010/04/20";
        QTest::addRow("cancelled: only rewritten") << "2010/4/5" << false << "2010/04/05";
    }
    void dateFieldDoubleClick()
    {
        QFETCH(QString, before);
        QFETCH(bool, ok);
        QFETCH(QString, after);
        GdatSysDate = QDate(2010, 4, 15);
        DateField f;
        f.setText(before);
        QCOMPARE(f.toolTip(), QStringLiteral("ダブルクリック → 日付指定ダイアログ"));
        QCOMPARE(f.cursor().pixmap().toImage(), Icons::doubleClickPointer().pixmap().toImage());
        QString whileOpen;
        onModal<DateDialog>([&](DateDialog *d) {
            whileOpen = f.text();
            // 2010/04/01 is a Thursday: the 20th is cell 23.
            QTest::mouseClick(d->findChild<ClickLabel *>(arrayName("lblDay", 23)), Qt::LeftButton);
            d->findChild<QPushButton *>(ok ? "cmdOK" : "cmdCancel")->click();
        });
        QTest::mouseDClick(&f, Qt::LeftButton);
        QCOMPARE(whileOpen, QStringLiteral("2010/04/05"));
        QCOMPARE(f.text(), after);
    }
    void dateFieldSpin()
    {
        GdatSysDate = QDate(2010, 4, 15);
        DateField f;
        SpinBar bar;
        f.attachSpin(&bar);
        bar.stepUp();
        QCOMPARE(f.text(), QStringLiteral("2010/04/15")); // no date: today
        f.setText("2010/04/30");
        bar.stepUp();
        QCOMPARE(f.text(), QStringLiteral("2010/05/01"));
    }

    // Amounts: "*" types "000", separators while the focus is elsewhere, spins by 100.
    void amountField()
    {
        Form f;
        auto *a = f.add(new AmountField(9));
        auto *other = f.add(new QLineEdit);
        QVERIFY(f.show());
        a->setFocus();
        type("12*x");
        QCOMPARE(a->text(), QStringLiteral("12000"));
        other->setFocus();
        QCOMPARE(a->text(), QStringLiteral("12,000"));
        QCOMPARE(a->value(), 12000);
        a->setFocus();
        QCOMPARE(a->text(), QStringLiteral("12000"));
    }

    // Typed, a field of five digits takes no sixth; coming and going with the focus is no change.
    void amountDigitsAndVisits()
    {
        Form f;
        auto *a = f.add(new AmountField(5));
        auto *other = f.add(new QLineEdit);
        QVERIFY(f.show());
        a->setFocus();
        type("123456");
        QCOMPARE(a->text(), QStringLiteral("12345"));
        other->setFocus();
        QCOMPARE(a->text(), QStringLiteral("12,345"));
        QSignalSpy changes(a, &QLineEdit::textChanged);
        a->setFocus();
        other->setFocus();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(a->text(), QStringLiteral("12,345"));
    }
    // A row of a list redrawn from code while its field has the focus (a scroll shows another
    // record in it): the redraw reports nothing, and the next keystroke is an edit again.
    void amountEditAfterRedraw()
    {
        Form f;
        auto *a = f.add(new AmountField(5));
        QVERIFY(f.show());
        a->setFocus();
        type("12");
        QSignalSpy changes(a, &QLineEdit::textChanged);
        {
            const QSignalBlocker redraw(a);
            a->setValue(900);
        }
        QCOMPARE(changes.count(), 0);
        QCOMPARE(a->text(), QStringLiteral("900"));
        a->selectAll();
        type("45");
        QCOMPARE(changes.count(), 2);
        QCOMPARE(a->value(), 45);
    }
    void amountSpin_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("after");
        QTest::addRow("separators dropped") << "1,200" << true << "1300";
        QTest::addRow("not below zero") << "50" << false << "50";
        QTest::addRow("down by 100") << "150" << false << "50";
    }
    void amountSpin()
    {
        QFETCH(QString, before);
        QFETCH(bool, up);
        QFETCH(QString, after);
        AmountField a(9);
        SpinBar bar;
        a.attachSpin(&bar);
        a.setText(before);
        up ? bar.stepUp() : bar.stepDown();
        QCOMPARE(a.text(), after);
    }

    // Byte limits count Shift-JIS bytes; the input-method mode goes with the kind of field.
    void byteLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addRow("half-width kana, one byte each") << "ｱｲｳｴｵ" << "ｱｲｳｴ";
        QTest::addRow("kanji, two bytes each") << "漢字漢" << "漢字";
        QTest::addRow("mixed") << "aｱ漢字" << "aｱ漢";
    }
    void byteLimit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Form f;
        auto *t = f.add(new TextField(4));
        QVERIFY(f.show());
        t->setFocus();
        type(typed);
        QCOMPARE(t->text(), kept);
    }
    // A text set later is cut to the limit; a paste keeps what fits beside the text that stays
    // (by the keys or the edit menu), cutting the pasted text instead of refusing it whole.
    void byteLimitCuts_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectFrom"); // -1: the caret at the end, nothing selected
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("after");
        QTest::addRow("into an empty field") << "" << -1 << "漢字漢" << false << "漢字";
        QTest::addRow("beside a text") << "a" << -1 << "漢字" << false << "a漢";
        QTest::addRow("over a selection") << "ab漢" << 1 << "ｱ漢字" << false << "aｱ漢";
        QTest::addRow("nothing fits") << "漢字" << -1 << "a" << false << "漢字";
        QTest::addRow("edit menu") << "" << -1 << "aｱ漢字" << true << "aｱ漢";
    }
    void byteLimitCuts()
    {
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(QString, pasted);
        QFETCH(bool, menu);
        Form f;
        auto *t = f.add(new TextField(4));
        QVERIFY(f.show());
        t->setText(before);
        t->setFocus();
        if (selectFrom >= 0)
            t->setSelection(selectFrom, int(before.size()) - selectFrom);
        QGuiApplication::clipboard()->setText(pasted);
        if (menu)
            QVERIFY(ScreenProbe::pasteFromMenu(t));
        else
            QTest::keySequence(t, QKeySequence::Paste);
        QTEST(t->text(), "after");
    }
    void byteLimitCutsASetText()
    {
        TextField t(4);
        QSignalSpy changes(&t, &QLineEdit::textChanged);
        t.setText(QStringLiteral("漢字漢"));
        QCOMPARE(t.text(), QStringLiteral("漢字"));
        QCOMPARE(changes.size(), 1); // the cut text only
        QCOMPARE(changes.first().first().toString(), QStringLiteral("漢字"));
        // Typing past the limit is still refused as a keystroke, the text left as it was.
        t.setFocus();
        QSignalSpy edits(&t, &QLineEdit::textEdited);
        QTest::keyClick(&t, Qt::Key_A);
        QCOMPARE(t.text(), QStringLiteral("漢字"));
        QCOMPARE(edits.size(), 0);
    }

    void imeModes()
    {
        TextField name(40);
        TextField kana(40, Input::ImeMode::HalfKatakana);
        CodeField code(6);
        NumberField number(3, 1);
        DateField date;
        TimeField time;
        AmountField amount(9);
        QVERIFY(name.testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(kana.testAttribute(Qt::WA_InputMethodEnabled));
        for (QWidget *w : std::initializer_list<QWidget *>{&code, &number, &date, &time, &amount}) {
            QVERIFY(!w->testAttribute(Qt::WA_InputMethodEnabled));
            QVERIFY(w->inputMethodHints() & Qt::ImhLatinOnly);
        }
    }
    void codeAndNumber()
    {
        Form f;
        auto *code = f.add(new CodeField(4));
        auto *number = f.add(new NumberField(2, 1));
        QVERIFY(f.show());
        code->setFocus();
        type("a-ｱ12b3");
        QCOMPARE(code->text(), QStringLiteral("a12b"));
        number->setFocus();
        type("123.45");
        QCOMPARE(number->text(), QStringLiteral("12.4"));
    }
    void kanaHook()
    {
        TextField name(40);
        TextField kana(40, Input::ImeMode::HalfKatakana);
        name.setKanaField(&kana);
        for (const char *p : {"や", "やまだ", "山田"}) {
            QInputMethodEvent e(QString::fromUtf8(p), {});
            QCoreApplication::sendEvent(&name, &e);
        }
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(QStringLiteral("山田"));
        QCoreApplication::sendEvent(&name, &commit);
        QCOMPARE(name.text(), QStringLiteral("山田"));
        QCOMPARE(kana.text(), QStringLiteral("ﾔﾏﾀﾞ"));
    }
};

QTEST_MAIN(TstFields)
#include "tst_fields.moc"
