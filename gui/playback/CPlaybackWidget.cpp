#include "CPlaybackWidget.h"

CPlaybackWidget::CPlaybackWidget(QWidget *parent, int firstWindowNumber) : CDropWidget(parent), m_firstWindow(firstWindowNumber)
{
    setObjectName(QStringLiteral("CPlaybackWidget"));
}
