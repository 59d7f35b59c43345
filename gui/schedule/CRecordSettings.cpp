#include "CRecordSettings.h"

CRecordSettings::CRecordSettings(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CRecordSettings"));
}
