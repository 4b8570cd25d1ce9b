#pragma once
#include "core/failure.h"
#include <QList>
#include <QString>

class CADO;

// The company's rights (権限一覧) and posts (役職一覧): their checks, saves with the code changes
// carried to every table that names the code, and the deletions with their refusals. Every
// write runs in one transaction; messages go through the message seam.
namespace KengenData {

struct Kengen
{
    QString code;
    QString name;
    int koushin = 0; // 個人データ更新, 0 own data … 4 all
    int sansho = 0;  // 個人データ参照
    bool master = false; // 各種マスタ更新
    bool fixed = false;  // 更新可否 False: delivered, not to be changed
};

struct Yakushoku
{
    QString code;
    QString name;
    QString kengen;     // 対応権限コード
    QString kengenName; // the right's 権限名称 (lists)
};

// The first failed test of a check and the field of its editor that gets the focus.
using Failure = ::Failure;

// "自己データのみ" … "全データ" for 0 … 4; "可能"/"不可".
QString scopeText(int scope);
QString kanouText(bool on);

// The company's rights in code order; -1 when the query failed.
int kengen(CADO &db, const QString &company, QList<Kengen> &out);
Failure checkKengen(const Kengen &k);
bool insertKengen(CADO &db, const QString &company, const Kengen &k);
// The right stored under storedCode takes k; a changed code reaches the employees and the posts.
bool updateKengen(CADO &db, const QString &company, const QString &storedCode, const Kengen &k);
// The login user's rights read again (the representative keeps every right).
void reloadSessionRights();
// The deletion from the list: no right, held, fixed, the question, in use by a post or an
// employee. The exclusive-use row taken for it is given up when the attempt ends.
bool deleteKengen(const Kengen &k);

// The company's posts with their rights' names in code order (posts naming no right left out);
// -1 when the query failed.
int yakushoku(CADO &db, const QString &company, QList<Yakushoku> &out);
// The right that goes with a post (empty when the post is unknown).
QString kengenOfYakushoku(CADO &db, const QString &company, const QString &post);
Failure checkYakushoku(const Yakushoku &y);
bool insertYakushoku(CADO &db, const QString &company, const Yakushoku &y);
bool updateYakushoku(CADO &db, const QString &company, const QString &storedCode, const Yakushoku &y);
bool deleteYakushoku(const Yakushoku &y);

} // namespace KengenData
