#include "core/gui/messagebox.h"
#include "core/gui/startup.h"
#include "core/msgbox.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// The widget side of the message seam: the boxes the user really sees.
class TstMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void init() { MessageBoxWidget::install(); }
    void cleanup() { MsgBox::setHandler({}); }

    // The buttons speak Japanese without Qt's catalogue (none is loaded here), and each one
    // gives its own answer.
    void buttonTexts_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::addRow("ok") << int(MsgBox::Ok) << QStringList{"ＯＫ"};
        QTest::addRow("ok, cancel") << int(MsgBox::OkCancel) << QStringList{"ＯＫ", "キャンセル"};
        QTest::addRow("yes, no") << int(MsgBox::YesNo) << QStringList{"はい", "いいえ"};
        QTest::addRow("yes, no, cancel") << int(MsgBox::YesNoCancel) << QStringList{"はい", "いいえ", "キャンセル"};
    }
    void buttonTexts()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, texts);
        const QHash<QString, MsgBox::Answer> answerOf{{"ＯＫ", MsgBox::AnsOk}, {"キャンセル", MsgBox::AnsCancel},
                                                      {"はい", MsgBox::AnsYes}, {"いいえ", MsgBox::AnsNo}};
        for (const QString &press : texts) {
            QStringList seen;
            QTimer::singleShot(0, this, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                for (QAbstractButton *b : box->buttons()) {
                    seen << b->text();
                    if (b->text() == press)
                        b->click();
                }
            });
            const MsgBox::Answer a = MsgBox::show(QStringLiteral("本文"), QStringLiteral("題名"), MsgBox::Question,
                                                  MsgBox::Buttons(buttons));
            seen.sort();
            QStringList expected = texts;
            expected.sort();
            QCOMPARE(seen, expected);
            QCOMPARE(a, answerOf.value(press));
        }
    }

    // The installation's catalogue gives Qt's own dialogs (file dialog, date picker) Japanese
    // texts, and the pickers name months and weekdays in Japanese also on an English desktop.
    void qtTextsInJapanese()
    {
        QVERIFY(Startup::loadQtTexts(*qApp));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
        QCOMPARE(QLocale().monthName(12), QStringLiteral("12月"));
        QCOMPARE(QLocale().dayName(1, QLocale::ShortFormat), QStringLiteral("月"));
    }
};

QTEST_MAIN(TstMessageBox)
#include "tst_messagebox.moc"
