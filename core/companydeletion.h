#pragma once
#include <QString>
#include <QStringList>

class CADO;

// The deletion of a company with all its rows, in one transaction: every declared table with a
// 会社コード column loses the company's rows, except those kept.
namespace CompanyDeletion
{

// The tables that keep the company's rows: the customers, the backup copies, and the
// exclusive-use rows (the user's marker goes when the main menu closes).
bool kept(const QString &table);
// The tables cleared, in declaration order.
QStringList tables();

// "会社「<combo text> 」を削除します。" CR "よろしいですか？"
QString question(const QString &kaishaText);
// The refusal while other users of the company hold rows, from the list text of those users.
QString refusal(const QString &others);

// False, with every table as before, when a statement or the commit failed (reported).
bool run(CADO &db, const QString &kaishaCd);

} // namespace CompanyDeletion
