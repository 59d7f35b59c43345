#include "CFaceDetectConfig.h"

#include "CFaceDetectSelectAreaConfig.h"

namespace {

const CAreaAlarmPage::Shape kShape{CFaceDetectConfig::kCommand,
                                   CFaceDetectConfig::kRecordSize,
                                   CFaceDetectConfig::kAreaOffset,
                                   "CFaceDetectConfig",
                                   "labelDetectArea",
                                   QT_TRANSLATE_NOOP("CFaceDetectConfig", "Detect Area"),
                                   4,
                                   AlarmLinkageBlock::kBuzzerFirstSwitchRows};

} // namespace

CFaceDetectConfig::CFaceDetectConfig(QWidget *parent)
    : CAreaAlarmPage(parent, kShape), m_areaDialog(new CFaceDetectSelectAreaConfig(this))
{
    finishPage(m_areaDialog);
}

void CFaceDetectConfig::loadAreaDialog(const QString &picturePath)
{
    m_areaDialog->setDetectArea(buffer() + kDetectArea, picturePath);
}

void CFaceDetectConfig::takeAreaDialog()
{
    m_areaDialog->getDetectArea(buffer() + kDetectArea);
}
