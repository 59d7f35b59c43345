#include "CRegulationGoods.h"

#include <cstring>

CRegulationGoods::CRegulationGoods(QWidget *parent) : CBoxDialog(QStringLiteral("RegulationGoods"), parent)
{
    connect(this, &CRegulationGoods::updateCapturePic, this, &CRegulationGoods::onUpdateCapturePic);
}

void CRegulationGoods::setRuleData(const char *rule, int level)
{
    Q_UNUSED(level);
    if (rule)
        std::memcpy(m_rule, rule, kRuleSize);
}

void CRegulationGoods::onUpdateCapturePic(const QString &path)
{
    m_picturePath = path;
}
