/*
 * Fills and reads a list of checkable rows and reports ticks to the screen. Code here that builds
 * rows or ticks them raises m_setting first, and the itemChanged handler stays quiet while it is
 * up, so these changes never reach ticksChanged(). The flag is a plain bool, not a counter, so
 * guarded calls must not be nested.
 */
#include "core/gui/checklist.h"

CheckList::CheckList(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (!m_setting)
            emit ticksChanged();
    });
}

void CheckList::setItems(const QStringList &texts, const QList<bool> &ticked)
{
    m_setting = true;
    clear();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto *item = new QListWidgetItem(texts.at(i), this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Where ticked is shorter than texts, value() yields false and the remaining rows start
        // unticked.
        item->setCheckState(ticked.value(i) ? Qt::Checked : Qt::Unchecked);
    }
    if (count() > 0)
        setCurrentRow(0);
    m_setting = false;
}

QStringList CheckList::texts() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

QList<bool> CheckList::ticks() const
{
    QList<bool> out;
    for (int i = 0; i < count(); ++i)
        out << (item(i)->checkState() == Qt::Checked);
    return out;
}

void CheckList::setTicked(int row, bool ticked)
{
    if (row < 0 || row >= count())
        return;
    m_setting = true;
    item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    m_setting = false;
}

void CheckList::setAllTicked(bool ticked)
{
    for (int i = 0; i < count(); ++i)
        setTicked(i, ticked);
}
