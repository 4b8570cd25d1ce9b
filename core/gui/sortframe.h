#pragma once
#include "core/sortkeys.h"
#include <QList>
#include <QStringList>
#include <array>
#include <functional>

class CADO;
class ListGrid;
class QComboBox;
class QGroupBox;
class QObject;
class QWidget;

// The "表示順" frame (fraSort) of a list ordered on two keys: a row per sort slot, each a key
// (cmbSort(i), the list's key texts) and a direction (cmbSortUpDown(i), "昇順"/"降順"), the rows
// numbered 1 and 2 where the list shows the numbers.
struct SortFrame
{
    struct Look
    {
        int keyWidth = 0, directionWidth = 0; // minimum widths (0: the combo's own)
        bool numbered = false;                // the numbers 1 and 2 before the rows
        QString numberName;                   // the numbers' object name (lblNo: lblNo_0, lblNo_1)
        bool empty = false;                   // nothing chosen until a choice is shown
    };

    QGroupBox *frame = nullptr;
    std::array<QComboBox *, 2> key{}, direction{};

    static SortFrame build(QWidget *parent, const QStringList &keys, const Look &look);

    // The choice of each slot (an index of -1: none chosen), and its showing without a change.
    QList<SortKeys::Choice> choice() const;
    void show(const QList<SortKeys::Choice> &choice);
    // Runs on every key or direction chosen.
    void onChanged(QObject *context, std::function<void()> changed) const;
    // The key and direction texts of each slot, as the workbooks are given them.
    QList<QStringList> texts() const;

    // Ties the frame to the grid's two sort slots, kept in the list's 社員一覧 columns (`list` +
    // 表示順1/昇降区分1, …2): each choice made goes into the slots before `changed` runs.
    void bind(ListGrid *grid, const QString &list, QObject *context, std::function<void()> changed);
    // The user's stored choice read into the grid's slots (a slot holding none, or a key the frame
    // does not offer, takes its default) and shown.
    void load(ListGrid *grid, const QList<SortKeys::Choice> &defaults, CADO *db, const QString &kaishaCd,
              const QString &shainBng);
};
