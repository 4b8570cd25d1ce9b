/*
 * Shows the login form and turns its fields into a login attempt. The company code, employee
 * number and database path are copied to the session globals as their texts change, whether typed
 * or set by code. The session flags choose the mode: the constructor and showMode read them for
 * the texts and visible fields, and afterShow, once per screen, closes the main menu where needed
 * and resets the codes. cmdOK_Click passes the fields to Login::tryLogin, then either opens the
 * first screen and closes this one, or stays and moves the focus to the field the outcome names.
 */
#include "core/gui/loginscreen.h"
#include "core/gui/filedialog.h"
#include "core/gui/inputfilter.h"
#include "core/gui/mainmenu.h"
#include "core/gui/screens.h"
#include "core/instance.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/settings.h"
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The mode flags must be set before this screen is constructed, since the starting texts and the
// fields shown are chosen here. The handlers are connected before the fields are filled, so the
// starting texts reach the session globals too.
LoginScreen::LoginScreen() : Screen(QStringLiteral("ログイン"))
{
    auto *v = new QVBoxLayout(this);
    auto *product = new QLabel(appTitle(), this);
    product->setObjectName(QStringLiteral("lblProductName"));
    product->setAlignment(Qt::AlignCenter);
    product->setStyleSheet(QStringLiteral("background:#0000c0; color:white; font-size:18pt; padding:8px;"));
    v->addWidget(product);
    lblNotion = new QLabel(QStringLiteral("新規作成する会社コード、会社代表者の社員番号を入力して下さい。"), this);
    lblNotion->setObjectName(QStringLiteral("lblNotion"));
    lblNotion->setWordWrap(true);
    lblNotion->hide();
    v->addWidget(lblNotion);

    auto *g = new QGridLayout;
    txtKaishaCd = field("KaishaCd", QStringLiteral(" 会社コード"), 0, g);
    txtShainBng = field("ShainBng", QStringLiteral(" 社員番号"), 1, g);
    txtPassword = field("Password", QStringLiteral(" パスワード"), 2, g);
    txtPasswordKakunin = field("PasswordKakunin", QStringLiteral(" パスワード確認"), 3, g);
    txtConnect = field("Connect", QStringLiteral(" データベース"), 4, g);
    txtKaishaCd->setMaxLength(10);
    txtShainBng->setMaxLength(10);
    for (QLineEdit *p : {txtPassword, txtPasswordKakunin}) {
        p->setMaxLength(20);
        p->setEchoMode(QLineEdit::Password);
        // 42 is the character code of the asterisk, which masks each typed character.
        p->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    for (QLineEdit *e : {txtKaishaCd, txtShainBng, txtPassword, txtPasswordKakunin})
        Input::setImeMode(e, Input::ImeMode::Disabled);
    Input::setImeMode(txtConnect, Input::ImeMode::Off);
    txtConnect->setMinimumWidth(360);
    cmdRef = new QPushButton(QStringLiteral("参照"), this);
    cmdRef->setObjectName(QStringLiteral("cmdRef"));
    // Row 4 is the row of the database path; field() uses columns 0 and 1, so the button takes
    // column 2.
    g->addWidget(cmdRef, 4, 2);
    v->addLayout(g);

    lblNowMaking = new QLabel(QStringLiteral("会社データを作成中です・・・"), this);
    lblNowMaking->setObjectName(QStringLiteral("lblNowMaking"));
    lblNowMaking->hide();
    v->addWidget(lblNowMaking);

    v->addLayout(buildOkCancelRow(cmdOK, cmdCancel));
    cmdRef->setAutoDefault(false);
    setEnterButton(cmdOK);
    setCancelButton(cmdCancel);

    // These run for setText and clear as well as for typing, so filling a field also changes the
    // session. Code that needs the old value of one of these globals must read it before the field
    // changes.
    connect(txtKaishaCd, &QLineEdit::textChanged, this, [](const QString &t) { GstrKaishaCd = t; });
    connect(txtShainBng, &QLineEdit::textChanged, this, [](const QString &t) { GstrShainBng = t; });
    connect(txtConnect, &QLineEdit::textChanged, this, [](const QString &t) { GstrConnect = t; });
    connect(cmdRef, &QPushButton::clicked, this, &LoginScreen::cmdRef_Click);
    connect(cmdOK, &QPushButton::clicked, this, &LoginScreen::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        close();
        Screens::exitProgram();
    });

    // A returning user, whose company and number come from the settings, starts in the password.
    QWidget::setTabOrder(txtPassword, txtPasswordKakunin);
    QWidget::setTabOrder(txtPasswordKakunin, txtConnect);
    QWidget::setTabOrder(txtConnect, cmdRef);
    QWidget::setTabOrder(cmdRef, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdCancel);
    QWidget::setTabOrder(cmdCancel, txtKaishaCd);
    QWidget::setTabOrder(txtKaishaCd, txtShainBng);

    // On a company change both fields stay empty here: filling them would run the handlers above
    // and overwrite the GstrKaishaCd that the main menu has just set to the chosen company, which
    // afterShow still has to read.
    if (!GblnKaishaChange) {
        txtKaishaCd->setText(Settings::preKaishaCd());
        txtShainBng->setText(Settings::preShainBng());
    }
    QString db = Settings::preDB();
    if (db.isEmpty())
        db = QDir(Settings::programFolder()).filePath(QStringLiteral("Korvani.mde"));
    txtConnect->setText(db);
    // Comes after the codes are filled, because in new-company mode it clears them again.
    showMode(true);
    (GblnKaishaShinki ? txtKaishaCd : txtPassword)->setFocus();
}

