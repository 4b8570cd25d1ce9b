/*
 * Lays out the password form and hands its three entries to PasswordChange::changePassword for the
 * employee in GstrTargetShainBng. The result decides whether the dialog closes or which field gets
 * the focus. The index into txtPassword means the same throughout: 0 the old password, 1 the new
 * one, 2 its confirmation.
 */
#include "core/gui/passworddialog.h"
#include "core/gui/layout.h"
#include "core/gui/enterchain.h"
#include "core/gui/inputfilter.h"
#include "core/passwordchange.h"
#include "core/session.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PasswordDialog::PasswordDialog(QWidget *parent) : SmallDialog(QStringLiteral("パスワード変更"), parent)
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(Layout::dialogTitle(this, QStringLiteral("パスワード変更")));
    auto *g = new QGridLayout;
    auto *ttl = new QLabel(QStringLiteral(" 社員氏名"), this);
    ttl->setObjectName(QStringLiteral("lblTtlName"));
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    g->addWidget(ttl, 0, 0);
    g->addWidget(lblName, 0, 1);
    static const char *const captions[] = {" 古いパスワード", " 新パスワード", " 新パスワード確認入力"};
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(QString::fromUtf8(captions[i]), this);
        l->setObjectName(arrayName(QStringLiteral("lblPassword"), i));
        auto *e = new QLineEdit(this);
        e->setObjectName(arrayName(QStringLiteral("txtPassword"), i));
        e->setEchoMode(QLineEdit::Password);
        // 42 is the character code of the asterisk, shown for each character typed.
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        e->setMaxLength(20);
        Input::setImeMode(e, Input::ImeMode::Disabled);
        // Row 0 holds the employee's name, so field i sits in row i + 1.
        g->addWidget(l, i + 1, 0);
        g->addWidget(e, i + 1, 1);
        txtPassword[i] = e;
    }
    v->addLayout(g);
    QPushButton *ok = nullptr, *cancel = nullptr;
    // Sets ok and cancel, so it must run before the Enter chain and the tab order use them.
    v->addLayout(okCancelRow(ok, cancel, [this] { cmdOK_Click(); }));
    // Enter moves on from field to field, and from the last one to ＯＫ.
    (new EnterChain(this))->chain({txtPassword[0], txtPassword[1], txtPassword[2]}, ok);
    // Each call places the second widget after the first, so the pairs must be given from front to
    // back.
    QWidget::setTabOrder(txtPassword[0], txtPassword[1]);
    QWidget::setTabOrder(txtPassword[1], txtPassword[2]);
    QWidget::setTabOrder(txtPassword[2], ok);
    QWidget::setTabOrder(ok, cancel);
}

void PasswordDialog::setEmployeeName(const QString &name) { lblName->setText(name); }

void PasswordDialog::beforeFirstShow()
{
    // An administrator sets a new password without knowing the old one.
    const bool reset = PasswordChange::mayReset();
    // A disabled field cannot take the focus, so on a reset it starts in the new password. The old
    // entry is still passed on by cmdOK_Click.
    txtPassword[0]->setEnabled(!reset);
    txtPassword[0]->setPlaceholderText(reset ? QStringLiteral("（入力不要）") : QString());
    (reset ? txtPassword[1] : txtPassword[0])->setFocus();
}

void PasswordDialog::cmdOK_Click()
{
    using PasswordChange::Result;
    const Result r = PasswordChange::changePassword(GstrTargetShainBng, txtPassword[0]->text(), txtPassword[1]->text(),
                                                txtPassword[2]->text());
    // Only a saved password closes the dialog; otherwise the entries stay as typed, and the focus
    // goes to the field the result names.
    switch (r) {
    case Result::Saved: close(); return;
    case Result::WrongOld: txtPassword[0]->setFocus(); return;
    case Result::EmptyNew: txtPassword[1]->setFocus(); return;
    case Result::WrongConfirmation: txtPassword[2]->setFocus(); return;
    // No single field is at fault here, so the focus is not moved.
    case Result::Failed: return;
    }
}
