#pragma once

#include <QTreeView>

class CMyFilterProxyModel;

// Tree view over a shared model through its own filter proxy: filters by a
// text pattern, expands the top level, reports clicks and toggles check
// boxes itself. Signal indexes are indexes of the proxy.
class CMyFilterTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit CMyFilterTreeView(QWidget *parent);

    void setAllHidden(bool hide);
    CMyFilterProxyModel *proxy() const { return m_proxy; }

    QSize sizeHint() const override;
    // Makes model the source of the view's proxy; the view keeps its proxy.
    void setModel(QAbstractItemModel *model) override;

signals:
    void leftClicked(const QModelIndex &index);
    void rightClicked(const QModelIndex &index);
    void checkChanged(const QModelIndex &index);

public slots:
    void expand();
    void onexpand_collapse();
    void patternChanged(const QString &pattern);
    void searchActived(const QString &pattern);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    CMyFilterProxyModel *m_proxy;
};
