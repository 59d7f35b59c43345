#pragma once

#include "CBoxDialog.h"
#include "RuleDialogParts.h"
#include "HumanDetectRules.h"

#include <QList>

class CPeaInHumanPedLabel;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QToolButton;

// The human-detection rule of one channel drawn over a captured picture: a
// cordon with its forbidden crossing direction, or an alert area of 3 to 8
// corners with its direction. It edits its own copy of the channel's rule;
// the motion page copies ruleRecord() into its record on every save,
// whether or not the last run was accepted (the devices' own tool does, and
// the direction and shape buttons write into the copy at once).
class CPeaInHumanPed : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kCordon = 0;
    static constexpr int kAlertArea = 1;
    static constexpr int kToolButtons = RuleDialogParts::kCordonAreaTools;

    explicit CPeaInHumanPed(QWidget *parent);

    // The channel's rule and ability block, both copied; a null rule only
    // clears the label's style.
    void setRuleConfig(const char *rule, const char *ability);
    const char *ruleRecord() const { return reinterpret_cast<const char *>(&m_rule); }
    const HumanDetectRule &rule() const { return m_rule; }
    // Runs the direction slot that a cordon direction names.
    void drawPolygonShape(int sides);

    CPeaInHumanPedLabel *labelVideo = nullptr;
    QRadioButton *radioButtonCordon = nullptr;
    QRadioButton *radioButtonalertArea = nullptr;
    QList<QToolButton *> toolButtons; // toolButton_1 .. toolButton_12
    QCheckBox *checkBoxTraces = nullptr;
    QCheckBox *checkBoxRegulation = nullptr;
    QPushButton *pushButtonOK = nullptr;
    QPushButton *pushButtonClear = nullptr;
    QPushButton *pushButtonCancel = nullptr;

signals:
    void getStrRulePea();
    // Kept for the pages that hosted the dialog once; nothing emits them.
    void returnToMainPanel();
    void saveBuf(int command, char *buffer, int length);
    void tripDirection();

public slots:
    void onButtonOK();
    void onButtonCancel();
    void onButtonClear();
    void onUpdateCapturePic(const QString &path);
    void onChangedCordonStatus();
    void onChangedAlertAreaStatus();
    void onUpdateLineForbidDirectionL();
    void onUpdateLineForbidDirectionR();
    void onUpdateLineForbidDirectionD();
    void onUpdateRectForbidDirectionR();
    void onUpdateRectForbidDirectionL();
    void onUpdateRectForbidDirectionD();
    void onDrawPolygonShape3();
    void onDrawPolygonShape4();
    void onDrawPolygonShape5();
    void onDrawPolygonShape6();
    void onDrawPolygonShape7();
    void onDrawPolygonShape8();

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    QToolButton *toolButton(int number) const { return toolButtons.at(number - 1); }
    void showCordonTools();
    void showAlertAreaTools();
    void setCordonDirection(int value);
    void setAreaDirection(int value);
    void runCordonDirectionSlot();
    void chooseKindFromButtons();
    void reloadLabel();

    HumanDetectRule m_rule{};
    HumanDetectAbility m_ability{};
    QString m_picturePath;
    int m_savedCount = 0;
    RulePoint m_savedPoints[HUMAN_RULE_MAX_POINTS]{};
    bool m_cordonEdited = false;
};
