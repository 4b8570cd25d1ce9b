/*
 * Builds the two-row sort frame and carries its choice to and from a grid. load() brings the
 * defaults and the stored choice into the grid and shows the outcome; bind() sends later choices
 * from the combos to the grid. The struct holds only pointers to widgets owned by their Qt
 * parents, so a copy refers to the same combos.
 */
#include "core/gui/sortframe.h"
#include "core/gui/listgrid.h"
#include "core/gui/screen.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

SortFrame SortFrame::build(QWidget *parent, const QStringList &keys, const Look &look)
{
    SortFrame f;
    f.frame = new QGroupBox(QStringLiteral("表示順"), parent);
    f.frame->setObjectName(QStringLiteral("fraSort"));
    auto *grid = new QGridLayout(f.frame);
    // The numbers take column 0 when shown, which moves the combos to columns 1 and 2.
    const int first = look.numbered ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        if (look.numbered) {
            auto *no = new QLabel(QString::number(i + 1), f.frame);
            if (!look.numberName.isEmpty())
                no->setObjectName(arrayName(look.numberName, i));
            grid->addWidget(no, i, 0);
        }
        QComboBox *key = f.key[size_t(i)] = new QComboBox(f.frame);
        key->setObjectName(arrayName(QStringLiteral("cmbSort"), i));
        key->addItems(keys);
        QComboBox *direction = f.direction[size_t(i)] = new QComboBox(f.frame);
        direction->setObjectName(arrayName(QStringLiteral("cmbSortUpDown"), i));
        direction->addItems({SortKeys::directionText(0), SortKeys::directionText(1)});
        for (auto [combo, width] : {std::pair{key, look.keyWidth}, std::pair{direction, look.directionWidth}}) {
            if (width > 0)
                combo->setMinimumWidth(width);
            // Filling an empty combo selects its first entry, so this has to come after
            // addItems().
            if (look.empty)
                combo->setCurrentIndex(-1);
        }
        grid->addWidget(key, i, first);
        grid->addWidget(direction, i, first + 1);
    }
    return f;
}

QList<SortKeys::Choice> SortFrame::choice() const
{
    return {{key[0]->currentIndex(), direction[0]->currentIndex()}, {key[1]->currentIndex(), direction[1]->currentIndex()}};
}

void SortFrame::show(const QList<SortKeys::Choice> &choice)
{
    for (int i = 0; i < 2 && i < choice.size(); ++i) {
        // Without the blockers, showing a choice would run the onChanged() handlers and, through
        // bind(), write a half-set choice back into the grid.
        const QSignalBlocker a(key[size_t(i)]), b(direction[size_t(i)]);
        const SortKeys::Choice c = choice.at(i);
        // An index outside the list shows as nothing chosen: with 5 keys, 4 is the last accepted
        // and 5 becomes -1.
        key[size_t(i)]->setCurrentIndex(c.key >= 0 && c.key < key[size_t(i)]->count() ? c.key : -1);
        direction[size_t(i)]->setCurrentIndex(c.direction == 0 || c.direction == 1 ? c.direction : -1);
    }
}

void SortFrame::onChanged(QObject *context, std::function<void()> changed) const
{
    for (QComboBox *c : {key[0], direction[0], key[1], direction[1]})
        QObject::connect(c, &QComboBox::currentIndexChanged, context, changed);
}

QList<QStringList> SortFrame::texts() const
{
    return {{key[0]->currentText(), direction[0]->currentText()}, {key[1]->currentText(), direction[1]->currentText()}};
}

void SortFrame::bind(ListGrid *grid, const QString &list, QObject *context, std::function<void()> changed)
{
    grid->setSortColumns({SortKeys::columnsOf(list, 1), SortKeys::columnsOf(list, 2)});
    // The captured copy keeps working after the bound SortFrame is gone; the grid is a bare
    // pointer and must live as long as the connections. It gets the choice first, so that
    // changed() already finds it there.
    onChanged(context, [frame = *this, grid, changed = std::move(changed)] {
        grid->setSortChoice(frame.choice());
        changed();
    });
}

void SortFrame::load(ListGrid *grid, const QList<SortKeys::Choice> &defaults, CADO *db, const QString &kaishaCd,
                     const QString &shainBng)
{
    grid->setSortChoice(defaults);
    if (db)
        grid->loadSort(*db, kaishaCd, shainBng);
    // Both key combos hold the same list, so the count of the first serves both slots.
    grid->setSortChoice(SortKeys::offered(grid->sort(), defaults, key[0]->count()));
    show(grid->sort());
}
