#pragma once
#include "core/failure.h"
#include <QList>
#include <QPair>
#include <QString>

class CADO;

// The small code lists of a company that share one list screen: processes (工程), customers
// (顧客) and holiday patterns (休日パターン). The kind word names the table (kind + "一覧"), the
// columns (kind + "コード", kind + "名称") and the editor's exclusive-use screen (kind + "情報";
// 休日一覧 for holiday patterns, whose editor that is).
namespace GenericMaster {

struct Kind
{
    QString word;
    QString table() const { return word + QStringLiteral("一覧"); }
    QString codeColumn() const { return word + QStringLiteral("コード"); }
    QString nameColumn() const { return word + QStringLiteral("名称"); }
    // The screen whose exclusive-use rows guard a record of the kind.
    QString editorScreen() const;
    bool isHolidayPattern() const { return word == QStringLiteral("休日パターン"); }
};

// (code, name) in code order; holiday patterns from the loaded patterns.
QList<QPair<QString, QString>> load(CADO &db, const Kind &kind, const QString &company);

using Failure = ::Failure; // txtMasterCd or txtMasterName
Failure check(const Kind &kind, const QString &code, const QString &name);

// Inserts (storedCode empty) or updates the record; a changed code is carried into every table
// that holds codes of the kind for the company (the jobs for a customer, the work-sheet rows for
// a process), all in one transaction.
bool save(CADO &db, const Kind &kind, const QString &company, const QString &code, const QString &name,
          const QString &storedCode);

// Why a record may not be deleted (titled "削除不可"), or empty. Reads the database.
QString refusal(CADO &db, const Kind &kind, const QString &company, const QString &code, int listSize);
// Deletes the record; a holiday pattern together with its company holidays. One transaction.
bool remove(CADO &db, const Kind &kind, const QString &company, const QString &code);

} // namespace GenericMaster
