/*
 * Builds the export dialog and carries its settings through one showing. The constructor creates
 * and wires the widgets, beforeFirstShow fills them from the database and Settings,
 * cmdExecute_Click completes and checks the file name before it writes, and unload stores the
 * settings again. The two delimiter choices are kept in m_item and m_time, which the radio
 * buttons' handlers keep current. The values read at the start stay in m_loadedItem and
 * m_loadedTime, so that unload can tell whether the user changed anything.
 */
#include "maintenance/gui/kyuyo_textoutput.h"
#include "core/gui/filedialog.h"
#include "core/input.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/settings.h"
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("テキスト出力");

// One source shared by all dialogs of this class. The static inside the function is built on first
// use and starts empty, and target() takes empty to mean listTarget.
std::function<std::optional<KyuyoExport::Target>()> &targetSource()
{
    static std::function<std::optional<KyuyoExport::Target>()> s;
    return s;
}

QLabel *panel(const QString &text, const QString &name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    return l;
}

} // namespace

TextShutsuryoku::TextShutsuryoku(QWidget *parent) : SmallDialog(kName, parent)
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(titleLabel(kName));

    auto *g = new QGridLayout;
    dirText = new QLineEdit(this);
    dirText->setObjectName(QStringLiteral("dirText"));
    dirText->setReadOnly(true);
    dirText->setMinimumWidth(320);
    cmdFolder = new QPushButton(QStringLiteral("参照..."), this);
    cmdFolder->setObjectName(QStringLiteral("cmdFolder"));
    // An auto-default button in a dialog can be pressed by Enter; this keeps Enter from opening
    // the folder chooser.
    cmdFolder->setAutoDefault(false);
    connect(cmdFolder, &QPushButton::clicked, this, &TextShutsuryoku::chooseFolder);
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    g->addWidget(panel(QStringLiteral(" 格納先"), QStringLiteral("Label1"), this), 0, 0);
    g->addWidget(dirText, 0, 1);
    g->addWidget(cmdFolder, 0, 2);
    g->addWidget(panel(QStringLiteral(" 出力ファイル名"), QStringLiteral("lblName"), this), 1, 0);
    g->addWidget(txtFile, 1, 1, 1, 2);
    v->addLayout(g);

    auto *options = new QHBoxLayout;
    auto *fraOutputHouhou = new QGroupBox(QStringLiteral("項目区切り"), this);
    fraOutputHouhou->setObjectName(QStringLiteral("fraOutputHouhou"));
    auto *items = new QVBoxLayout(fraOutputHouhou);
    const QString itemCaptions[] = {QStringLiteral("カンマ"), QStringLiteral("スペース"), QStringLiteral("タブ")};
    for (int i = 0; i < 3; ++i) {
        optKoumokuKugiri[i] = new QRadioButton(itemCaptions[i], fraOutputHouhou);
        optKoumokuKugiri[i]->setObjectName(arrayName(QStringLiteral("optKoumokuKugiri"), i));
        // A switch fires toggled twice, once for the button going off and once for the one going
        // on. Only the latter counts: going from 0 to 2, button 0 reports false and is ignored,
        // button 2 reports true and m_item becomes 2.
        connect(optKoumokuKugiri[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_item = i;
        });
        items->addWidget(optKoumokuKugiri[i]);
    }
    auto *Frame1 = new QGroupBox(QStringLiteral("時間区切り"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Radio buttons exclude each other within one parent, so each group needs its own box; in a
    // shared one, picking a time delimiter would clear the item delimiter.
    auto *times = new QVBoxLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        optTimeKugiri[i] = new QRadioButton(Frame1);
        optTimeKugiri[i]->setObjectName(arrayName(QStringLiteral("optTimeKugiri"), i));
        connect(optTimeKugiri[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_time = i;
        });
        times->addWidget(optTimeKugiri[i]);
    }
    // Only this caption is fixed. That of button 0 depends on GstrTimeFormat and is set in
    // beforeFirstShow.
    optTimeKugiri[1]->setText(QStringLiteral("コロン（8:00）"));
    options->addWidget(fraOutputHouhou);
    options->addWidget(Frame1);
    v->addLayout(options);

    chkKoumoku = new QCheckBox(QStringLiteral("項目名称を出力する"), this);
    chkKoumoku->setObjectName(QStringLiteral("chkKoumoku"));
    chkFileOpen = new QCheckBox(QStringLiteral("出力後、テキストファイルを開く"), this);
    chkFileOpen->setObjectName(QStringLiteral("chkFileOpen"));
    v->addWidget(chkKoumoku);
    v->addWidget(chkFileOpen);

    cmdExecute = new QPushButton(QStringLiteral("実行"), this);
    cmdExecute->setObjectName(QStringLiteral("cmdExecute"));
    connect(cmdExecute, &QPushButton::clicked, this, [this] { cmdExecute_Click(); });
    v->addLayout(executeCloseRow(cmdExecute, cmdClose));
    addMenuClose();

    optKoumokuKugiri[0]->setChecked(true);
    optTimeKugiri[0]->setChecked(true);
    chkKoumoku->setChecked(true);
    chkFileOpen->setChecked(true);
}

