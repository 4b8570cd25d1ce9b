#pragma once
#include "core/gui/screen.h"
#include "core/haita.h"
#include <QDate>
#include <functional>

class QComboBox;
class QDateEdit;
class QFrame;
class QPushButton;
class QTimer;

// メインメニュー: the home screen of users who may see other employees' data. It stays loaded for
// the session, hidden while a screen it opened is up. Eight menu buttons cmdMenu_0 … cmdMenu_7
// (F5 … F12; a button whose screen is not part of the program yet stays disabled), the company
// selector, the month calendar with today blinking, the day's schedule, a clock, and the pop-up
// menus MenuEnd, MenuHlyList and MenuSchedule. Its row in 排他制御 marks the user as logged in.
class MainMenu : public Screen
{
    Q_OBJECT
public:
    MainMenu();

    // The targets of cmdMenu_0 … cmdMenu_6 (cmdMenu_7 ends the program).
    static const QStringList &menuTargets();

    // Today's cell while today's month is shown, else -1; its painted text colour, else -1.
    int MintNowIdx = -1;
    int MlngNowForeColor = -1;

    // Paints the calendar of the chosen year and month (also after 休日一覧 stored a pattern).
    void MsubShowCalendar();
    void MsubShowSchedule(const QDate &date);
    void MsubSetKaishaCombo();
    void cmdMenu_Click(int index);
    QDate scheduleDate() const;

    // Deletes the session's company after the question, unless another user of it is logged in;
    // then back to the login.
    void cmdDelete_Click();

protected:
    void afterShow() override;
    void unload() override;
    void childClosed(Screen *closed) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTop(class QVBoxLayout *v);
    QWidget *buildCalendar();
    QWidget *buildMenuButtons();
    QWidget *buildSchedule();
    void buildPopups();
    void cmbKaisha_Activated(int index);
    void openHolidayCalendar();
    void openScheduleList(bool detail);
    void reLogin();
    void stepDay(int days);
    void blink();

    Haita::Holder m_marker; // company and user under which the marker row was taken
    QComboBox *cmbKaisha = nullptr;
    QPushButton *cmdDelete = nullptr;
    QComboBox *cmbYear = nullptr;
    QComboBox *cmbMonth = nullptr;
    QFrame *picCalendar = nullptr;
    QFrame *picSchedule = nullptr;
    QDateEdit *dtpSchedule = nullptr;
    QPushButton *cmdScheduleUpd = nullptr;
    QPushButton *cmdScheduleList = nullptr;
    QMenu *MenuEnd = nullptr;
    QMenu *MenuHlyList = nullptr;
    QMenu *MenuSchedule = nullptr;

    QTimer *tmrDate = nullptr;
    bool m_offerNew = false;
};
