#pragma once

#include "AlarmLinkSetInfo.h"

#include <QWidget>

class CTourNodeWnd;
class QLabel;
class QToolButton;

// The tile of the alarm-link project: title, close button and a drawing of
// the project's window layout. Edit and remove are only requests to the page.
class CAlarmLinkNodeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CAlarmLinkNodeWidget(QWidget *parent);

    void setProject(int index, AlarmLinkSetInfo info);

    QLabel *titleLabel() const { return m_title; }
    QToolButton *closeButton() const { return m_close; }
    CTourNodeWnd *preview() const { return m_preview; }

signals:
    void edit(int index);
    void remove(int index);

public slots:
    void onClose();
    void onEdit();

private:
    QLabel *m_title;
    QToolButton *m_close;
    CTourNodeWnd *m_preview;
    int m_index = -1;
};
