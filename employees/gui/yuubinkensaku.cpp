/*
 * Searches postal codes by number, prefecture and place name, and returns the hit the user picks.
 * A search replaces the hits in PostalModel; OK and the map button then use the selected row as an
 * index into them, and both are enabled only while the last search found something. Place names
 * that were typed collect in m_history, which is loaded on opening and written back in unload if
 * it changed.
 */
#include "employees/gui/yuubinkensaku.h"
#include "core/settings.h"
#include "core/gui/layout.h"
#include "core/cado.h"
#include "core/gui/enterchain.h"
#include "core/gui/inputfilter.h"
#include "core/session.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

// The hits as the grid shows them; a plain model keeps a whole-table result quick to show.
class PostalModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Replace the hits through set(); a direct change would leave the view with the old row count.
    QList<Postal::Hit> hits;
    void set(QList<Postal::Hit> h)
    {
        // The reset must enclose the exchange, so that the view drops its old indexes. This also
        // clears the selection, which is why a search selects row 0 again.
        beginResetModel();
        hits = std::move(h);
        endResetModel();
    }
    // A table has no child rows, so a valid parent gives 0, as Qt expects of flat models.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(hits.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole || !i.isValid())
            return {};
        const Postal::Hit &h = hits.at(i.row());
        return i.column() == 0 ? h.code : h.address;
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return s == 0 ? QStringLiteral("郵便番号") : QStringLiteral("住所");
    }
};

YuubinKensaku::YuubinKensaku() : SmallDialogOf(QStringLiteral("郵便番号検索"))
{
    auto *v = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    mskYuubin = new QLineEdit(this);
    mskYuubin->setObjectName(QStringLiteral("mskYuubin"));
    mskYuubin->setInputMask(QStringLiteral("999-9999; "));
    Input::setImeMode(mskYuubin, Input::ImeMode::Disabled);
    cmbKen = new QComboBox(this);
    cmbKen->setObjectName(QStringLiteral("cmbKen"));
    // The blank first item sets no prefecture, in line with the note that blank means all data.
    cmbKen->addItem(QString());
    cmbKen->addItems(Postal::prefectures());
    cmbTimei = new QComboBox(this);
    cmbTimei->setObjectName(QStringLiteral("cmbTimei"));
    cmbTimei->setEditable(true);
    // The combo must not add typed text by itself, because cmbTimei_Validate rebuilds its items
    // from m_history.
    cmbTimei->setInsertPolicy(QComboBox::NoInsert);
    cmbTimei->setMinimumWidth(200);
    cmdSearch = new QPushButton(QStringLiteral("検索"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdMap = new QPushButton(QStringLiteral("地図表示"), this);
    cmdMap->setObjectName(QStringLiteral("cmdMap"));
    cmdMap->setEnabled(false);
    grid->addWidget(Layout::caption(this, QStringLiteral(" 郵便番号"), QStringLiteral("Label2"), Layout::Frame::Raised), 0, 0);
    grid->addWidget(mskYuubin, 1, 0);
    grid->addWidget(Layout::caption(this, QStringLiteral(" 県名"), QStringLiteral("Label1"), Layout::Frame::Raised), 0, 1);
    grid->addWidget(cmbKen, 1, 1);
    grid->addWidget(Layout::caption(this, QStringLiteral(" 地名"), QStringLiteral("lblJigyosho"), Layout::Frame::Raised), 0, 2);
    grid->addWidget(cmbTimei, 1, 2);
    grid->addWidget(cmdSearch, 1, 3);
    grid->addWidget(cmdMap, 1, 4);
    v->addLayout(grid);
    auto *notion = new QLabel(QStringLiteral("（空白 ＝ 全データ）"), this);
    notion->setObjectName(QStringLiteral("lblNotion"));
    v->addWidget(notion);

    m_model = new PostalModel(this);
    fxgYuubinList = new QTableView(this);
    fxgYuubinList->setObjectName(QStringLiteral("fxgYuubinList"));
    fxgYuubinList->setModel(m_model);
    fxgYuubinList->setSelectionBehavior(QAbstractItemView::SelectRows);
    fxgYuubinList->setSelectionMode(QAbstractItemView::SingleSelection);
    fxgYuubinList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgYuubinList->verticalHeader()->hide();
    fxgYuubinList->verticalHeader()->setDefaultSectionSize(18);
    fxgYuubinList->setColumnWidth(0, 80);
    fxgYuubinList->horizontalHeader()->setStretchLastSection(true);
    fxgYuubinList->setMinimumSize(460, 300);
    v->addWidget(fxgYuubinList, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("登録件数"), this));
    lblYuubinNum = new QLabel(QStringLiteral("0"), this);
    lblYuubinNum->setObjectName(QStringLiteral("lblYuubinNum"));
    bottom->addWidget(lblYuubinNum);
    bottom->addLayout(okCancelRow(cmdOK, cmdCancel, [this] { cmdOK_Click(); }), 1);
    v->addLayout(bottom);
    // Stays disabled until a search has hits. The double click and cmdOK_Click both test this
    // state.
    cmdOK->setEnabled(false);
    setKey(Qt::Key_F11, cmdMap);

    connect(cmdSearch, &QPushButton::clicked, this, &YuubinKensaku::cmdSearch_Click);
    connect(cmdMap, &QPushButton::clicked, this, &YuubinKensaku::cmdMap_Click);
    addMenuClose();
    MenuMap = new QMenu(this);
    MenuMap->setObjectName(QStringLiteral("MenuMap"));
    QAction *map = Layout::menuItem(MenuMap, QStringLiteral("地図表示"));
    connect(map, &QAction::triggered, this, &YuubinKensaku::cmdMap_Click);
    fxgYuubinList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fxgYuubinList, &QWidget::customContextMenuRequested, this, [this, map](const QPoint &at) {
        // The menu entry takes over the button's state each time the menu opens, so the two need
        // no other link.
        map->setEnabled(cmdMap->isEnabled());
        MenuMap->popup(fxgYuubinList->viewport()->mapToGlobal(at));
    });
    connect(fxgYuubinList, &QTableView::doubleClicked, this, [this] {
        if (cmdOK->isEnabled())
            cmdOK_Click();
    });
    auto *chain = new EnterChain(this);
    chain->chain({mskYuubin, cmbKen}, cmbTimei);
    chain->add(cmbTimei, cmdSearch, [this] {
        cmbTimei_Validate();
        return true;
    });
    // editingFinished also covers leaving the field by mouse or Tab, where the step in the Enter
    // chain does not run.
    connect(cmbTimei->lineEdit(), &QLineEdit::editingFinished, this, &YuubinKensaku::cmbTimei_Validate);
    // Enter returns the selected row only from the grid; in the fields it moves on.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { setEnterButton(now == fxgYuubinList ? cmdOK : nullptr); });

    // Without a connection the history starts empty and the dialog still opens.
    if (GobjCADO)
        m_history = Postal::loadHistory(*GobjCADO);
    cmbTimei->addItems(m_history);
    // Adding items to an empty combo selects the first one. Without this line an old place name
    // would stand in the field and narrow the first search.
    cmbTimei->setCurrentIndex(-1);
}

