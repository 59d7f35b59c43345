#pragma once

#include "CConfigPageBase.h"

// The page of the rule-based video analysis of a channel: command 76, VIDEO_ANALYSE_ALARM_CONFIG_INFO (14176 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class CVideoAnalyseConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 76;
    static constexpr int kRecordSize = 14176;

    explicit CVideoAnalyseConfig(QWidget *parent);

    bool hasForm() const override { return false; }

signals:
    void ptzControllOrder(int command, int parameter, int window, int value, int ruleKind);
    void catchRulePicture(int ruleKind);
    void updateRuleCapturePic(const QString &path, int ruleKind);

private:
    char *m_record = nullptr;
};