void TextShutsuryoku::setTargetSource(std::function<std::optional<KyuyoExport::Target>()> source)
{
    targetSource() = std::move(source);
}

void TextShutsuryoku::beforeFirstShow()
{
    if (GintJikanHyoji == 0 || GintJikanHyoji == 1) {
        optTimeKugiri[0]->setChecked(true);
        optTimeKugiri[1]->setEnabled(false);
    }
    // The sample shows the number 8 in the user's time format, so the caption looks like the
    // figures that format gives.
    optTimeKugiri[0]->setText(QStringLiteral("ピリオド（") + Input::formatNumber(8, GstrTimeFormat) + QStringLiteral("）"));
    // Without a database both loaded values stay 0. They index the button arrays below, so the
    // item value must lie in 0 to 2 and the time value in 0 or 1.
    if (GobjCADO)
        KyuyoExport::loadKugiri(*GobjCADO, GstrKaishaCd, GstrShainBng, m_loadedItem, m_loadedTime);
    optKoumokuKugiri[m_loadedItem]->setChecked(true);
    optTimeKugiri[m_loadedTime]->setChecked(true);
    // A button that is already checked emits no toggled, so the handlers can't be relied on here.
    // Starting equal to the loaded values is also what makes a later difference mean a change by
    // the user.
    m_item = m_loadedItem;
    m_time = m_loadedTime;

    const Settings::TextExport s = Settings::textExport();
    chkFileOpen->setChecked(s.fileOpen);
    chkKoumoku->setChecked(s.koumoku);
    txtFile->setText(s.fileName);
    // A remembered folder that is empty or no longer exists gives way to the program folder.
    dirText->setText(QFileInfo(s.filePath).isDir() ? QDir::cleanPath(s.filePath) : Settings::programFolder());
}

bool TextShutsuryoku::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFile) {
        // Queued, so that the selection is made after the field has handled the focus event
        // itself, which comes only after this filter returns.
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(txtFile, &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (event->type() == QEvent::FocusOut)
            txtFile_Validate();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter completes the name and moves on to 実行 without pressing it. Returning true ends
            // the key here, so neither the field nor the base class acts on it too.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                txtFile_Validate();
                cmdExecute->setFocus();
                return true;
            }
        }
    }
    return SmallDialog::eventFilter(watched, event);
}

void TextShutsuryoku::txtFile_Validate()
{
    const QString completed = KyuyoExport::completeName(txtFile->text());
    // setText moves the cursor to the end and drops the undo history, so a name that is already
    // complete is left alone.
    if (completed != txtFile->text())
        txtFile->setText(completed);
}

void TextShutsuryoku::chooseFolder()
{
    const QString dir = FileDialog::getExistingDirectory(this, QStringLiteral("格納先"), dirText->text());
    // An empty answer keeps the folder chosen before.
    if (!dir.isEmpty())
        dirText->setText(QDir::cleanPath(dir));
}

