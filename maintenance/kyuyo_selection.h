#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class CADO;

// One entry of the export item list: an item's name and its number in the user's rows.
struct KyuyoItem
{
    QString 項目名称;
    int 表示順 = 0;
    bool operator==(const KyuyoItem &) const = default;
};

// The export item list of the session: the chosen items in output order, arranged by
// 給与ソフト連携 and read by テキスト出力 as it stands, unsaved changes included.
extern QList<KyuyoItem> GtypOutputKoumoku;

// The login user's rows of 検索出力項目 and what the item selection does with them.
class KyuyoSelection
{
public:
    struct Row
    {
        QString 項目名称;
        bool 出力区分 = false;
        int 表示順 = 0;
    };

    // Every row of the user in 表示順 order; the chosen ones in that order are the item list.
    // False after a failed query (reported; both are then empty).
    bool load(CADO &db, const QString &kaishaCd, const QString &shainBng);
    const QList<Row> &rows() const { return m_rows; }
    QList<KyuyoItem> chosen() const;
    // The names of the rows not in the list, in 表示順 order.
    QStringList unchosen(const QList<KyuyoItem> &list) const;
    // The entry of that name as the rows number it (表示順 0 for a name the user has no row of).
    KyuyoItem item(const QString &name) const;

    // Stores the list: each row's 出力区分, and 表示順 renumbered so that the chosen items come
    // first in the list's order and the others follow in catalogue order. One statement per
    // row, each without a message; runs inside the caller's transaction. False when one failed.
    bool save(CADO &db, const QString &kaishaCd, const QString &shainBng, const QList<KyuyoItem> &list);

    // The block of entries first..last (in either order) moved by a move button: 0 to the top,
    // 1 one up, 2 one down, 3 to the bottom. Returns the block's new first index (the block keeps
    // its length); a move the block cannot make leaves the list as it is.
    static int move(QList<KyuyoItem> &list, int first, int last, int button);
    // May the block move up (buttons 0, 1) or down (2, 3)?
    static bool canMoveUp(int count, int first, int last);
    static bool canMoveDown(int count, int first, int last);

private:
    QList<Row> m_rows;
};
