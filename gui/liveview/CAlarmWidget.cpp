#include "CAlarmWidget.h"

#include <QHBoxLayout>
#include <QToolButton>

CAlarmWidget::CAlarmWidget(QWidget *parent, int index)
    : CVideoWidget(parent, index, 5, 0)
    , m_stopButton(new QToolButton(titleBar()))
{
    m_stopButton->setMaximumSize(18, 18);
    m_stopButton->setFocusPolicy(Qt::TabFocus);
    m_stopButton->setStyleSheet(QStringLiteral(
        "QToolButton{\n\tborder:0px;\n\tbackground-image:url(:/resources/images/stop.png);\n}\n"
        "QToolButton:hover{border:1px solid #cccccc;border-radius:3px;}QToolButton:pressed{\n"
        "\tbackground-image:url(:/resources/images/stop.png);\n}"));
    m_titleLayout->addWidget(m_stopButton);
    connect(m_stopButton, &QToolButton::clicked, this, &CAlarmWidget::slot_onStopClick);
}

void CAlarmWidget::slot_onStopClick()
{
    emit sig_activWnd(handle());
    emit sig_OnBtnClick(handle(), BtnEx_Stop);
}

void CAlarmWidget::slot_setBtnCheck(Btn_Type_EX, bool) {}
void CAlarmWidget::slot_resetWnd() { CVideoWidget::slot_resetWnd(); }

void CAlarmWidget::slot_wndMesInfo(WndMessage_type type, int value, QString text)
{
    CVideoWidget::slot_wndMesInfo(type, value, text);
}

void CAlarmWidget::activate(bool active) { OnActive(active, false); }
