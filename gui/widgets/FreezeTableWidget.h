#pragma once

#include <QTableView>

// A table whose first column stays in place while the others scroll: a
// second view showing only column 0 of the same model lies over the left
// edge and follows the first column's width, the row heights, the vertical
// scrolling and the sorting.
class FreezeTableWidget : public QTableView
{
    Q_OBJECT
public:
    explicit FreezeTableWidget(QWidget *parent);

    virtual void setFreezeModel(QAbstractItemModel *model, bool follow);
    QTableView *frozenView() const { return m_frozenView; }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

public slots:
    void updateSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateSectionHeight(int logicalIndex, int oldSize, int newSize);
    void updateRowHeight(const QModelIndex &parent, int first, int last);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void updateFrozenTableGeometry();

    QTableView *m_frozenView = nullptr;
};
