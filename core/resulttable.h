#pragma once
#include <QVariant>
#include <vector>

// Two-dimensional table of values indexed (field, row), the shape a query hands back.
// After an empty result or a failure it has field bounds 0..0 and row bounds -1..-1,
// so a loop from 0 to rowUBound() runs no times.
class ResultTable
{
public:
    ResultTable() { clear(); }

    void clear()
    {
        m_fields = 1;
        m_rows = 0;
        m_data.assign(1, QVariant());
    }
    // Sizes to fields x rows; keepContents keeps existing (field, row) values.
    void redim(int fields, int rows, bool keepContents)
    {
        if (keepContents && fields == m_fields) {
            // Rows follow each other: the kept ones stay where they are, the vector grows or
            // shrinks at its end (a read grown row by row stays linear).
            m_data.resize(static_cast<size_t>(fields) * rows);
            m_rows = rows;
            return;
        }
        std::vector<QVariant> next(static_cast<size_t>(fields) * rows);
        m_fields = fields;
        m_rows = rows;
        m_data.swap(next);
    }

    int fieldUBound() const { return m_fields - 1; }
    int rowUBound() const { return m_rows - 1; }
    int rowCount() const { return m_rows; }
    int fieldCount() const { return m_fields; }

    QVariant &operator()(int field, int row) { return m_data.at(checked(field, row)); }
    const QVariant &operator()(int field, int row) const { return m_data.at(checked(field, row)); }

    // Convenience readers that treat null as empty or zero.
    QString text(int field, int row) const { return (*this)(field, row).toString(); }
    int integer(int field, int row) const { return (*this)(field, row).toInt(); }
    bool isNull(int field, int row) const { return (*this)(field, row).isNull(); }

private:
    static size_t idx(int f, int r, int fields) { return static_cast<size_t>(r) * fields + f; }
    size_t checked(int f, int r) const
    {
        if (f < 0 || f >= m_fields || r < 0 || r >= m_rows)
            return m_data.size(); // at() throws: reading outside the bounds is an index error
        return idx(f, r, m_fields);
    }

    int m_fields = 1;
    int m_rows = 0;
    std::vector<QVariant> m_data;
};
