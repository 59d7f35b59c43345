#include "CLPRDetectConfig.h"

#include "CLPRConfig.h"

namespace {

const CAreaAlarmPage::Shape kShape{CLPRDetectConfig::kCommand,
                                   CLPRDetectConfig::kRecordSize,
                                   CLPRDetectConfig::kAreaOffset,
                                   "CLPRDetectConfig",
                                   "label_3",
                                   QT_TRANSLATE_NOOP("CLPRDetectConfig", "Lpr Info"),
                                   3,
                                   AlarmLinkageBlock::kMessageFirstSwitchRows};

} // namespace

CLPRDetectConfig::CLPRDetectConfig(QWidget *parent)
    : CAreaAlarmPage(parent, kShape), m_plateDialog(new CLPRConfig(this))
{
    finishPage(m_plateDialog);
}

// Each opening starts again from the record's block: parameters changed in
// the dialog but not yet saved are dropped.
void CLPRDetectConfig::loadAreaDialog(const QString &picturePath)
{
    m_plateDialog->setAreaConfig(buffer() + kPlateBlock, picturePath);
}

void CLPRDetectConfig::takeAreaDialog()
{
    m_plateDialog->getAreaConfig(buffer() + kPlateBlock);
}
