#pragma once
#include "core/cado.h"
#include <QSqlQuery>
#include <QSqlRecord>

// A benchmark's limit for a read: the statement the program ran (caught with the statement
// observer), prepared once on the same connection and run plainly, every value fetched.
class PlainQuery
{
public:
    // The last statement beginning with prefix that run() has the program execute.
    template <class Run>
    static PlainQuery caught(CADO &db, const QString &prefix, Run run)
    {
        QString sql;
        QVariantList params;
        CADO::statementObserver() = [&](const QString &text, const QVariantList &values) {
            if (text.startsWith(prefix)) {
                sql = text;
                params = values;
            }
        };
        run();
        CADO::statementObserver() = {};
        return PlainQuery(db, sql, params);
    }

    PlainQuery(CADO &db, const QString &sql, const QVariantList &params) : m_query(db.database()), m_params(params)
    {
        m_query.setForwardOnly(true);
        m_prepared = !sql.isEmpty() && m_query.prepare(CADO::rewriteStatement(sql, false));
    }
    bool isPrepared() const { return m_prepared; }
    // The rows read; -1 when the statement failed.
    int run()
    {
        if (!m_prepared)
            return -1;
        for (int i = 0; i < m_params.size(); ++i)
            m_query.bindValue(i, CADO::bindValue(m_params.at(i)));
        if (!m_query.exec())
            return -1;
        const int fields = m_query.record().count();
        int rows = 0;
        while (m_query.next()) {
            for (int f = 0; f < fields; ++f)
                m_last = m_query.value(f);
            ++rows;
        }
        return rows;
    }

private:
    QSqlQuery m_query;
    QVariantList m_params;
    QVariant m_last;
    bool m_prepared = false;
};
