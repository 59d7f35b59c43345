#pragma once

#include "CMyToolButton.h"

// Header of one drawer: a 25-pixel button whose content opens below it.
class CDrawerBoxItem : public CMyToolButton
{
    Q_OBJECT
public:
    CDrawerBoxItem(const QString &text, QWidget *content);
    explicit CDrawerBoxItem(QWidget *parent);

    void setTextAlignment(Qt::Alignment alignment) { m_textAlignment = alignment; }
    Qt::Alignment textAlignment() const { return m_textAlignment; }

signals:
    void pressed(CDrawerBoxItem *item);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Alignment m_textAlignment = Qt::AlignCenter;
};
