#include "CTourInfoList.h"

CTourInfoList::CTourInfoList(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CTourInfoList"));
}
