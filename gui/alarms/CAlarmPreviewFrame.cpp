#include "CAlarmPreviewFrame.h"

CAlarmPreviewFrame::CAlarmPreviewFrame(QWidget *parent, int windowOffset) : CDropWidget(parent), m_windowOffset(windowOffset)
{
    setObjectName(QStringLiteral("CAlarmPreviewFrame"));
}

void CAlarmPreviewFrame::closePreview()
{
    hide();
}
