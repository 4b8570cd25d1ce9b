/*
 * Shows message requests as QMessageBox windows and turns the button pressed back into the
 * program's own answer. install() hands showBox() and a pointer reset to the MsgBox seam, so it
 * has to run before a message can appear as a widget. The small mapping functions translate icons,
 * button sets and answers between the two sides.
 */
#include "core/gui/messagebox.h"
#include "core/gui/icons.h"
#include "core/msgbox.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace MessageBoxWidget {
namespace {

QMessageBox::Icon iconOf(MsgBox::Icon i)
{
    switch (i) {
    case MsgBox::Information: return QMessageBox::Information;
    case MsgBox::Critical: return QMessageBox::Critical;
    case MsgBox::Question: return QMessageBox::Question;
    case MsgBox::Warning: break;
    }
    // Warning is also the result for a value outside the enumeration.
    return QMessageBox::Warning;
}

QMessageBox::StandardButtons buttonsOf(MsgBox::Buttons b)
{
    switch (b) {
    case MsgBox::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgBox::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgBox::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgBox::Ok: break;
    }
    return QMessageBox::Ok;
}

// Takes the int that exec() returns; Ok and anything not listed become AnsOk.
MsgBox::Answer answerOf(int b)
{
    switch (b) {
    case QMessageBox::Yes: return MsgBox::AnsYes;
    case QMessageBox::No: return MsgBox::AnsNo;
    case QMessageBox::Cancel: return MsgBox::AnsCancel;
    default: return MsgBox::AnsOk;
    }
}

MsgBox::Answer showBox(const MsgBox::Request &r)
{
    // Texts carry carriage returns as line breaks (alone or before a line feed).
    QString text = r.text;
    // The pair is replaced first; the other way round, "\r\n" would turn into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(iconOf(r.icon), r.title, text, buttonsOf(r.buttons), QApplication::activeWindow());
    box.setWindowIcon(Icons::apl());
    // Keeps Qt from taking text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    if (!r.detail.isEmpty()) {
        QString detail = r.detail;
        box.setDetailedText(detail.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    }
    // Our own texts: the buttons read the same whether or not Qt's catalogue is installed.
    static const std::pair<QMessageBox::StandardButton, const char *> captions[] = {
        {QMessageBox::Yes, "はい"}, {QMessageBox::No, "いいえ"}, {QMessageBox::Ok, "ＯＫ"}, {QMessageBox::Cancel, "キャンセル"}};
    // button() returns null for a button this box does not have.
    for (const auto &[button, caption] : captions)
        if (QAbstractButton *b = box.button(button))
            b->setText(QString::fromUtf8(caption));
    if (r.buttons == MsgBox::YesNo || r.buttons == MsgBox::YesNoCancel)
        box.setDefaultButton(r.defaultNo ? QMessageBox::No : QMessageBox::Yes);
    // Escape or closing the window then answers No.
    if (r.buttons == MsgBox::YesNo)
        box.setEscapeButton(QMessageBox::No);
    return answerOf(box.exec());
}

} // namespace

void install()
{
    MsgBox::setHandler(&showBox);
    // Override cursors form a stack, so it is popped until empty; one restore would uncover the
    // next busy pointer.
    MsgBox::setPointerReset([] {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    });
}

} // namespace MessageBoxWidget
