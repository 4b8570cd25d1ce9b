/*
 * Builds a column of nine buttons from one table and opens the chosen screen by its registered
 * name. A row's position in the table is also its button index and decides its function key, its
 * hand-over and whether it closes the menu. Reordering rows therefore means adapting the fixed
 * indexes 0, 5 and 8 in the code below.
 */
#include "employees/gui/kakushumaster.h"
#include "core/gui/handover.h"
#include "core/gui/screens.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Target
{
    const char *caption;
    const char *screen;
    // Three rows open the same screen and differ just in this word, which tells that screen what
    // to list.
    const char *kind; // the generic list's kind, else empty
};

const Target kTargets[9] = {
    {"会 社 情 報 設 定", "会社情報設定", ""},
    {"休 日 パ タ ー ン 一 覧", "各種マスタ一覧", "休日パターン"},
    {"事 由 一 覧", "事由一覧", ""},
    {"工 程 一 覧", "各種マスタ一覧", "工程"},
    {"顧 客 一 覧", "各種マスタ一覧", "顧客"},
    {"役 職 一 覧", "役職一覧", ""},
    {"元号一 覧", "元号一覧", ""},
    {"権 限 一 覧", "権限一覧", ""},
    {"閉 じ る", "", ""},
};

} // namespace

QString KakushuMaster::targetOf(int index)
{
    // The closing button and an index out of range both give an empty name.
    return index >= 0 && index < 9 ? QString::fromUtf8(kTargets[index].screen) : QString();
}

KakushuMaster::KakushuMaster() : Screen(QStringLiteral("各種マスタ"))
{
    auto *v = new QVBoxLayout(this);
    auto *title = titleLabel(QStringLiteral("各種マスタ"));
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    for (int i = 0; i < 9; ++i) {
        // Qt numbers the function keys consecutively, so i = 0 gives F4 and i = 8 gives F12.
        const int key = Qt::Key_F4 + i;
        auto *b = new QPushButton(QString::fromUtf8(kTargets[i].caption), this);
        b->setObjectName(arrayName(QStringLiteral("cmdMaster"), i));
        b->setMinimumSize(260, 34);
        b->setAutoDefault(false);
        const QString target = targetOf(i);
        // The closing button has no target and must stay enabled, hence the test for an empty
        // name.
        b->setEnabled(target.isEmpty() || Screens::available(target));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdMaster_Click(i); });
        cmdMaster[i] = b;
        v->addWidget(b);
        QLabel *label = functionKeyLabel(QStringLiteral("F%1").arg(i + 4), this);
        label->setObjectName(i == 5 ? QString() : QStringLiteral("lblF%1").arg(i + 4));
        label->setAlignment(Qt::AlignCenter);
        v->addWidget(label);
        // The keys act like the buttons: never for a screen no library provides.
        setKey(key, b);
    }
    addMenuClose();
}

void KakushuMaster::cmdMaster_Click(int index)
{
    if (index == 8) {
        close();
        return;
    }
    const QString target = targetOf(index);
    const QString kind = QString::fromUtf8(kTargets[index].kind);
    // The company settings take a closing date and the others a kind word, so the hand-over type
    // depends on the index. Rows without a kind leave the screen's own value untouched.
    Screen *s = index == 0 ? Screens::create<SimeDateHandOver>(target, [](SimeDateHandOver &h) {
        h.MstrSimeDate = GfncvarShimeDateFromYM(GstrNengetsudo, GintKaishaShimebi);
    }) : Screens::create<MasterKindHandOver>(target, [&kind](MasterKindHandOver &h) {
        if (!kind.isEmpty())
            h.MstrMasterKind = kind;
    });
    if (!s)
        return;
    WaitPointer wait;
    openChild(s);
}

void KakushuMaster::afterShow()
{
    if (!GblnKaishaShinki)
        return;
    // Going through the button's handler gives the settings screen its closing date just as a
    // click would.
    cmdMaster_Click(0);
    MsgBox::warn(QStringLiteral("各種マスタの情報を設定して下さい。"), QStringLiteral("各種マスタ設定"));
}
