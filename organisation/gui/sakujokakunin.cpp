/*
 * Asks for the date of a deletion in a small dialog and hands it back as text. The constructor
 * lays out the question, the optional notice and a date field that starts at today. OK ends the
 * dialog only with a date that passes the checks; otherwise the user is sent back to the field.
 * askDeleteDate() wraps the round trip for callers.
 */
#include "organisation/gui/sakujokakunin.h"
#include "core/clock.h"
#include "core/gui/layout.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/spinbar.h"
#include "core/msgbox.h"
#include "core/session.h"
#include <QBoxLayout>
#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace Organisation {

SakujoKakunin::SakujoKakunin(const QString &startDate, const QString &question, QWidget *parent,
                             const QString &endDate, const QString &notice)
    : SmallDialogOf<QString>(QStringLiteral("削除確認"), parent), MstrStartDate(startDate), endDate(endDate)
{
    auto *v = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("削除確認"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("background:#1f4e9c; color:white; font-size:14pt; padding:4px 12px;"));
    v->addWidget(title);
    // The question breaks its line at a lone carriage return, which a label would not show.
    lblNotion = new QLabel(QString(question).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'), this);
    lblNotion->setObjectName(QStringLiteral("lblNotion"));
    lblNotion->setWordWrap(true);
    lblNotion->setMinimumWidth(340);
    v->addWidget(lblNotion);
    if (!notice.isEmpty()) {
        lblDateNotice = new QLabel(notice, this);
        lblDateNotice->setObjectName(QStringLiteral("lblDateNotice"));
        lblDateNotice->setWordWrap(true);
        v->addWidget(lblDateNotice);
    }

    auto *row = new QHBoxLayout;
    QLabel *caption = Layout::caption(this, QStringLiteral(" 削除日"), QStringLiteral("lblDeleteDate"), Layout::Frame::Panel);
    txtDeleteDate = new DateField(this);
    txtDeleteDate->setObjectName(QStringLiteral("txtDeleteDate"));
    txtDeleteDate->setMaxLength(10);
    txtDeleteDate->setToolTip(QStringLiteral("ダブルクリック → 日付指定ダイアログ"));
    vsbDeleteDate = new SpinBar(this);
    vsbDeleteDate->setObjectName(QStringLiteral("vsbDeleteDate"));
    txtDeleteDate->attachSpin(vsbDeleteDate);
    row->addWidget(caption);
    row->addWidget(txtDeleteDate);
    row->addWidget(vsbDeleteDate);
    row->addStretch();
    v->addLayout(row);
    v->addLayout(okCancelRow(cmdOK, cmdCancel, [this] { cmdOK_Click(); }));

    // The session's date comes first; the clock is asked only when that date is not valid.
    const QDate today = GdatSysDate.isValid() ? GdatSysDate : Clock::today();
    txtDeleteDate->setText(today.toString(QStringLiteral("yyyy/MM/dd")));
    auto *enter = new EnterChain(this);
    enter->add(txtDeleteDate, cmdOK);
}

void SakujoKakunin::cmdOK_Click()
{
    const QString date = txtDeleteDate->text();
    // After the warning the whole entry is selected, so that typing replaces it.
    const auto refuse = [this](const char *text, const char *title) {
        MsgBox::warn(QString::fromUtf8(text), QString::fromUtf8(title));
        txtDeleteDate->setFocus();
        txtDeleteDate->selectAll();
    };
    if (date.isEmpty())
        return refuse("削除日が未入力です。", "削除日未入力");
    // Text order equals date order only while both sides are zero-padded yyyy/MM/dd: 2024/04/01
    // sorts before 2024/10/01, but 2024/4/1 would not. The start date itself passes.
    if (date < MstrStartDate)
        return refuse("削除日は設置開始日以降を入力して下さい。", "削除日不正");
    // An open unit has no upper limit. With an end of 2024/09/30, that day passes and 2024/10/01
    // is refused.
    if (!endDate.isEmpty() && date > endDate)
        return refuse("削除日は設置終了日以前を入力して下さい。", "削除日不正");
    finish(date);
}

QString askDeleteDate(const QString &startDate, const QString &question, Screen *opener,
                             const QString &endDate, const QString &notice)
{
    SakujoKakunin dialog(startDate, question, opener, endDate, notice);
    // The empty text can only mean a cancel, because cmdOK_Click() refuses an empty date.
    return dialog.run(opener).value_or(QString());
}

} // namespace Organisation
