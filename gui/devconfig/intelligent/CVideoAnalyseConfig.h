#pragma once

#include "CConfigPageBase.h"

class AlarmLinkageBlock;
class CRegulationDomeCamera;
class CRegulationGoods;
class CRegulationPainting;
class CRegulationdiagnosis;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

// The rule-based video analysis of a channel (command 76,
// VIDEO_ANALYSE_ALARM_CONFIG_INFO, 14176 bytes): armed or not, one
// algorithm among those the channel offers (perimeter, goods care, video
// diagnosis, dome tracking), that algorithm's rule edited in its dialog, the
// two display switches and what the alarm sets off (the analysis form of the
// alarm linkage at 704). Each rule dialog works on a copy of its block; the
// page copies back only the fields the dialog edits when it accepts, so the
// inactive geometry and the words the page owns travel unchanged. The dome
// dialog's PTZ order and the rule pictures go through the container.
class CVideoAnalyseConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 76;
    static constexpr int kRecordSize = 14176;
    // Algorithm values as the record stores them; a stored 3 means the dome.
    enum Algorithm { Perimeter = 0, GoodsCare = 1, Diagnosis = 2, OldDome = 3, Dome = 4 };
    // Picture kinds of the rule pictures the container captures.
    enum PictureKind { PerimeterPicture = 1, GoodsPicture = 2, DomePicture = 4 };

    explicit CVideoAnalyseConfig(QWidget *parent);

    AlarmLinkageBlock *linkage() const { return m_linkage; }
    CRegulationPainting *peaDialog() const { return m_peaDialog; }
    CRegulationGoods *oscDialog() const { return m_oscDialog; }
    CRegulationdiagnosis *avdDialog() const { return m_avdDialog; }
    CRegulationDomeCamera *bctDialog() const { return m_bctDialog; }
    int boundChannel() const { return m_boundChannel; }
    // The algorithm value of the selected list item; -1 with none.
    int selectedAlgorithm() const;

    QCheckBox *checkBoxEnable = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboBoxArithmetic = nullptr;
    QLabel *label_3 = nullptr;
    QToolButton *toolButtonRegulationSetting = nullptr;
    QCheckBox *checkBoxEnableShowTraces = nullptr;
    QCheckBox *checkBoxEnableRegulation = nullptr;

signals:
    void catchRulePicture(int ruleKind);
    void updateRulePEACapturepic(const QString &path);
    void updateRuleOSACapturepic(const QString &path);
    void updateRuleBCTCapturepic(const QString &path);
    void updateRuleCapturePic(const QString &path, int ruleKind);
    void ptzControllOrder(int command, int preset, int target, int speed, int pictureKind);

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onGetStrRulePea();
    void onGetStrRuleOSC();
    void onGetStrRulwAVD();
    void onGetStrRulwBCT();
    void onEnableCheckStatusChanged(int state);
    void onFunctionChoice();
    void onArithmethisChoice(int position);
    void onRuleCapturepicType(const QString &path, int type);

private:
    void createWidgets();
    void createDialogs();
    void createLayout();
    void connectSignals();
    void fillAlgorithms(int channel);
    void selectAlgorithm(int stored);
    void fillDisplayBoxes(int algorithm);
    void storeDisplayBoxes(int algorithm);
    void setLinkageEnabled(bool on);
    bool offers(int abilityBlock, int channel) const;
    void copyBack(int recordOffset, const char *from, int fromOffset, int bytes);
    char *shelterBlock(int channel) const;

    AlarmLinkageBlock *m_linkage = nullptr;
    CRegulationPainting *m_peaDialog = nullptr;
    CRegulationGoods *m_oscDialog = nullptr;
    CRegulationdiagnosis *m_avdDialog = nullptr;
    CRegulationDomeCamera *m_bctDialog = nullptr;
    char *m_record = nullptr;
    int m_boundChannel = -1;
};
