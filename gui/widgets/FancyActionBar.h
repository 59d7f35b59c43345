#pragma once

#include <QWidget>

class QAction;
class QBoxLayout;

// A bar of FancyToolButtons, one per action.
class FancyActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit FancyActionBar(QWidget *parent);

    void appendButton(QAction *action);
    void insertButton(int index, QAction *action);
    QBoxLayout *buttonRow() const { return m_actionsLayout; }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QBoxLayout *m_actionsLayout;
};
