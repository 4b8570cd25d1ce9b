#pragma once
#include <QListWidget>

// A list of checkable items (a filter of jobs, say). Items set or ticked from code never report
// a change; a tick the user changes reports ticksChanged().
class CheckList : public QListWidget
{
    Q_OBJECT
public:
    explicit CheckList(QWidget *parent = nullptr);

    void setItems(const QStringList &texts, const QList<bool> &ticked);
    QStringList texts() const;
    QList<bool> ticks() const;
    void setTicked(int row, bool ticked);
    void setAllTicked(bool ticked);

Q_SIGNALS:
    void ticksChanged();

private:
    bool m_setting = false;
};