// Both modes share one set of widgets; only the notice and the password confirmation come and go.
// clearCodes matters in new-company mode alone: an ordinary login keeps its codes either way.
void LoginScreen::showMode(bool clearCodes)
{
    const bool shinki = GblnKaishaShinki;
    if (shinki && clearCodes) {
        txtKaishaCd->clear();
        txtShainBng->clear();
    }
    lblNotion->setVisible(shinki);
    // The representative of a new company chooses his password here, typed twice.
    txtPasswordKakunin->setVisible(shinki);
    // The caption has no member of its own and is found by the object name field() gave it, "lbl"
    // plus "PasswordKakunin"; the two must stay in step.
    findChild<QLabel *>(QStringLiteral("lblPasswordKakunin"))->setVisible(shinki);
}

// Makes a caption and its edit for one grid row and names both after `name`: "KaishaCd" gives
// lblKaishaCd and txtKaishaCd. The caller keeps only the edit.
QLineEdit *LoginScreen::field(const char *name, const QString &caption, int row, QGridLayout *g)
{
    auto *l = new QLabel(caption, this);
    l->setObjectName(QStringLiteral("lbl") + QString::fromUtf8(name));
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("txt") + QString::fromUtf8(name));
    l->setBuddy(e);
    g->addWidget(l, row, 0);
    g->addWidget(e, row, 1);
    return e;
}

// Fields that are missing keep what the constructor put there, and those beyond the fourth are
// ignored: two fields set the code and number and leave the password and path alone. The password
// confirmation cannot be given this way.
void LoginScreen::setFields(const QStringList &fields)
{
    QLineEdit *const targets[] = {txtKaishaCd, txtShainBng, txtPassword, txtConnect};
    for (int i = 0; i < 4 && i < fields.size(); ++i)
        targets[i]->setText(fields.at(i));
}

void LoginScreen::afterShow()
{
    // The mode is applied once only, so that a later call does not wipe what the user has typed
    // since.
    if (m_activated)
        return;
    m_activated = true;
    // A re-login needs no such step, because MainMenu::reLogin closes the menu itself.
    if (GblnKaishaShinki || GblnKaishaChange) {
        // The session of the main menu ends here: its marker row goes, its connection closes.
        if (Screen *menu = Screens::find(QStringLiteral("メインメニュー")))
            menu->close();
    }
    if (GblnKaishaShinki) {
        txtKaishaCd->setFocus();
    } else if (GblnKaishaChange) {
        // The chosen company comes from the session, where the main menu put it; the user goes on
        // with the employee number.
        txtKaishaCd->setText(GstrKaishaCd);
        txtShainBng->clear();
        txtShainBng->setFocus();
    } else if (GblnReLogin) {
        // After a company deletion the codes that the constructor took from the settings may name
        // the deleted company, so both are emptied, and the session globals with them.
        txtKaishaCd->clear();
        txtShainBng->clear();
        txtKaishaCd->setFocus();
    }
}

