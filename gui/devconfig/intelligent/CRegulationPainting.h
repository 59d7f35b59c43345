#pragma once

#include "AnalyseRuleBlocks.h"
#include "CBoxDialog.h"
#include "RuleDialogParts.h"

#include <QList>
#include <QString>

class CRegulationPaintMyLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

// The perimeter rule of one channel drawn over a captured picture: a cordon
// with its forbidden crossing direction, or an alert area of 3 to 8 corners
// with the direction of its first edge. It edits its own copy of the
// 268-byte rule; after OK it emits getStrRulePea() and the analysis page
// copies the two kind flags and the chosen kind's block from ruleRecord().
// Exactly one kind flag is set in the copy from the load on, so the label
// always shows, and OK always writes, the kind the radio buttons name.
class CRegulationPainting : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kRuleSize = 268;
    static constexpr int kToolButtons = RuleDialogParts::kCordonAreaTools;

    explicit CRegulationPainting(QWidget *parent);

    // Copies kRuleSize bytes; a null rule changes nothing.
    void setRuleData(const char *rule);
    const char *ruleRecord() const { return reinterpret_cast<const char *>(&m_rule); }
    const PerimeterRule &rule() const { return m_rule; }
    // The preset polygon of sides corners, or the loaded one when the
    // counts match.
    void drawPolygonShape(int sides);

    CRegulationPaintMyLabel *labelVideo = nullptr;
    QRadioButton *radioButtonCordon = nullptr;
    QRadioButton *radioButtonalertArea = nullptr;
    QList<QToolButton *> toolButtons; // toolButton_1 .. toolButton_12
    QPushButton *pushButtonOK = nullptr;
    QPushButton *pushButtonClear = nullptr;
    QPushButton *pushButtonCancel = nullptr;

signals:
    void getStrRulePea();
    // The page relays the captured picture of the perimeter rule here.
    void updateCapturePic(const QString &path);
    // Kept for the pages that hosted the dialog once; nothing emits them.
    void returnToMainPanel();
    void saveBuf(int command, char *buffer, int length);
    void catchRulePicture(int channel);
    void tripDirection();

public slots:
    void onButtonOK();
    void onButtonCancel();
    void onButtonClear();
    void onUpdateCapturePic(const QString &path);
    void onChangedCordonStatus();
    void onChangedAlertAreaStatus();
    void onUpdateLineForbidDirectionR();
    void onUpdateLineForbidDirectionL();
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
    enum class LineOrder { Left, Right, Both };

    void createWidgets();
    void createLayout();
    void connectSignals();
    QToolButton *toolButton(int number) const { return toolButtons.at(number - 1); }
    void showCordonTools();
    void showAlertAreaTools();
    void takeKindFromButtons();
    void setLineDirection(LineOrder order);
    void runStoredLineDirection();
    void setAreaDirection(int value);
    void reloadLabel();

    PerimeterRule m_rule{};
    QString m_picturePath;
    int m_loadedCount = 0;
    RulePoint m_loadedPoints[ANALYSE_RULE_MAX_POINTS]{};
    // The label has loaded this rule's cordon with a picture since the last
    // setRuleData, so its line (with the operator's moves) is the one to keep.
    bool m_labelHasCordon = false;
};
