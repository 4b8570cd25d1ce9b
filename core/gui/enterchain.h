#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Enter in a field: the field's own check runs, and when it passes the focus moves to the next
// field with its whole text selected. An editable combo takes part as itself (its line edit
// never sees the key). A check that fails keeps the focus where it is; it shows its own message.
class EnterChain : public QObject
{
    Q_OBJECT
public:
    using Check = std::function<bool()>;
    using Next = std::function<QWidget *()>;

    explicit EnterChain(QObject *parent = nullptr);

    // Enter in `field` runs `check`, then moves to `next`.
    void add(QWidget *field, QWidget *next, Check check = {});
    // The same with the next field decided when Enter is pressed (nullptr: the focus stays).
    void add(QWidget *field, Next next, Check check = {});
    // Each field of the list moves to the one after it; the last one to `last`.
    void chain(std::initializer_list<QWidget *> fields, QWidget *last);

    // Moves the focus to the field and selects its text, as Enter does.
    static void focusAndSelect(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Link
    {
        Next next;
        Check check;
    };
    QHash<QObject *, Link> m_links;
};
