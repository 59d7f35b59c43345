#include "CDecCofingPanel.h"

CDecCofingPanel::CDecCofingPanel(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CDecCofingPanel"));
}
