#include "core/gui/clicklabel.h"
#include "core/gui/datedialog.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/icons.h"
#include "core/gui/kanareading.h"
#include "core/msgbox.h"
#include "core/gui/smalldialog.h"
#include "core/gui/spinbar.h"
#include "core/session.h"
#include "support/screenprobe.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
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

bool imEnabled(QWidget *w)
{
    QInputMethodQueryEvent q(Qt::ImEnabled);
    QCoreApplication::sendEvent(w, &q);
    return q.value(Qt::ImEnabled).toBool();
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
        QVERIFY(imEnabled(&name));
        QVERIFY(imEnabled(&kana));
        for (QWidget *w : std::initializer_list<QWidget *>{&code, &number, &date, &time, &amount}) {
            QVERIFY(!imEnabled(w));
            QVERIFY(w->inputMethodHints() & Qt::ImhLatinOnly);
        }
    }

    // Whatever is done to a field whose input method is disabled, it answers so: to the query the
    // platform's input context sends and to a direct question alike.
    void imeStaysDisabled_data()
    {
        QTest::addColumn<int>("which");
        const char *names[] = {"code", "number", "date", "time", "amount", "telephone text"};
        for (int i = 0; i < 6; ++i)
            QTest::addRow("%s", names[i]) << i;
    }
    void imeStaysDisabled()
    {
        QFETCH(int, which);
        Form f;
        QLineEdit *fields[] = {new CodeField(6), new NumberField(3, 1), new DateField, new TimeField, new AmountField(9),
                               new TextField(20, Input::ImeMode::Disabled)};
        for (int i = 0; i < 6; ++i)
            f.add(fields[i]);
        QLineEdit *e = fields[which];
        QVERIFY(f.show());
        e->setFocus();
        const std::function<void()> steps[] = {
            [e] { e->setReadOnly(true); }, [e] { e->setReadOnly(false); }, [e] { e->setEchoMode(QLineEdit::Password); },
            [e] { e->setEchoMode(QLineEdit::Normal); }, [e] { e->setEnabled(false); }, [e] { e->setEnabled(true); }};
        QVERIFY(!imEnabled(e));
        QVERIFY(!e->inputMethodQuery(Qt::ImEnabled).toBool());
        for (const auto &step : steps) {
            step();
            QVERIFY(!imEnabled(e));
            QVERIFY(!e->inputMethodQuery(Qt::ImEnabled).toBool());
        }
    }

    // A commit into a field without the input method is typed text of its kind: full-width
    // digits and kana never enter a code or a number, and no composition shows there.
    void commitIsTyped_data()
    {
        QTest::addColumn<bool>("number");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("after");
        QTest::addRow("full-width digits into a code") << false << "０１" << "";
        QTest::addRow("kana into a code") << false << "たなか" << "";
        QTest::addRow("half-width into a code, its blank left out") << false << "01 A" << "01A";
        QTest::addRow("a decimal into a number") << true << "1.5" << "1.5";
        QTest::addRow("full-width into a number") << true << "１．５" << "";
    }
    void commitIsTyped()
    {
        QFETCH(bool, number);
        QFETCH(QString, committed);
        Form f;
        QLineEdit *e = number ? static_cast<QLineEdit *>(f.add(new NumberField(3, 1))) : f.add(new CodeField(6));
        QVERIFY(f.show());
        e->setFocus();
        QInputMethodEvent pre(committed, {});
        QCoreApplication::sendEvent(e, &pre);
        QCOMPARE(e->inputMethodQuery(Qt::ImSurroundingText).toString(), QString()); // nothing composed shows
        QInputMethodEvent commit;
        commit.setCommitString(committed);
        QCoreApplication::sendEvent(e, &commit);
        QTEST(e->text(), "after");
    }

    // A composition pending when the focus leaves belongs to the field where it began: committed
    // into a name field (its reading into the kana), dropped from a code field, never carried on.
    void compositionStaysInItsField_data()
    {
        QTest::addColumn<bool>("fromName");
        QTest::addRow("name field to code field") << true;
        QTest::addRow("code field to name field") << false;
    }
    void compositionStaysInItsField()
    {
        QFETCH(bool, fromName);
        Form f;
        auto *name = f.add(new TextField(40));
        auto *kana = f.add(new TextField(40, Input::ImeMode::HalfKatakana));
        auto *code = f.add(new CodeField(6));
        name->setKanaField(kana);
        QVERIFY(f.show());
        QLineEdit *from = fromName ? static_cast<QLineEdit *>(name) : code;
        QLineEdit *to = fromName ? static_cast<QLineEdit *>(code) : name;
        from->setFocus();
        for (const char *p : {"た", "たな", "たなか"}) {
            QInputMethodEvent e(QString::fromUtf8(p), {});
            QCoreApplication::sendEvent(QApplication::focusObject(), &e);
        }
        QTest::mouseClick(to, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), to);
        QCOMPARE(to->text(), QString());
        QCOMPARE(name->text(), fromName ? QStringLiteral("たなか") : QString());
        QCOMPARE(kana->text(), fromName ? QStringLiteral("ﾀﾅｶ") : QString());
        QCOMPARE(code->text(), QString());
    }

    // What ibus does when a composition is pending at a click: once the focus has moved, it commits
    // its copy of the composition again, to whatever then has the focus. The first field keeps the
    // text once; the next field gets nothing of it and takes its own composition as before.
    void lateCommitShielded_data()
    {
        QTest::addColumn<QStringList>("preedits");
        QTest::addColumn<int>("to"); // 0 名前, 1 名字ｶﾅ, 2 社員番号
        QTest::addColumn<QString>("myoji");
        QTest::addColumn<QString>("myojiKana");
        QTest::addColumn<QString>("toBefore");
        QTest::addColumn<QStringList>("own"); // then composed in the next field, the last one committed
        QTest::addColumn<QString>("toAfter");
        QTest::addColumn<QString>("nameKana");
        const QStringList sasaki{"ｓ", "さ", "さｓ", "ささ", "ささｋ", "ささき"};
        QTest::addRow("name to name") << sasaki << 0 << "ささき" << "ｻｻｷ" << "" << QStringList{"たろう", "太郎"}
                                      << "太郎" << "ﾀﾛｳ";
        QTest::addRow("name to kana") << QStringList{"す", "すず", "すずき"} << 1 << "すずき" << "ｽｽﾞｷ" << "ｽｽﾞｷ"
                                      << QStringList{"た", "た"} << "ｽｽﾞｷﾀ" << "";
        QTest::addRow("converted, not committed") << QStringList{"か", "かと", "かとう", "加藤"} << 0 << "加藤" << "ｶﾄｳ"
                                                  << "" << QStringList{"はなこ", "花子"} << "花子" << "ﾊﾅｺ";
        QTest::addRow("half-width composition to a code")
            << QStringList{"あ", "あｂ", "あｂ１", "あｂ１２", "ab12"} << 2 << "ab12" << "" << "2001" << QStringList{}
            << "2001" << "";
    }
    void lateCommitShielded()
    {
        QFETCH(QStringList, preedits);
        QFETCH(int, to);
        QFETCH(QStringList, own);
        Form f;
        auto *myoji = f.add(new TextField(20));
        auto *name = f.add(new TextField(20));
        auto *myojiKana = f.add(new TextField(20, Input::ImeMode::HalfKatakana));
        auto *nameKana = f.add(new TextField(20, Input::ImeMode::HalfKatakana));
        auto *code = f.add(new CodeField(10));
        myoji->setKanaField(myojiKana);
        name->setKanaField(nameKana);
        code->setText(QStringLiteral("2001"));
        QLineEdit *next = to == 0 ? static_cast<QLineEdit *>(name) : to == 1 ? static_cast<QLineEdit *>(myojiKana) : code;
        QVERIFY(f.show());
        myoji->setFocus();
        const auto send = [](const QString &preedit, const QString &commit = {}) {
            QInputMethodEvent e(preedit, {});
            e.setCommitString(commit);
            QCoreApplication::sendEvent(QApplication::focusObject(), &e);
        };
        for (const QString &p : preedits)
            send(p);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), next);
        send({});
        send({}, preedits.last());
        QTEST(myoji->text(), "myoji");
        QTEST(myojiKana->text(), "myojiKana");
        QTEST(next->text(), "toBefore");
        for (qsizetype i = 0; i + 1 < own.size(); ++i)
            send(own.at(i));
        if (!own.isEmpty())
            send({}, own.last());
        QTEST(next->text(), "toAfter");
        QTEST(nameKana->text(), "nameKana");
        QCOMPARE(code->text(), QStringLiteral("2001"));
    }

    // A kana field holds half-width katakana whatever the user's input-method mode gives, by every
    // way in: a commit, a typed key, a paste. What has no half-width form is refused whole.
    void kanaFieldHalfWidth_data()
    {
        QTest::addColumn<int>("way"); // 0 commit, 1 key, 2 paste, 3 paste into a plain line edit
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("after");
        const char *ways[] = {"committed", "typed", "pasted", "pasted into a plain edit"};
        const struct
        {
            const char *what, *input, *after, *typed = nullptr; // typed: keys are judged one by one
        } cases[] = {{"hiragana", "て", "ｾｯｹｲﾃ"},
                     {"full-width katakana", "セッケイ", "ｾｯｹｲｾｯｹｲ"},
                     {"voiced marks", "だいがく", "ｾｯｹｲﾀﾞｲｶﾞｸ"},
                     {"semi-voiced marks", "ポップ", "ｾｯｹｲﾎﾟｯﾌﾟ"},
                     {"long vowel", "らーめん", "ｾｯｹｲﾗｰﾒﾝ"},
                     {"half-width with a blank", "ﾀﾛｳ ｻﾝ", "ｾｯｹｲﾀﾛｳ ｻﾝ"},
                     {"a kanji refused", "設計", "ｾｯｹｲ"},
                     {"kana with a kanji refused whole", "せっ計", "ｾｯｹｲ", "ｾｯｹｲｾｯ"}};
        for (int way = 0; way < 4; ++way)
            for (const auto &c : cases)
                QTest::addRow("%s %s", c.what, ways[way])
                    << way << QString::fromUtf8(c.input) << QString::fromUtf8(way == 1 && c.typed ? c.typed : c.after);
    }
    void kanaFieldHalfWidth()
    {
        QFETCH(int, way);
        QFETCH(QString, input);
        Form f;
        QLineEdit *kana = way == 3 ? new QLineEdit : new TextField(40, Input::ImeMode::HalfKatakana);
        f.add(kana);
        if (way == 3) {
            kana->setMaxLength(40);
            Input::setImeMode(kana, Input::ImeMode::HalfKatakana);
        }
        kana->setText(QStringLiteral("ｾｯｹｲ"));
        QVERIFY(f.show());
        kana->setFocus();
        kana->end(false);
        if (way == 0) {
            QInputMethodEvent pre(input, {});
            QCoreApplication::sendEvent(kana, &pre);
            QInputMethodEvent commit;
            commit.setCommitString(input);
            QCoreApplication::sendEvent(kana, &commit);
        } else if (way == 1) {
            type(input);
        } else {
            QGuiApplication::clipboard()->setText(input);
            QTest::keySequence(kana, QKeySequence::Paste);
        }
        QTEST(kana->text(), "after");
    }

    // A composition the user cancelled (its pre-edit emptied) leaves the field and its kana as they
    // were when the focus goes; the next conversion reads only its own reading.
    void cancelledCompositionLeavesNothing()
    {
        Form f;
        auto *name = f.add(new TextField(40));
        auto *kana = f.add(new TextField(40, Input::ImeMode::HalfKatakana));
        auto *code = f.add(new CodeField(6));
        name->setKanaField(kana);
        QVERIFY(f.show());
        name->setText(QStringLiteral("山"));
        kana->setText(QStringLiteral("ﾔﾏ"));
        name->setFocus();
        for (const char *p : {"や", "やまだ", ""}) {
            QInputMethodEvent e(QString::fromUtf8(p), {});
            QCoreApplication::sendEvent(name, &e);
        }
        code->setFocus();
        QCOMPARE(name->text(), QStringLiteral("山"));
        QCOMPARE(kana->text(), QStringLiteral("ﾔﾏ"));
        QCOMPARE(code->text(), QString());
        QCOMPARE(GfncstrGetImeYomi(name), QString());
        name->setFocus();
        QInputMethodEvent pre(QStringLiteral("だ"), {});
        QCoreApplication::sendEvent(name, &pre);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("田"));
        QCoreApplication::sendEvent(name, &commit);
        QCOMPARE(name->text(), QStringLiteral("山田"));
        QCOMPARE(kana->text(), QStringLiteral("ﾔﾏﾀﾞ"));
    }

    // A paste goes in whole as one change, so that what a textChanged reader keeps is what the
    // field shows, or is refused whole with the field's message; past the field's room free text
    // and codes are cut with its limit message, a surrogate pair never halved.
    void pasteShownIsKept_data()
    {
        // 0 amount(5), 1 code(4) 作業番号, 2 text(40) 作業名称, 3 number(3,1), 4 date, 5 a plain
        // field of 4 characters under the screens' rules
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        const QString a50 = QString(25, QChar(u'あ')) + QString(25, QChar(u'a'));
        const QString bad = QStringLiteral("に使用できない文字が含まれています。");
        const QString lines = QStringLiteral("に複数行の文字列は貼り付けられません。");
        QTest::addRow("price over a selected one") << 0 << "600" << "1234" << "1234" << "";
        QTest::addRow("price with separators refused") << 0 << "600" << "1,234" << "600" << "入力内容" + bad;
        QTest::addRow("price past its digits refused") << 0 << "" << "123456" << "" << "入力内容が5桁を超えています。";
        QTest::addRow("a copied cell's line break dropped") << 0 << "" << "5000\r\n" << "5000" << "";
        QTest::addRow("two copied cells refused") << 0 << "" << "5000\r\n6000\r\n" << "" << "入力内容" + lines;
        QTest::addRow("statement into a code refused") << 1 << "" << "'; drop table 社員一覧; --" << "" << "作業番号" + bad;
        QTest::addRow("code taken whole") << 1 << "" << "AB12" << "AB12" << "";
        QTest::addRow("code cut with its message") << 1 << "" << "ABCDEF" << "ABCD" << "作業番号が4バイトを超えています。";
        QTest::addRow("tab refused") << 2 << "" << "作業\t名" << "" << "作業名称" + bad;
        QTest::addRow("U+0001 refused") << 2 << "" << QStringLiteral("作業\u0001名") << "" << "作業名称" + bad;
        QTest::addRow("a line break inside refused") << 2 << "作業" << "設計\n製造" << "作業" << "作業名称" + lines;
        QTest::addRow("a lone half of a pair refused") << 2 << "" << QStringLiteral("作業\xD842") << "" << "作業名称" + bad;
        QTest::addRow("a pair taken whole") << 2 << "" << QStringLiteral("𠮷野家") << QStringLiteral("𠮷野家") << "";
        QTest::addRow("50 characters cut with its message")
            << 2 << "" << a50 << QString(20, QChar(u'あ')) << "作業名称が40バイトを超えています。";
        QTest::addRow("man-months") << 3 << "" << "1.5" << "1.5" << "";
        QTest::addRow("man-months past the decimals refused") << 3 << "" << "1.55" << "" << "入力内容は整数3桁、小数1桁までです。";
        QTest::addRow("a date taken") << 4 << "" << "2010/04/01" << "2010/04/01" << "";
        QTest::addRow("a date past its length refused") << 4 << "" << "2010/04/011" << "" << "入力内容が10文字を超えています。";
        QTest::addRow("plain field: tab refused") << 5 << "ab" << "a\tb" << "ab" << "入力内容" + bad;
        QTest::addRow("plain field: past its length cut") << 5 << "" << "abcde" << "abcd" << "入力内容が4文字を超えています。";
        QTest::addRow("plain field: a pair at the limit left out whole")
            << 5 << "" << QStringLiteral("abc𠮷") << "abc" << "入力内容が4文字を超えています。";
    }
    void pasteShownIsKept()
    {
        QFETCH(int, which);
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, message);
        MsgBox::Recorder rec;
        rec.install();
        Form f;
        auto *plain = new QLineEdit;
        plain->setMaxLength(4);
        QLineEdit *fields[] = {new AmountField(5), new CodeField(4), new TextField(40), new NumberField(3, 1),
                               new DateField, plain};
        for (QLineEdit *e : fields)
            f.add(e);
        Input::applyTextRules(&f.w);
        Input::setFieldName(fields[1], QStringLiteral("作業番号"));
        Input::setFieldName(fields[2], QStringLiteral("作業名称"));
        QLineEdit *e = fields[which];
        QVERIFY(f.show());
        e->setFocus();
        e->setText(before);
        e->selectAll();
        QString kept = e->text();
        connect(e, &QLineEdit::textChanged, this, [&kept](const QString &t) { kept = t; });
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keySequence(e, QKeySequence::Paste);
        QTEST(e->text(), "after");
        QCOMPARE(kept, e->text());
        QCOMPARE(rec.lastText(), message);
        if (!message.isEmpty())
            QCOMPARE(rec.lastTitle(), message.left(4) + QStringLiteral("不正"));
        MsgBox::setHandler({});
    }

    // A paste replaces the selection the user sees, whichever way it comes: the field's own menu
    // (which takes the focus for a moment), the paste keys, a text dropped on it.
    void pasteReplacesTheSelection_data()
    {
        QTest::addColumn<int>("route"); // 0 menu, 1 keys, 2 drop
        QTest::addColumn<bool>("amount");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        const char *const routes[] = {"menu", "keys", "drop"};
        for (int r = 0; r < 3; ++r) {
            QTest::addRow("%s: 5 over a price of 600", routes[r]) << r << true << "5" << "5";
            QTest::addRow("%s: 12 over a price of 600", routes[r]) << r << true << "12" << "12";
            QTest::addRow("%s: 1234 over a price of 600", routes[r]) << r << true << "1234" << "1234";
            QTest::addRow("%s: a name over a selected one", routes[r]) << r << false << "鈴木" << "鈴木";
        }
    }
    void pasteReplacesTheSelection()
    {
        QFETCH(int, route);
        QFETCH(bool, amount);
        QFETCH(QString, clipboard);
        Form f;
        QLineEdit *e = amount ? static_cast<QLineEdit *>(f.add(new AmountField(5))) : f.add(new TextField(40));
        f.add(new QLineEdit);
        QVERIFY(f.show());
        e->setText(amount ? QStringLiteral("600") : QStringLiteral("山田"));
        e->setFocus();
        e->selectAll();
        QGuiApplication::clipboard()->setText(clipboard);
        if (route == 0) {
            QVERIFY(ScreenProbe::pasteFromMenu(e));
        } else if (route == 1) {
            QTest::keySequence(e, QKeySequence::Paste);
        } else {
            QMimeData mime;
            mime.setText(clipboard);
            const QPoint at = e->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(e, &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(e, &drop);
        }
        QTEST(e->text(), "after");
    }

    // An amount given to the field is shown and kept whole past its typing room, also through a
    // visit; typed, it takes no more than its digits.
    void amountShowsWhatItIsGiven()
    {
        Form f;
        auto *a = f.add(new AmountField(9));
        auto *other = f.add(new QLineEdit);
        QVERIFY(f.show());
        other->setFocus();
        a->setValue(2147480000);
        QCOMPARE(a->text(), QStringLiteral("2,147,480,000"));
        a->setFocus();
        QCOMPARE(a->text(), QStringLiteral("2147480000"));
        a->end(false);
        type("5");
        QCOMPARE(a->text(), QStringLiteral("2147480000"));
        other->setFocus();
        QCOMPARE(a->text(), QStringLiteral("2,147,480,000"));
        QCOMPARE(a->value(), 2147480000);
        a->setFocus();
        a->selectAll();
        type("1234567890");
        QCOMPARE(a->text(), QStringLiteral("123456789"));
        other->setFocus();
        QCOMPARE(a->text(), QStringLiteral("123,456,789"));
    }

    // Typing and a spin step tell a textChanged reader the amount the field then shows.
    void amountChangesAreShown()
    {
        Form f;
        auto *price = f.add(new AmountField(5));
        auto *bar = f.add(new SpinBar);
        price->attachSpin(bar);
        QVERIFY(f.show());
        qint64 kept = -1;
        connect(price, &QLineEdit::textChanged, this, [&kept, price] { kept = price->value(); });
        price->setFocus();
        type("12*");
        QCOMPARE(price->text(), QStringLiteral("12000"));
        QCOMPARE(kept, 12000);
        price->setValue(1200);
        bar->setValue(bar->value() - 1);
        QCOMPARE(kept, price->value());
        QVERIFY(kept != 1200);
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
