#pragma once
#include "core/cado.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <QHash>
#include <deque>
#include <vector>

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

// A benchmark's limit for a whole step: every statement the program ran in it (caught with the
// statement observer, its transaction steps among them), each text prepared once on the same
// connection and run again plainly in the same order, every value read fetched. A step that
// writes is caught in a state its replay may repeat (the same rows written again).
class PlainRun
{
public:
    template <class Run>
    static PlainRun caught(CADO &db, Run run)
    {
        PlainRun plain(db);
        CADO::statementObserver() = [&](const QString &text, const QVariantList &values) { plain.add(text, values); };
        run();
        CADO::statementObserver() = {};
        return plain;
    }

    qsizetype statements() const { return m_steps.size(); }
    bool isPrepared() const { return m_prepared; }
    // The rows read; -1 when a statement failed.
    int run()
    {
        if (!m_prepared)
            return -1;
        int rows = 0;
        for (const Step &s : m_steps) {
            QSqlQuery &q = m_queries[s.query];
            const bool ran = !s.control.isEmpty() ? q.exec(s.control) : bindAndRun(q, s.params);
            if (!ran)
                return -1;
            if (q.isSelect()) {
                const int fields = q.record().count();
                while (q.next()) {
                    for (int f = 0; f < fields; ++f)
                        m_last = q.value(f);
                    ++rows;
                }
            }
            q.finish();
        }
        return rows;
    }

private:
    struct Step
    {
        qsizetype query;
        QVariantList params;
        QString control; // a transaction step's text, run as it is
    };

    explicit PlainRun(CADO &db) : m_db(db.database()), m_embedded(db.isEmbedded()) {}

    static bool bindAndRun(QSqlQuery &q, const QVariantList &params)
    {
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, CADO::bindValue(params.at(i)));
        return q.exec();
    }

    void add(const QString &text, const QVariantList &params)
    {
        const QString head = text.trimmed().section(u' ', 0, 0).toLower();
        const bool read = head == QLatin1String("select") || head == QLatin1String("with");
        if (!read && head != QLatin1String("insert") && head != QLatin1String("update") && head != QLatin1String("delete")) {
            // Transaction steps are run as texts: the server prepares no transaction control.
            // The embedded kind's transactions take the write lock at their begin.
            m_queries.emplace_back(m_db);
            const QString sql = text == QLatin1String("begin") && m_embedded ? QStringLiteral("begin immediate") : text;
            m_steps.push_back({qsizetype(m_queries.size() - 1), params, sql});
            return;
        }
        auto it = m_index.find(text);
        if (it == m_index.end()) {
            m_queries.emplace_back(m_db);
            m_queries.back().setForwardOnly(true);
            m_prepared = m_queries.back().prepare(CADO::rewriteStatement(text, !read)) && m_prepared;
            it = m_index.insert(text, qsizetype(m_queries.size() - 1));
        }
        m_steps.push_back({*it, params, {}});
    }

    QSqlDatabase m_db;
    bool m_embedded;
    std::deque<QSqlQuery> m_queries;
    QHash<QString, qsizetype> m_index;
    std::vector<Step> m_steps;
    QVariant m_last;
    bool m_prepared = true;
};