YuubinKensaku::~YuubinKensaku() = default;

void YuubinKensaku::cmbTimei_Validate()
{
    // The text is taken before clear(), which empties the edit field along with the items.
    const QString typed = cmbTimei->currentText();
    // False means that the history did not change, so neither the combo nor m_changed is touched.
    if (!Postal::record(m_history, typed))
        return;
    m_changed = true;
    // Keeps the combo's own signals quiet while its items are replaced. Index 0 then shows the
    // first history entry.
    const QSignalBlocker b(cmbTimei);
    cmbTimei->clear();
    cmbTimei->addItems(m_history);
    cmbTimei->setCurrentIndex(0);
}

void YuubinKensaku::cmdSearch_Click()
{
    if (!GobjCADO)
        return;
    WaitPointer wait;
    // displayText() keeps the blanks of the input mask, so three typed digits arrive as "150-"
    // followed by four spaces, not as "150-" alone.
    m_model->set(Postal::search(*GobjCADO, mskYuubin->displayText(), cmbKen->currentText(), cmbTimei->currentText()));
    const int n = int(m_model->hits.size());
    // The English locale fixes the grouping whatever the system setting: 12345 is shown as
    // "12,345".
    lblYuubinNum->setText(QLocale(QLocale::English).toString(n));
    cmdOK->setEnabled(n > 0);
    cmdMap->setEnabled(n > 0);
    // Focus on the grid makes OK the Enter button through the focusChanged handler. With row 0
    // selected below, Enter right after a search returns the first hit.
    fxgYuubinList->setFocus();
    if (n > 0)
        fxgYuubinList->selectRow(0);
}

void YuubinKensaku::cmdOK_Click()
{
    const QModelIndexList rows = fxgYuubinList->selectionModel()->selectedRows();
    // Also reached from the double click, so both the selection and the button state are tested
    // before the hits are indexed.
    if (rows.isEmpty() || !cmdOK->isEnabled())
        return;
    const Postal::Hit &hit = m_model->hits.at(rows.first().row());
    // Both results are set before finish, so they are already filled when the dialog ends.
    MstrYuubin = hit.code;
    MstrJusho = hit.address;
    finish(hit);
}

void YuubinKensaku::cmdMap_Click()
{
    const QModelIndexList rows = fxgYuubinList->selectionModel()->selectedRows();
    if (rows.isEmpty() || !cmdMap->isEnabled())
        return;
    const QString url = Postal::mapUrl(Settings::postalMapUrl(),
                                       m_model->hits.at(rows.first().row()).code);
    // An empty address opens nothing, and no message is shown.
    if (!url.isEmpty())
        QDesktopServices::openUrl(QUrl(url));
}

void YuubinKensaku::unload()
{
    // Written only when a typed name changed the history; opening and searching alone do not store
    // it.
    if (m_changed && GobjCADO) {
        WaitPointer wait;
        Postal::saveHistory(*GobjCADO, m_history);
    }
}
