#include "CRegulationPainting.h"

#include <cstring>

CRegulationPainting::CRegulationPainting(QWidget *parent) : CBoxDialog(QStringLiteral("RregulationPainting"), parent)
{
    connect(this, &CRegulationPainting::updateCapturePic, this, &CRegulationPainting::onUpdateCapturePic);
}

void CRegulationPainting::setRuleData(const char *rule)
{
    if (rule)
        std::memcpy(m_rule, rule, kRuleSize);
}

void CRegulationPainting::onUpdateCapturePic(const QString &path)
{
    m_picturePath = path;
}
