/*
 * Drives the program's dialogs as a user would and checks what they return, write and print, along
 * with printer choice, password change and the single-instance lock. A modal dialog blocks its
 * caller, so a test first queues a body with onDialog() and then opens the dialog; the body runs
 * inside the dialog's event loop and leaves its findings in local variables for checking
 * afterwards. Database tests fill the session globals by hand and hand their connection to
 * GobjCADO. cleanup() restores the session date and drops any prepared file answer between cases.
 */
#include "apptest.h"
#include "core/gui/aboutdialog.h"
#include "core/gui/clicklabel.h"
#include "core/gui/datedialog.h"
#include "core/gui/filedialog.h"
#include "core/gui/hardcopy.h"
#include "core/printers.h"
#include "core/gui/passworddialog.h"
#include "core/dbsetup.h"
#include "core/gui/smalldialog.h"
#include "core/instance.h"
#include "core/password.h"
#include "core/passwordchange.h"
#include "core/settings.h"
#include "support/privatecups.h"
#include "support/testdb.h"
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Runs body on the modal dialog the next call opens.
template <class D> void onDialog(std::function<void(D *)> body)
{
    // Must be queued before the call that opens the dialog, because that call returns only when
    // the dialog is closed. The body may capture locals by reference, as they outlive the blocking
    // call.
    QTimer::singleShot(0, qApp, [body] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        // QVERIFY leaves only this lambda, not the test function that queued it.
        QVERIFY(d);
        body(d);
        // A body that leaves its dialog open would keep the caller blocked for good, so it is
        // closed here.
        if (d->isVisible())
            d->close();
    });
}

QComboBox *combo(QWidget *w, const char *name) { return w->findChild<QComboBox *>(QString::fromUtf8(name)); }
QString cell(QWidget *w, int k)
{
    // The search starts at picCalendar, so a label of the same name elsewhere in the dialog is not
    // picked up. A day is padded to two characters, and a cell outside the month is empty.
    return w->findChild<QWidget *>("picCalendar")->findChild<QLabel *>(arrayName("lblDay", k))->text();
}

QString storedPassword(CADO &db, const QString &shain)
{
    ResultTable t;
    db.GfnclngGetData("select パスワード from 社員一覧 where 会社コード = '01' and 社員番号 = ?", {shain}, t);
    return t.text(0, 0);
}

// setUrlHandler calls its receiver through the meta object by method name, so this has to be a
// QObject with open() as a slot.
struct UrlCatcher : QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &u) { opened << u; }
};

// A dialog of the form without function keys: a field and the ＯＫ / キャンセル row.
class KeylessDialog : public SmallDialogOf<int>
{
    Q_OBJECT
public:
    KeylessDialog() : SmallDialogOf(QStringLiteral("承認日付指定"), nullptr, Keys::EnterEscape)
    {
        auto *v = new QVBoxLayout(this);
        field = new QLineEdit(this);
        v->addWidget(field);
        // ＯＫ ends the dialog with the result 1. キャンセル only closes it, so run() returns no value,
        // and the counter tells this from a close by other means.
        v->addLayout(okCancelRow(ok, cancel, [this] { finish(1); }, [this] {
            ++cancels;
            close();
        }));
    }
    QLineEdit *field;
    QPushButton *ok = nullptr, *cancel = nullptr;
    int cancels = 0;
};

} // namespace

