#pragma once

#include <QFrame>
#include <QList>

class CVideoWidget;
class QGridLayout;

// One page of video cells laid out by the split-layout table. The grid
// places cells on it; the page shows the first shown-count of them.
class CVideoWindow : public QFrame
{
    Q_OBJECT
public:
    // 0: every shown cell visible; 1: exactly one cell shown; 2: one cell
    // maximised by a double click.
    enum ShowMode { ShowAll = 0, ShowSingle = 1, ShowMaximised = 2 };

    explicit CVideoWindow(QWidget *parent);

    void addCell(CVideoWidget *cell);
    int cellCount() const { return int(m_cells.size()); }
    const QList<CVideoWidget *> &cells() const { return m_cells; }
    int showCount() const { return m_showCount; }
    int showMode() const { return m_showMode; }
    QGridLayout *gridLayout() const { return m_layout; }

public slots:
    void SetShowWndNum(int count);
    virtual void updateLayout();
    void changeShowMode(void *wnd);

protected:
    virtual void layoutWnds(bool install);

private:
    void placeCells(int count);
    void place(int cell, int row, int column, int rowSpan = 1, int columnSpan = 1);

    int m_showCount = 0;
    QList<CVideoWidget *> m_cells;
    QGridLayout *m_layout = nullptr;
    int m_showMode = ShowAll;
};
