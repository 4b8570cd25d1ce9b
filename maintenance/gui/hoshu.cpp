/*
 * Shows six maintenance commands driven by one table, where the index of a row is also the index
 * of its button, its function key and its case in the click handler. Rows that name a screen open
 * it through the shared opening function; the others run their work here or close the menu. The
 * constructor decides from registered screens and the user's rights which buttons are enabled.
 */
#include "maintenance/gui/hoshu.h"
#include "core/cado.h"
#include "core/gui/commandbar.h"
#include "core/gui/filedialog.h"
#include "core/gui/screens.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/settings.h"
#include "maintenance/compaction.h"
#include "maintenance/gui/dataopen.h"
#include "maintenance/postalimport.h"
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row of the menu. The strings are UTF-8 and are converted where they are used.
struct Command
{
    const char *caption;
    const char *label;  // the key label's name
    const char *screen; // the maintenance screen it opens, else empty
};

// The order is binding: a row moved here would get another key and another action, since
// cmdHoshu_Click() switches on the index.
const Command kCommands[6] = {
    {"郵 便 番 号 取 込", "Label2", ""},     {"デ ー タ 削 除", "Label1", "データ削除"},
    {"バ ッ ク ア ッ プ", "Label6", "バックアップ"}, {"リ ス ト ア", "lblF10", "リストア"},
    {"最 適 化", "lblF11", ""},              {"閉 じ る", "lblF12", ""},
};

} // namespace

Hoshu::Hoshu() : Screen(QStringLiteral("保守"))
{
    auto *v = new QVBoxLayout(this);
    QLabel *title = titleLabel(QStringLiteral("保 守"));
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    m_bar = new CommandBar(this, CommandBar::Labels::Below);
    for (int i = 0; i < 6; ++i) {
        // Qt numbers the function keys consecutively, so index 0 gives F7, 4 gives F11 and 5 gives
        // F12.
        const int key = Qt::Key_F7 + i;
        cmdHoshu[i] = m_bar->add(arrayName(QStringLiteral("cmdHoshu"), i), QString::fromUtf8(kCommands[i].caption),
                                 {key}, [this, i] { cmdHoshu_Click(i); },
                                 // F7 without the right says why rather than nothing.
                                 i == 5 || i == 0 ? CommandBar::Acts::Always : CommandBar::Acts::WhileEnabled);
        cmdHoshu[i]->setMinimumSize(260, 34);
        m_bar->keyLabel(cmdHoshu[i])->setObjectName(QString::fromUtf8(kCommands[i].label));
        const QString screen = QString::fromUtf8(kCommands[i].screen);
        // A command whose screen has not been registered by now stays disabled, so the screens
        // have to be registered before this menu is built.
        if (!screen.isEmpty())
            cmdHoshu[i]->setEnabled(Screens::available(screen));
    }
    // The postal list is shared by every company: replacing it is a master-data change.
    cmdHoshu[0]->setEnabled(GblnMasterKoushin);
    cmdHoshu[4]->setEnabled(Compaction::allowed());
    v->addWidget(m_bar);
    // 閉じる comes first in the tab order and has the focus, so that Enter closes.
    setTabOrder(cmdHoshu[5], cmdHoshu[0]);
    // Links 0-1, 1-2, 2-3 and 3-4; with the link above, the order is 5, 0, 1, 2, 3, 4.
    for (int i = 0; i < 4; ++i)
        setTabOrder(cmdHoshu[i], cmdHoshu[i + 1]);
    setEnterButton(cmdHoshu[5]);
    cmdHoshu[5]->setFocus();
    addMenuClose();
}

void Hoshu::cmdHoshu_Click(int index)
{
    switch (index) {
    case 0:
        MsubImportYuubin();
        break;
    case 1:
    case 2:
    case 3:
        openMaintenance(QString::fromUtf8(kCommands[index].screen));
        break;
    case 4:
        GsubCompactDatabase(true);
        break;
    // Index 5, the close command, ends here, as would an index outside the table.
    default:
        close();
    }
}

void Hoshu::openMaintenance(const QString &name) { openDataMaintenance(name, this); }

void Hoshu::MsubImportYuubin()
{
    if (!GobjCADO)
        return;
    // Needed although the button is disabled without the right: F7 is set to act always and still
    // arrives here.
    if (!GblnMasterKoushin) {
        MsgBox::warn(QStringLiteral("郵便番号を取り込む権限がありません。"), QStringLiteral("権限不足"));
        return;
    }
    const QString path = FileDialog::getOpenFileName(this, QString(), Settings::programFolder(),
                                                     QStringLiteral("CSVファイル (*.csv);;すべてのファイル (*.*)"));
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // The whole file is held in memory and closed before the import, which works on the bytes
    // alone.
    const QByteArray bytes = f.readAll();
    f.close();
    PostalImport::Result result;
    {
        // The block ends the wait pointer's life before a message box can open.
        WaitPointer wait;
        result = PostalImport::run(*GobjCADO, bytes);
    }
    // Any other result ends without a message from here.
    if (result == PostalImport::Result::BadFile)
        MsgBox::warn(QStringLiteral("CSVファイルが不正です。"), QStringLiteral("CSVファイル不正"));
    else if (result == PostalImport::Result::Done)
        MsgBox::show(QStringLiteral("取り込みが完了しました。"), QStringLiteral("取込完了"), MsgBox::Information);
}