bool TextShutsuryoku::MfncblnCheckFileName()
{
    QString name = txtFile->text();
    const KyuyoExport::NameCheck check = KyuyoExport::checkName(name);
    // The field takes the name as checkName leaves it, because cmdExecute_Click builds the path
    // from the field and not from this local copy.
    txtFile->setText(name);
    // Returns false in every case, so that a caller can report and leave in one statement.
    const auto refuse = [this](const QString &text, const QString &title) {
        MsgBox::show(text, title, MsgBox::Warning);
        txtFile->setFocus();
        txtFile->selectAll();
        return false;
    };
    if (check == KyuyoExport::NameCheck::Empty)
        return refuse(QStringLiteral("出力ファイル名が未入力です。"), QStringLiteral("出力ファイル名未入力"));
    if (check == KyuyoExport::NameCheck::Invalid)
        return refuse(QStringLiteral("出力ファイル名が不正です。"), QStringLiteral("出力ファイル名不正"));
    if (QFileInfo(QDir(dirText->text()).filePath(name)).isFile()) {
        // cmdExecute_Click already holds a WaitPointer; the normal pointer has to be back before
        // the user is asked.
        MsgBox::resetPointer();
        if (!MsgBox::askYesNo(QStringLiteral("同名の出力ファイルが存在します。上書きしてよろしいですか？"),
                              QStringLiteral("上書き確認"))) {
            txtFile->setFocus();
            return false;
        }
    }
    return true;
}

std::optional<KyuyoExport::Target> TextShutsuryoku::target() const
{
    // A source that is set wins even when it returns no target; listTarget is then not consulted.
    if (targetSource())
        return targetSource()();
    return listTarget;
}

bool TextShutsuryoku::cmdExecute_Click()
{
    // The method is public and can be called without a click, so a disabled button has to be
    // respected here.
    if (!cmdExecute->isEnabled() || !GobjCADO)
        return false;
    WaitPointer wait;
    // A direct call may come while the name is still being edited, without the focus change that
    // would have completed it.
    txtFile_Validate();
    if (!MfncblnCheckFileName())
        return false;
    const std::optional<KyuyoExport::Target> t = target();
    KyuyoExport::Options o;
    o.delimiter = m_item;
    o.colon = m_time == 1;
    o.header = chkKoumoku->isChecked();
    const QString path = QDir(dirText->text()).filePath(txtFile->text());
    // With no target, write gets a default-built one. The result is kept whatever the outcome, for
    // lastResult().
    m_last = KyuyoExport::write(*GobjCADO, path, GtypOutputKoumoku, t.value_or(KyuyoExport::Target{}), o);
    if (m_last.outcome != KyuyoExport::Outcome::Written) {
        const QString text = KyuyoExport::failureText(m_last);
        // A failure without a text shows no message here, but the method still returns false.
        if (!text.isEmpty())
            MsgBox::show(text, KyuyoExport::failureTitle(m_last), MsgBox::Warning);
        return false;
    }
    // The file is opened only when the box is ticked. A failure to open is reported, yet the
    // method returns true, since the file has been written.
    if (chkFileOpen->isChecked() && !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        MsgBox::show(QStringLiteral("テキストファイルを出力しましたが、開くことができませんでした。\r")
                         + QDir::toNativeSeparators(path),
                     QStringLiteral("テキストファイルを開けません"), MsgBox::Information);
    return true;
}

void TextShutsuryoku::unload()
{
    Settings::saveTextExport({chkFileOpen->isChecked(), chkKoumoku->isChecked(), txtFile->text(), dirText->text()});
    // Both values are stored when either differs: loaded as 0 and 1, with the item then changed to
    // 2, the pair 2 and 1 is written. An unchanged pair costs no database access.
    if (GobjCADO && (m_item != m_loadedItem || m_time != m_loadedTime)) {
        WaitPointer wait;
        KyuyoExport::storeKugiri(*GobjCADO, GstrKaishaCd, GstrShainBng, m_item, m_time);
    }
}
