#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <initializer_list>

// A two-dimensional array of values indexed (row, column) from 0: what a report method takes
// for each of its tables and writes into a range of the same shape in one assignment.
// An empty block (no rows) has rowUBound() == -1. Out-of-range reads give an empty value.
class VariantTable
{
public:
    VariantTable() = default;
    VariantTable(int rows, int columns) : m_rows(std::max(rows, 0)), m_columns(std::max(columns, 0))
    {
        m_cells.resize(qsizetype(m_rows) * m_columns);
    }
    // A one-column block, one value per row.
    static VariantTable column(const QVariantList &values)
    {
        VariantTable t(int(values.size()), 1);
        for (int r = 0; r < t.rows(); ++r)
            t(r, 0) = values[r];
        return t;
    }

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int rowUBound() const { return m_rows - 1; }
    int columnUBound() const { return m_columns - 1; }
    bool isEmpty() const { return m_rows == 0 || m_columns == 0; }

    QVariant &operator()(int row, int column) { return m_cells[qsizetype(row) * m_columns + column]; }
    QVariant operator()(int row, int column) const { return at(row, column); }
    QVariant at(int row, int column) const
    {
        if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
            return {};
        return m_cells[qsizetype(row) * m_columns + column];
    }

private:
    int m_rows = 0;
    int m_columns = 0;
    QList<QVariant> m_cells;
};

// A value the program holds as text (a name, a code, a job text): a block write stores it as it
// is, whatever the cell's format, so that "-3" or "001" never turn into numbers. Numbers and
// amounts stay plain texts or numbers, taken as typed input.
struct KeptText
{
    QString text;
};
Q_DECLARE_METATYPE(KeptText)

inline QVariant keptText(const QString &text)
{
    // Read back as a QString wherever a table's values are read as texts.
    static const bool registered = QMetaType::registerConverter<KeptText, QString>([](const KeptText &k) { return k.text; });
    Q_UNUSED(registered);
    return QVariant::fromValue(KeptText{text});
}

inline bool isKeptText(const QVariant &v) { return v.metaType() == QMetaType::fromType<KeptText>(); }

// The table with the texts of the given columns kept as text.
inline VariantTable keptTextColumns(VariantTable t, std::initializer_list<int> columns)
{
    for (int r = 0; r < t.rows(); ++r)
        for (int c : columns)
            if (c < t.columns() && t(r, c).typeId() == QMetaType::QString)
                t(r, c) = keptText(t(r, c).toString());
    return t;
}
