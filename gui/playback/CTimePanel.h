#pragma once

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QPoint>
#include <QStringList>

class CTimeAxle;
class CTimePanelItem;
class QTreeWidget;
class QTreeWidgetItem;

// The time line: for one day, which spans have recordings, one row per
// channel under a shared time axis. Dragging pans, the wheel zooms, and a
// click on a row picks a moment on that row.
class CTimePanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int AxisHeight = 40;
    static constexpr int ClickDistance = 5;   // pixels the mouse may move in a click

    explicit CTimePanel(QWidget *parent);

    void addRow(QString name);
    void addRows(int count);
    void addRows(const QStringList &names);
    int rowCount() const { return int(m_rowBars.size()); }
    int currentRow() const;
    void setRowText(int row, const QString &text);
    void setDate(const QDate &date);
    void setLabelWidth(int width);

    CTimeAxle *axis() const { return m_axis; }
    QTreeWidget *tree() const { return m_tree; }
    CTimePanelItem *rowBar(int row) const;

public slots:
    void clear(int row);
    void clear() { clear(-1); }
    void addTime(int row, const QDateTime &begin, const QDateTime &end, const QColor &colour);
    void clearHighlight(int row);
    void clearHighlight() { clearHighlight(-1); }
    void addHighlight(int row, const QDateTime &begin, const QDateTime &end);
    void setCurrentTime(int row, const QDateTime &moment);
    void setCurrentRow(int row);
    void onCurrentChuanged(QTreeWidgetItem *item);

signals:
    void currentTimeChanged(int row, QDateTime moment);
    void currentRowChanged(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool hasRow(int row) const { return row >= 0 && row < rowCount(); }
    void onMouseMove(const QPoint &position, Qt::MouseButtons buttons);
    void onMouseRelease(QObject *watched);
    void onWheel(int delta);
    void updateHoverText();

    CTimeAxle *m_axis;
    QTreeWidget *m_tree;
    QList<CTimePanelItem *> m_rowBars;
    QStringList m_rowNames;
    QPoint m_previousPoint;
    QPoint m_lastPoint;
    double m_dragDistance = 0;
    QString m_hoverText;
    bool m_hovering = false;
};