// Selects the whole text as well, so that the next key typed replaces the rejected entry.
// Focus::None leaves the focus where it is.
void LoginScreen::focusField(Login::Focus f)
{
    QLineEdit *target = nullptr;
    switch (f) {
    case Login::Focus::KaishaCd: target = txtKaishaCd; break;
    case Login::Focus::ShainBng: target = txtShainBng; break;
    case Login::Focus::Password: target = txtPassword; break;
    case Login::Focus::PasswordAgain: target = txtPasswordKakunin; break;
    case Login::Focus::None: break;
    }
    if (target) {
        target->setFocus();
        target->selectAll();
    }
}

void LoginScreen::cmdOK_Click()
{
    // The confirmation stands last, after the database path, which differs from the order on the
    // screen.
    const Login::Fields f{txtKaishaCd->text(), txtShainBng->text(), txtPassword->text(), txtConnect->text(),
                          txtPasswordKakunin->text()};
    Login::Outcome o;
    {
        // The block limits the wait pointer to the attempt itself, so it is gone before a message
        // or the next screen appears.
        WaitPointer wait;
        // The event loop does not run while tryLogin works, so the notice is painted at once by
        // repaint; show alone would leave it undrawn.
        o = Login::tryLogin(f, [this] {
            lblNowMaking->show();
            repaint();
        });
    }
    lblNowMaking->hide();
    if (o.ok) {
        if (o.first == Login::FirstScreen::MainMenu) {
            (new MainMenu)->show();
        } else if (Screen *t = Screens::create(QStringLiteral("勤務表"))) {
            t->MfrmCallGamen = this;
            t->show();
        } else {
            // The login itself succeeded, but with no screen to go to it is treated as failed, so
            // that this screen stays open instead of closing with nothing in its place.
            MsgBox::warn(QStringLiteral("勤務表を開けません。"), QStringLiteral("画面表示不可"));
            o.ok = false;
        }
    }
    // The new company's first session has begun. The company settings screen ends the
    // new-company mode when it unloads; a program without it ends the mode here, so that a
    // re-login or a company change is an ordinary login again.
    if (o.ok && GblnKaishaShinki && !Screens::available(QStringLiteral("会社情報設定")))
        GblnKaishaShinki = false;
    if (!o.ok) {
        // A command-line login that failed goes on with the screen.
        if (!isVisible())
            show();
        // showMode goes by GblnKaishaShinki and not by the outcome, so the confirmation field
        // appears only if the flag is set by now.
        if (o.newCompany)
            showMode(false); // what was typed stays: the first company's code and representative
        focusField(o.focus);
        return;
    }
    close();
}

// The dialog starts in the folder of the current path, its text up to and including the last
// slash: "/data/a/x.mde" gives "/data/a/". A text without a slash starts it in the program folder.
// A cancelled dialog returns an empty name and leaves the path as it was.
void LoginScreen::cmdRef_Click()
{
    const QString current = txtConnect->text();
    const int slash = current.lastIndexOf(u'/');
    const QString dir = slash >= 0 ? current.left(slash + 1) : Settings::programFolder();
    const QString chosen =
        FileDialog::getOpenFileName(this, QStringLiteral("データベース"), dir,
                                    QStringLiteral("データベース ファイル (*.mde *.MDE *.udl *.UDL);;すべてのファイル (*)"));
    if (!chosen.isEmpty())
        txtConnect->setText(QFileInfo(chosen).absoluteFilePath());
    // Enter then logs in rather than choosing again.
    txtConnect->setFocus();
}
