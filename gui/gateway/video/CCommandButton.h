#pragma once

#include <QToolButton>

// A tool button that carries a command code and reports the left button's
// press (code, 1) and release (code, 0 or its checked state).
class CCommandButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CCommandButton(QWidget *parent = nullptr);

    void setCommand(int command) { m_command = command; }
    int command() const { return m_command; }

signals:
    void clicked(int command, int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_command = 0;
};