class TstDialogs : public QObject
{
    Q_OBJECT
    // 印刷 on the printer in the hard copy dialog over a screen, with that printer configured:
    // the texts of the 印刷不可 boxes it showed.
    QStringList hardCopyOnPrinter(const QString &configured)
    {
        // The printer is configured before the dialog opens and emptied again after it, so the
        // next test does not inherit it.
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("Printer"), configured);
        Screen screen(QStringLiteral("役職一覧"));
        screen.show();
        ScopedMessages m;
        onDialog<HardCopyDialog>([&](HardCopyDialog *d) {
            QVERIFY(d->findChild<QRadioButton *>("optPrintSaki_0")->isChecked());
            QTest::keyClick(d, Qt::Key_F11);
            // Printing leaves the dialog open even when it failed, and the F12 that follows is
            // what lets showHardCopy() return.
            QVERIFY(d->isVisible());
            QTest::keyClick(d, Qt::Key_F12);
        });
        showHardCopy(&screen);
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("Printer"), QString());
        QStringList texts;
        // Boxes with another title are left out, so the result lists printing failures alone; an
        // empty list means that none was reported.
        for (const auto &shown : m.rec.shown) {
            if (shown.title == u"印刷不可")
                texts << shown.text;
        }
        return texts;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
        GdatSysDate = Fixture::kToday;
    }
    void cleanup()
    {
        AppTest::cleanup();
        // Set after AppTest::cleanup() has cleared the session, so that the next case again starts
        // on 2010/04/15.
        GdatSysDate = Fixture::kToday;
        // A file answer that no dialog used, such as c.pdf in hardCopyDialog(), would otherwise be
        // taken by the next test.
        FileDialog::clearNext();
    }

    // ---- file dialog -------------------------------------------------------------------------

    // The file list speaks Japanese whatever the system's language: folders are フォルダー, dates
    // "yyyy/MM/dd HH:mm" (not "17 Dec 2026"), and the headings are the program's own.
    void fileDialogTexts()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        {
            QFile f(dir.filePath("a.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.flush(); // the write would set the time again on closing
            QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(14, 26)), QFileDevice::FileModificationTime));
        }
        QStringList seen;
        // The folder is read in the background, so a single call at opening could see an empty
        // list; the timer looks again every 20 ms.
        QTimer poll;
        int tries = 0;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *view = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
            if (!view || !view->model())
                return;
            const QAbstractItemModel *m = view->model();
            const QModelIndex root = view->rootIndex();
            // Both entries are awaited for at most 200 rounds, about 4 seconds. After that the
            // rows present are taken, so a missing one fails the checks below instead of hanging
            // the test.
            if (m->rowCount(root) < 2 && ++tries < 200)
                return; // the folder is still being read
            for (int c = 0; c < 4; ++c)
                seen << m->headerData(c, Qt::Horizontal).toString();
            // Each row becomes "name|type|date". Column 1, the size, is left out.
            for (int r = 0; r < m->rowCount(root); ++r)
                seen << m->index(r, 0, root).data().toString() + "|" + m->index(r, 2, root).data().toString() + "|"
                            + m->index(r, 3, root).data().toString();
            // Stopped before the dialog is rejected, so no further round adds the same texts
            // twice.
            poll.stop();
            dialog->reject();
        });
        poll.start(20);
        QCOMPARE(FileDialog::getOpenFileName(nullptr, QStringLiteral("ファイルを開く"), dir.path(), QStringLiteral("*")),
                 QString());
        QCOMPARE(seen.mid(0, 4), QStringList({"名前", "サイズ", "種類", "更新日時"}));
        QVERIFY2(seen.contains("a.txt|txt ファイル|2026/12/17 14:26"), qPrintable(seen.join(", ")));
        // The folder's time is that of the test run, so only its form can be checked, while a.txt
        // was given a fixed time.
        const QStringList sub = seen.filter(QRegularExpression("^sub\\|"));
        QCOMPARE(sub.size(), 1);
        QVERIFY2(QRegularExpression("^sub\\|フォルダー\\|\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}$").match(sub.first()).hasMatch(),
                 qPrintable(sub.first()));
    }

    // ---- date dialog -------------------------------------------------------------------------

    void dateDialog_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("opensOn"); // year and month shown at first
        // April 2010 starts on a Thursday, so day d is cell d + 3: cell 23 is the 20th and cell 1
        // lies before the 1st. Numbers from 1000 are the weekday headings.
        QTest::addColumn<int>("click");       // cell clicked, -1 none
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("after");
        QTest::addRow("a short date is rewritten before it opens, also when cancelled")
            << "2010/4/5" << "2010 4" << 20 << false << "2010/04/05";
        QTest::addRow("OK with a picked day") << "2010/04/05" << "2010 4" << 23 << true << "2010/04/20";
        QTest::addRow("OK without a pick returns the date it opened on") << "2010/04/05" << "2010 4" << -1 << true
                                                                         << "2010/04/05";
        QTest::addRow("an empty cell picks nothing") << "2010/04/05" << "2010 4" << 1 << true << "2010/04/05";
        QTest::addRow("a weekday heading picks nothing") << "2010/04/05" << "2010 4" << 1003 << true << "2010/04/05";
        QTest::addRow("no date: the session date, box untouched") << "abc" << "2010 4" << -1 << false << "abc";
        // The year list reaches 2060, but the date check refuses this text, so the dialog opens on
        // the session date and cancelling leaves the box as it was.
        QTest::addRow("beyond the date check: the session date") << "2060/01/01" << "2010 4" << -1 << false << "2060/01/01";
    }
    void dateDialog()
    {
        QFETCH(QString, box);
        QFETCH(QString, opensOn);
        QFETCH(int, click);
        QFETCH(bool, ok);
        QFETCH(QString, after);
        QLineEdit edit(box);
        QString shown, rewritten;
        onDialog<DateDialog>([&](DateDialog *d) {
            // Read while the dialog is still open, which shows that the box was rewritten on
            // opening and not on closing.
            rewritten = edit.text();
            shown = combo(d, "cmbYear")->currentText() + combo(d, "cmbMonth")->currentText();
            QCOMPARE(combo(d, "cmbYear")->count(), 161); // 1900 … 2060
            // Headings are looked up as plain QLabel and days as ClickLabel, so a day that could
            // not be clicked would not be found.
            if (click >= 1000)
                QTest::mouseClick(d->findChild<QLabel *>(arrayName("lblDay", click)), Qt::LeftButton);
            else if (click >= 0)
                QTest::mouseClick(d->findChild<ClickLabel *>(arrayName("lblDay", click)), Qt::LeftButton);
            d->findChild<QPushButton *>(ok ? "cmdOK" : "cmdCancel")->click();
        });
        GsubShowDateDialog(&edit);
        QCOMPARE(shown, opensOn);
        QCOMPARE(edit.text(), after);
        if (box == "2010/4/5")
            QCOMPARE(rewritten, QStringLiteral("2010/04/05"));
    }

    // A day of 2060 is written all the same; a double-click picks and accepts at once.
    void lastListedYear()
    {
        QLineEdit edit(QStringLiteral("2010/04/05"));
        onDialog<DateDialog>([&](DateDialog *d) {
            combo(d, "cmbYear")->setCurrentText("2060");
            // Index 0 is January. Year and month have to be set before the cell is looked at,
            // because the grid follows them.
            combo(d, "cmbMonth")->setCurrentIndex(0);
            QCOMPARE(cell(d, 4), QStringLiteral(" 1")); // 2060/01/01 is a Thursday
            QTest::mouseDClick(d->findChild<ClickLabel *>(arrayName("lblDay", 4)), Qt::LeftButton);
        });
        GsubShowDateDialog(&edit);
        QCOMPARE(edit.text(), QStringLiteral("2060/01/01"));
    }

    void eras_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("era");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("seireki");
        // Each era runs on both backends; eras() does not fetch kind but asks
        // TestDb::currentKind() for it.
        for (int k : {0, 1}) {
            const char *kind = k ? "server" : "embedded";
            // 1989 is year 1, so 2010 is year 22, and the list up to 2019 has 31 entries.
            QTest::addRow("the era of the date/%s", kind) << k << "平成" << 31 << "22" << "西暦：2010年 4月";
            // 2010 lies before this era, so the dialog shows the last year listed: 2019 to 2060
            // gives 42 years.
            QTest::addRow("an open era lists up to 2060/%s", kind) << k << "令和" << 42 << "42" << "西暦：2060年 1月";
            // 1926 to 1989 gives 64 years, and the last of them is shown because 2010 lies after
            // the era's end.
            QTest::addRow("an era that ended before/%s", kind) << k << "昭和" << 64 << "64" << "西暦：1989年 1月";
        }
    }
    void eras()
    {
        QFETCH(QString, era);
        QFETCH(int, years);
        QFETCH(QString, year);
        QFETCH(QString, seireki);
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        const char *ins = "insert into 元号一覧 values (?, ?, ?, ?)";
        // The eras go in oldest first, while the dialog has to list them newest first after 西暦, so
        // insertion order alone cannot pass the check.
        QVERIFY(h.db->GfncblnExecute(ins, {"1", "昭和", QDate(1926, 12, 25), QDate(1989, 1, 7)}, false));
        QVERIFY(h.db->GfncblnExecute(ins, {"2", "平成", QDate(1989, 1, 8), QDate(2019, 4, 30)}, false));
        QVERIFY(h.db->GfncblnExecute(ins, {"3", "令和", QDate(2019, 5, 1), QDate(4712, 12, 31)}, false));
        // The dialog reads the eras through the session's connection. h itself stays in scope
        // until the test ends, so whatever else it holds outlives the dialog.
        GobjCADO = std::move(h.db);
        QLineEdit edit(QStringLiteral("2010/04/05"));
        QStringList items;
        QString shownYear, label, firstYearLabel;
        bool hiddenInWestern = false;
        onDialog<DateDialog>([&](DateDialog *d) {
            QComboBox *koyomi = combo(d, "cmbKoyomi");
            for (int i = 0; i < koyomi->count(); ++i)
                items << koyomi->itemText(i);
            auto *lbl = d->findChild<QLabel *>("lblSeireki");
            // Has to be read before an era is chosen, since the label with the western year is of
            // use only in an era calendar.
            hiddenInWestern = lbl->isHidden();
            koyomi->setCurrentText(era);
            QCOMPARE(combo(d, "cmbYear")->count(), years);
            shownYear = combo(d, "cmbYear")->currentText();
            label = lbl->text();
            combo(d, "cmbYear")->setCurrentIndex(0); // era year 1: the calendar year the era starts in
            firstYearLabel = lbl->text();
            d->findChild<QPushButton *>("cmdCancel")->click();
        });
        GsubShowDateDialog(&edit);
        QCOMPARE(items, QStringList({"西暦", "令和", "平成", "昭和"}));
        QVERIFY(hiddenInWestern);
        QCOMPARE(shownYear, year);
        QCOMPARE(label, seireki);
        // Only the year is compared, since the month shown after going back to year 1 is not what
        // this case is about.
        QVERIFY(firstYearLabel.startsWith(QStringLiteral("西暦：%1年").arg(era == "平成" ? 1989 : era == "令和" ? 2019 : 1926)));
        QCOMPARE(edit.text(), QStringLiteral("2010/04/05"));
    }

    // A new database carries the modern eras, so the dialog offers them before anyone types one
    // in; each date falls in the era that covers it.
    void erasOfANewDatabase_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("era");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        for (int k : {0, 1}) {
            const char *kind = k ? "server" : "embedded";
            // 2019 belongs to two eras: it is year 31 up to 30 April and year 1 from 1 May. The
            // two neighbouring dates therefore catch a boundary that is off by one day.
            QTest::addRow("first day of 令和/%s", kind) << k << QDate(2019, 5, 1) << "令和" << "1" << " 5";
            QTest::addRow("last day of 平成/%s", kind) << k << QDate(2019, 4, 30) << "平成" << "31" << " 4";
            // The era counts from 1868 as year 1, so 1912 is year 45.
            QTest::addRow("last day of 明治/%s", kind) << k << QDate(1912, 7, 29) << "明治" << "45" << " 7";
            QTest::addRow("last day of 大正/%s", kind) << k << QDate(1926, 12, 24) << "大正" << "15" << "12";
        }
    }
    void erasOfANewDatabase()
    {
        QFETCH(QDate, date);
        QFETCH(QString, era);
        QFETCH(QString, year);
        QFETCH(QString, month);
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        // The era rows come from initialise() itself; unlike in eras(), the test inserts none.
        QVERIFY(DbSetup::initialise(*h.db));
        GobjCADO = std::move(h.db);
        ResultTable t;
        // Exactly one row must match: 0 would be a gap between eras and 2 an overlap on the
        // boundary day.
        QCOMPARE(GobjCADO->GfnclngGetData("select 元号 from 元号一覧 where 元号開始日 <= ? and 元号終了日 >= ?", {date, date}, t), 1);
        QCOMPARE(t.text(0, 0), era);

        QLineEdit edit(date.toString(QStringLiteral("yyyy/MM/dd")));
        QStringList items;
        QString shownYear, shownMonth;
        onDialog<DateDialog>([&](DateDialog *d) {
            QComboBox *koyomi = combo(d, "cmbKoyomi");
            for (int i = 0; i < koyomi->count(); ++i)
                items << koyomi->itemText(i);
            // The era is chosen by hand, and the date from the box then has to appear converted,
            // without falling back to another year.
            koyomi->setCurrentText(era);
            shownYear = combo(d, "cmbYear")->currentText();
            shownMonth = combo(d, "cmbMonth")->currentText();
            d->findChild<QPushButton *>("cmdCancel")->click();
        });
        GsubShowDateDialog(&edit);
        QCOMPARE(items, QStringList({"西暦", "令和", "平成", "昭和", "大正", "明治"}));
        QCOMPARE(shownYear, year);
        QCOMPARE(shownMonth, month);
    }

    // ---- hard copy ---------------------------------------------------------------------------

    void hardCopyPage_data()
    {
        QTest::addColumn<bool>("colour");
        QTest::addColumn<bool>("landscape");
        QTest::addRow("colour, landscape") << true << true;
        QTest::addRow("monochrome, portrait") << false << false;
    }
    void hardCopyPage()
    {
        QFETCH(bool, colour);
        QFETCH(bool, landscape);
        Screen screen(QStringLiteral("役職一覧"));
        // The label belongs to the screen and is deleted with it; it gives the page something to
        // show.
        new QLabel(QStringLiteral("役職コード"), &screen);
        screen.resize(640, 300);
        QTemporaryDir dir;
        const QString path = dir.filePath("copy.pdf");
        // With a path the page goes to that file, so no printer is needed.
        QVERIFY(GsubHardCopy(&screen, colour, landscape, path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // The name must be followed by a line end or a blank; otherwise "/Type /Pages", the page
        // tree, would be counted as a page as well.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
        const auto box = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(pdf));
        QVERIFY(box.hasMatch());
        // A media box wider than it is high means landscape, so this one comparison covers both
        // orientations.
        QCOMPARE(box.captured(1).toDouble() > box.captured(2).toDouble(), landscape);
    }

    // 印刷 (F11) prints each time and the dialog stays; F11 does nothing while 印刷 is disabled;
    // F12 closes in every state; a new opening starts on カラー and 横.
    void hardCopyDialog()
    {
        Screen screen(QStringLiteral("役職一覧"));
        screen.show();
        QTemporaryDir dir;
        int pages = 0;
        onDialog<HardCopyDialog>([&](HardCopyDialog *d) {
            QVERIFY(d->findChild<QRadioButton *>("optPrintColor_0")->isChecked());
            QVERIFY(d->findChild<QRadioButton *>("optPrintHoukou_0")->isChecked());
            QCOMPARE(d->windowTitle(), QStringLiteral("Korvani － ハードコピー印刷"));
            // Switches the output from the printer to a file, for which the dialog then asks.
            d->findChild<QRadioButton *>("optPrintSaki_1")->setChecked(true);
            for (const char *name : {"a.pdf", "b.pdf"}) {
                // Prepares the answer to the next file question, so no file dialog opens and
                // blocks the test. It is set again before each key.
                FileDialog::setNextFile(dir.filePath(name));
                QTest::keyClick(d, Qt::Key_F11);
            }
            {
                ScopedMessages m;
                // The folder "missing" does not exist, so the file cannot be created. The dialog
                // has to say so and stay usable.
                FileDialog::setNextFile(dir.filePath("missing/x.pdf")); // nowhere to write it
                QTest::keyClick(d, Qt::Key_F11);
                QCOMPARE(m.rec.lastText(), QStringLiteral("印刷できませんでした。"));
            }
            d->findChild<QPushButton *>("cmdPrint")->setEnabled(false);
            FileDialog::setNextFile(dir.filePath("c.pdf"));
            QTest::keyClick(d, Qt::Key_F11);
            // a.pdf and b.pdf make 2. Were F11 still acting with 印刷 disabled, c.pdf would make it
            // 3.
            pages = int(QDir(dir.path()).entryList({"*.pdf"}).size());
            QVERIFY(d->isVisible());
            // Disabling the button first shows that F12 does not depend on it.
            d->findChild<QPushButton *>("cmdClose")->setEnabled(false);
            QTest::keyClick(d, Qt::Key_F12);
            QVERIFY(!d->isVisible());
        });
        showHardCopy(&screen);
        QCOMPARE(pages, 2);
        QVERIFY(screen.isVisible());
    }

    // The printer a report or hard copy goes to: the configured one only when the system lists
    // it, otherwise the system's default; nothing to print on is an empty choice with a reason.
    void printerChoice_data()
    {
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("systemDefault");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("why");
        const QStringList two = {QStringLiteral("経理"), QStringLiteral("総務")};
        QTest::addRow("the system's default") << two << "総務" << "" << "総務" << "";
        QTest::addRow("the configured one") << two << "総務" << "経理" << "経理" << "";
        // Queue names are the print system's, which takes them without regard to case.
        const QStringList latin = {QStringLiteral("PDF"), QStringLiteral("Office-2F")};
        // The name returned is spelled as in the system's list, not as configured: "pdf" gives
        // "PDF".
        QTest::addRow("configured in other case") << latin << "Office-2F" << "pdf" << "PDF" << "";
        QTest::addRow("default in other case") << latin << "office-2f" << "" << "Office-2F" << "";
        QTest::addRow("no default named: the first") << two << "" << "" << "経理" << "";
        // A configured printer that is not listed is not replaced by the default: 総務 is there, but
        // the choice stays empty and the reason names 本社2F.
        QTest::addRow("configured one missing") << two << "総務" << "本社2F" << ""
                                                << "プリンタ「本社2F」が見つかりません。";
        QTest::addRow("no printer") << QStringList() << "" << "" << "" << "プリンタが設定されていません。";
        // The missing configured printer is the reason given, ahead of the more general one that
        // there is no printer.
        QTest::addRow("no printer, one configured") << QStringList() << "" << "本社2F" << ""
                                                    << "プリンタ「本社2F」が見つかりません。";
    }
    void printerChoice()
    {
        QFETCH(QStringList, available);
        QFETCH(QString, systemDefault);
        QFETCH(QString, configured);
        QFETCH(QString, chosen);
        QFETCH(QString, why);
        QString reason;
        QCOMPARE(Printers::choose(available, systemDefault, configured, &reason), chosen);
        QCOMPARE(reason, why);
    }

    // With no printer on the system, or the configured one missing, 印刷 on the printer says
    // 印刷不可 and sends no page anywhere (the printer class would take another queue).
    void hardCopyWithoutPrinter_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("why");
        QTest::addRow("no printer") << "" << "プリンタが設定されていません。";
        QTest::addRow("configured printer missing") << "KorvaniNoSuchPrinter"
                                                    << "プリンタ「KorvaniNoSuchPrinter」が見つかりません。";
    }
    void hardCopyWithoutPrinter()
    {
        QFETCH(QString, configured);
        QFETCH(QString, why);
        // With nothing configured the system's default would be used, so on a machine with a
        // printer this case would really print.
        if (configured.isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this system has a printer");
        const QStringList shown = hardCopyOnPrinter(configured);
        // One box is shown, with the particular reason first and the general sentence after the
        // \r.
        QCOMPARE(shown, QStringList{why + QStringLiteral("\r印刷できませんでした。")});
        Screen screen(QStringLiteral("役職一覧"));
        QVERIFY(!GsubHardCopy(&screen, true, true));
    }

    // On a print system's queue: the configured name taken as the system takes queue names
    // (without regard to case) makes one job; a queue that takes no jobs is refused before the
    // page is made, by its name; a job the system refuses (the queue holds as many as it may)
    // is no page either. Each failure says 印刷不可 and leaves no job behind.
    void hardCopyOnAQueue_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("why");
        QTest::addRow("taken") << "" << "";
        // The state doubles as the name of the CUPS command that makes the queue refuse jobs.
        QTest::addRow("not accepting jobs") << "cupsreject" << "プリンタ「Korvani-PDF」は印刷を受け付けていません。";
        QTest::addRow("job refused") << "full" << "プリンタ「Korvani-PDF」が印刷を受け付けませんでした（";
    }
    void hardCopyOnAQueue()
    {
        QFETCH(QString, state);
        QFETCH(QString, why);
        QTemporaryDir dir;
        // A scheduler of the test's own, so the machine's queues stay untouched. It is declared
        // after dir and therefore destroyed first, while its folder still exists.
        PrivateCups cups(dir.path());
        if (!cups.isRunning())
            QSKIP("no CUPS scheduler installed");
        const QString queue = QStringLiteral("Korvani-PDF");
        QVERIFY(cups.addPdfQueue(queue));
        if (state == u"cupsreject")
            QVERIFY(cups.tool(state, {queue}));
        if (state == u"full") {
            QFile held(dir.filePath(QStringLiteral("held.txt")));
            QVERIFY(held.open(QIODevice::WriteOnly) && held.write("held\n") == 5);
            held.close();
            // This job occupies the queue, so that the one from the dialog is the one refused. A
            // result above 0 means it was accepted.
            QVERIFY(Printers::submit(queue, held.fileName(), QStringLiteral("held"), 1, {}) > 0);
        }
        // Taken after the held job was submitted, so a difference later on comes from the dialog
        // alone.
        const QList<int> before = cups.jobs(queue);
        // Configured in lower case although the queue was added in mixed case, so a match has to
        // ignore case.
        const QStringList shown = hardCopyOnPrinter(QStringLiteral("korvani-pdf"));
        if (why.isEmpty()) {
            QCOMPARE(shown, QStringList());
            QCOMPARE(cups.jobs(queue).size(), before.size() + 1);
            QVERIFY(cups.jobAttribute(cups.jobs(queue).last(), "job-name").endsWith(QStringLiteral("役職一覧")));
        } else {
            QCOMPARE(shown.size(), 1);
            // Only the beginning is compared, because in the refused case the text in the brackets
            // differs with the print system's answer.
            QVERIFY2(shown[0].startsWith(why), qPrintable(shown[0]));
            QVERIFY(shown[0].endsWith(QStringLiteral("\r印刷できませんでした。")));
            // The lists themselves are compared, not just their sizes, so a job that replaced
            // another would be noticed too.
            QCOMPARE(cups.jobs(queue), before);
        }
    }

    // ---- the dialog form without function keys -----------------------------------------------

    // Enter is ＯＫ (from the field too), Escape キャンセル; F11 and F12 do nothing.
    void keylessDialog_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("open");
        // -1 stands for a run that returned no value.
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("cancels");
        QTest::addRow("Enter") << int(Qt::Key_Return) << false << 1 << 0;
        QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << false << 1 << 0;
        QTest::addRow("Escape") << int(Qt::Key_Escape) << false << -1 << 1;
        // The dialog stays open after the key and is closed by onDialog(), which is why cancels
        // stays 0: closing is not キャンセル.
        QTest::addRow("F11") << int(Qt::Key_F11) << true << -1 << 0;
        QTest::addRow("F12") << int(Qt::Key_F12) << true << -1 << 0;
    }
    void keylessDialog()
    {
        QFETCH(int, key);
        QFETCH(bool, open);
        QFETCH(int, result);
        QFETCH(int, cancels);
        KeylessDialog d;
        bool stayed = false;
        onDialog<KeylessDialog>([&](KeylessDialog *shown) {
            // The key goes to the field and not to the dialog, so it has to get past the line edit
            // to work.
            shown->field->setFocus();
            QTest::keyClick(shown->field, Qt::Key(key));
            // Noted inside the body, because onDialog() closes a dialog that is still open right
            // afterwards.
            stayed = shown->isVisible();
        });
        const std::optional<int> r = d.run();
        QCOMPARE(stayed, open);
        QCOMPARE(r.value_or(-1), result);
        QCOMPARE(d.cancels, cancels);
    }

    // ---- password change ---------------------------------------------------------------------

    void password_data()
    {
        QTest::addColumn<int>("kind");
        // The update scope of the session. Only scope 4 together with the master right does
        // without the old password.
        QTest::addColumn<int>("koushin");
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("works"); // the password that opens the account afterwards
        struct Row
        {
            const char *name;
            int koushin;
            bool master;
            const char *old, *neu, *confirm, *message, *focus, *works;
        };
        const Row rows[] = {
            {"right old password", 1, false, "pw2", "neu", "neu", "", "", "neu"},
            {"wrong old password", 1, false, "pwX", "neu", "neu", "古いパスワードが異なります。", "txtPassword_0", "pw2"},
            {"confirmation differs", 1, false, "pw2", "neu", "nue", "確認用パスワードが異なります。", "txtPassword_2", "pw2"},
            // An empty entry never logs in: it would lock the employee out.
            {"an empty new password is refused", 1, false, "pw2", "", "", "パスワードが未入力です。", "txtPassword_1", "pw2"},
            {"administrator resets without the old one", 4, true, "", "neu", "neu", "", "", "neu"},
            {"scope 4 without the master right must know it", 4, false, "", "neu", "neu", "古いパスワードが異なります。",
             "txtPassword_0", "pw2"},
        };
        for (int k : {0, 1})
            for (const Row &r : rows)
                QTest::addRow("%s/%s", r.name, k ? "server" : "embedded") << k << r.koushin << r.master << r.old
                                                                          << r.neu << r.confirm << r.message << r.focus
                                                                          << r.works;
    }
    void password()
    {
        QFETCH(int, koushin);
        QFETCH(bool, master);
        QFETCH(QString, old);
        QFETCH(QString, neu);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, works);
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        // Filled through h.db before the connection is handed over; after the move h.db is empty.
        Fixture::company(*h.db);
        GobjCADO = std::move(h.db);
        GstrKaishaCd = "01";
        GstrShainBng = "000005"; // a manager changes the password of the employee his timesheet shows
        GstrTargetShainBng = "000002";
        GintKojinKoushin = koushin;
        GblnMasterKoushin = master;
        ScopedMessages m;
        bool emptyFields = false, closed = false;
        QString focused;
        onDialog<PasswordDialog>([&](PasswordDialog *d) {
            QLineEdit *f[3];
            for (int i = 0; i < 3; ++i)
                f[i] = d->findChild<QLineEdit *>(arrayName("txtPassword", i));
            emptyFields = f[0]->text().isEmpty() && f[1]->text().isEmpty() && f[2]->text().isEmpty();
            // An administrator who need not know the old password gets its field disabled.
            QCOMPARE(f[0]->isEnabled(), !(koushin == 4 && master));
            f[0]->setText(old);
            f[1]->setText(neu);
            f[2]->setText(confirm);
            d->findChild<QPushButton *>("cmdOK")->click();
            // A successful change closes the dialog, while a refused one keeps it open for
            // correction. Both this and the focus are read before onDialog() closes it.
            closed = !d->isVisible();
            if (d->focusWidget())
                focused = d->focusWidget()->objectName();
        });
        PasswordDialog dlg;
        dlg.setEmployeeName(QStringLiteral("鈴木　花子"));
        dlg.exec();
        QVERIFY(emptyFields); // the stored password is never put into a field
        QCOMPARE(m.rec.lastText(), message);
        QCOMPARE(closed, message.isEmpty());
        if (!focus.isEmpty())
            QCOMPARE(focused, focus);
        const QString stored = storedPassword(*GobjCADO, "000002");
        // The stored value is a hash, so it is tested with checkPassword() and not compared with
        // the clear text.
        QVERIFY(checkPassword(stored, works));
        // Fails if the clear text itself had been stored.
        QVERIFY(works.isEmpty() || stored != works);
        QVERIFY(checkPassword(storedPassword(*GobjCADO, "000005"), "pw5")); // the manager's own stays
    }

    // A failed hash of the new password is said, and the old one stays.
    void passwordHashFails()
    {
        auto h = TestDb::create(TestDb::Embedded);
        if (!h.db)
            return;
        Fixture::company(*h.db);
        GobjCADO = std::move(h.db);
        GstrKaishaCd = "01";
        GstrShainBng = "000002";
        GintKojinKoushin = 1;
        ScopedMessages m;
        // Replaced only after company() has stored its passwords, since those go through
        // hashPassword() as well.
        PasswordHashing::setHasher([](const QString &) { return QString(QLatin1String("")); });
        const auto r = PasswordChange::changePassword("000002", "pw2", "neu", "neu");
        // Taken back before the first check: a failing QCOMPARE leaves the function, and later
        // tests would then go on with the replacement.
        PasswordHashing::setHasher({});
        QCOMPARE(r, PasswordChange::Result::Failed);
        QCOMPARE(m.rec.lastText(), QStringLiteral("パスワードを設定できません。"));
        QVERIFY(checkPassword(storedPassword(*GobjCADO, "000002"), "pw2"));
    }

    // ---- About box ---------------------------------------------------------------------------

    void aboutBox()
    {
        UrlCatcher catcher;
        // Takes over https addresses, so the click starts no browser and the address can be
        // compared.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        AboutDialog about;
        about.show();
        QCOMPARE(about.findChild<QLabel *>("lblProductName")->text(), QStringLiteral("Korvani Ver1.0"));
        auto *company = about.findChild<ClickLabel *>("lblCompanyName");
        QCOMPARE(company->text(), Settings::publisherName());
        QCOMPARE(company->toolTip(), QStringLiteral("左クリック → ホームページ表示"));
        QTest::mouseClick(company, Qt::LeftButton);
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(Settings::homePageUrl())});
        QVERIFY(about.menuClose());
        QTest::keyClick(&about, Qt::Key_F12);
        QVERIFY(!about.isVisible());
        // The catcher is a local object, so the handler has to be removed before it goes out of
        // scope.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    // ---- second copy -------------------------------------------------------------------------

    void secondInstance()
    {
        QTemporaryDir dir;
        const QString lock = dir.filePath("korvani.lock");
        ScopedMessages m;
        // Held by pointer so that it can be destroyed in the middle of the test, as if the first
        // copy had ended.
        auto first = std::make_unique<SingleInstance>(lock);
        QVERIFY(startAllowed(*first));
        // A start that is allowed says nothing, so the box checked below can only come from the
        // second copy.
        QCOMPARE(m.rec.shown.size(), size_t(0));
        SingleInstance second(lock);
        QVERIFY(!startAllowed(second));
        QCOMPARE(m.rec.lastText(), QStringLiteral("既にKorvani Ver1.0が起動しています。\r２重起動は出来ません。"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("Korvani Ver1.0"));
        QCOMPARE(m.rec.shown.back().icon, MsgBox::Critical);
        first.reset(); // the first copy ends
        // The object that was refused before may try again and gets the lock once it is free.
        QVERIFY(second.acquire());
    }

    // The lock is the user's and the desktop's: the session's runtime folder, set, another or
    // none, changes nothing, the display does.
    void lockPerUserAndDesktop_data()
    {
        QTest::addColumn<QStringList>("first");  // runtime folder, display
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("same");
        QTest::addRow("another runtime folder") << QStringList{"/tmp/rt-a", ":5"} << QStringList{"/tmp/rt-b", ":5"} << true;
        QTest::addRow("no runtime folder") << QStringList{"", ":5"} << QStringList{"/tmp/rt-b", ":5"} << true;
        // ":5.0" and ":5" are the same display; the part after the dot only selects a screen on
        // it.
        QTest::addRow("the screen number") << QStringList{"/tmp/rt-a", ":5.0"} << QStringList{"/tmp/rt-a", ":5"} << true;
        QTest::addRow("another display") << QStringList{"/tmp/rt-a", ":5"} << QStringList{"/tmp/rt-a", ":6"} << false;
    }
    void lockPerUserAndDesktop()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, same);
        // Makes QStandardPaths answer with test folders instead of the user's own.
        QStandardPaths::setTestModeEnabled(true);
        // The environment belongs to the whole process, so the values are kept here and put back
        // once both paths are known.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
        // Without a Wayland display DISPLAY alone tells the desktops apart, also when the tests
        // run in a Wayland session.
        qunsetenv("WAYLAND_DISPLAY");
        const auto pathFor = [](const QStringList &session) {
            if (session[0].isEmpty())
                qunsetenv("XDG_RUNTIME_DIR");
            else
                qputenv("XDG_RUNTIME_DIR", session[0].toUtf8());
            qputenv("DISPLAY", session[1].toUtf8());
            return SingleInstance::defaultPath();
        };
        // Both paths are computed one after the other in the same process, each under its own
        // environment, and compared only after the restoring.
        const QString a = pathFor(first), b = pathFor(second);
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("DISPLAY", display);
        if (!wayland.isEmpty())
            qputenv("WAYLAND_DISPLAY", wayland);
        QStandardPaths::setTestModeEnabled(false);
        QCOMPARE(a == b, same);
        // Two sessions with the same runtime folder would agree even if the lock lay in it, so its
        // place is checked as well.
        QVERIFY(!a.startsWith(QStringLiteral("/tmp/rt-")));
    }

    // A copy that stopped abnormally left its lock behind: the next start takes it over.
    void staleLock()
    {
        QTemporaryDir dir;
        const QString lock = dir.filePath("korvani.lock");
        QFile f(lock);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written by hand, so no running copy holds the file. The last line is this machine's own
        // name, as a copy started here would have left it.
        f.write("999999\nkorvani\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        // Closing writes the buffered text out; before that the lock could still look empty to
        // acquire().
        f.close();
        SingleInstance next(lock);
        QVERIFY(next.acquire());
    }
};

QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
