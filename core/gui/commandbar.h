#pragma once
#include <QList>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QPushButton;
class Screen;

// A screen's row of commands. Each command is made as one piece: the button, the label that
// names its function key (lblF5 … lblF12) and the key itself, registered with the screen. The
// label is enabled and shown exactly while its button is, and the key presses the button only
// while the button is enabled, so a screen switches a command by its button alone. The close
// command's F12 acts in every state.
class CommandBar : public QWidget
{
    Q_OBJECT
public:
    // Where a command's key label stands: above its button (the screens' command rows), to its
    // left (the one-line rows of the small dialogs), or under it with the commands in one column
    // from top to bottom (the menu screens).
    enum class Labels { Above, Beside, Below };
    // WhileEnabled: the key acts only while the button is enabled. Always: the key runs the
    // handler in every state (a command that stays reachable by its key while its button is off).
    enum class Acts { WhileEnabled, Always };

    explicit CommandBar(Screen *screen, Labels labels = Labels::Above, QWidget *parent = nullptr);

    // A command button named `name` with `caption`, its key label named after keys.first(), and
    // every key of `keys` (F5 and Home, say) pressing it. `onClick` runs on a click or a key.
    // No keys: a plain button without a label.
    QPushButton *add(const QString &name, const QString &caption, const QList<int> &keys,
                     std::function<void()> onClick = {}, Acts acts = Acts::WhileEnabled);
    // The same, placed before the command `before` (a base's standard commands come last, the
    // screen's own go in front of them).
    QPushButton *insert(const QAbstractButton *before, const QString &name, const QString &caption,
                        const QList<int> &keys, std::function<void()> onClick = {},
                        Acts acts = Acts::WhileEnabled);
    // Gives a command other keys (a screen whose keys differ from its base's): the old keys are
    // freed, the new ones press the button as add() would, and the label names the first.
    void setKeys(QPushButton *button, const QList<int> &keys);
    // The screen's close button cmdClose with lblF12: F12 always closes.
    QPushButton *addClose();
    // Free space between groups of commands.
    void addStretch();
    // Every command of the bar at least `width` wide (the sheets whose captions differ in length).
    void setMinimumButtonWidth(int width);

    QPushButton *button(const QString &name) const;
    QLabel *keyLabel(const QAbstractButton *button) const;

    // "F5" for Qt::Key_F5; the key's name for the others.
    static QString keyText(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(QPushButton *b, const QList<int> &keys, int position);
    int positionOf(const QAbstractButton *b) const;

    struct Command
    {
        QPushButton *button;
        QLabel *label;
        QWidget *cell;
        QList<int> keys;
    };
    Screen *m_screen;
    Labels m_labels;
    QBoxLayout *m_row;
    QList<Command> m_commands;
};
