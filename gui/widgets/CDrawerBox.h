#pragma once

#include <QFrame>
#include <QLayout>
#include <QList>

class CDrawerBoxItem;
class QVBoxLayout;

// Accordion: pressing a header opens its content and closes the one that
// was open (or, in multi-open mode, only toggles its own content).
class CDrawerBox : public QFrame
{
    Q_OBJECT
public:
    explicit CDrawerBox(QWidget *parent);

    CDrawerBoxItem *addItem(const QString &text, QWidget *content);
    void addItem(CDrawerBoxItem *item);
    void removeItem(CDrawerBoxItem *item);
    int currentIndex() const;
    CDrawerBoxItem *currentItem() const { return m_currentItem; }
    QWidget *currentContent() const { return m_currentContent; }
    QList<CDrawerBoxItem *> items() const { return m_items; }
    void setMultiOpen(bool multiOpen) { m_multiOpen = multiOpen; }
    void setLayoutAlignment(Qt::Alignment alignment);
    void setItemAlignment(Qt::Alignment alignment) { m_itemAlignment = alignment; }
    void setSizeConstraint(QLayout::SizeConstraint constraint);

    QSize sizeHint() const override;

signals:
    void currentItemChanging(CDrawerBoxItem *item);
    void currentItemChanging(int index);
    void currentItemChanged(CDrawerBoxItem *item);
    void currentItemChanged(int index);

public slots:
    virtual void setCurrentItem(int index);
    virtual void setCurrentItem(CDrawerBoxItem *item);

private:
    void insertItem(CDrawerBoxItem *item, QWidget *content);

    QVBoxLayout *m_layout;
    QList<CDrawerBoxItem *> m_items;
    QList<QWidget *> m_contents;
    CDrawerBoxItem *m_currentItem = nullptr;
    QWidget *m_currentContent = nullptr;
    bool m_multiOpen = false;
    Qt::Alignment m_itemAlignment = Qt::AlignCenter;
};
