#pragma once

#include "AnalyseRuleBlocks.h"
#include "CBoxDialog.h"

#include <QList>
#include <QString>

class CRuleGoodsMyLabel;
class QButtonGroup;
class QPushButton;
class QRadioButton;
class QToolButton;

// The goods-care rule of one channel drawn over a captured picture: the
// watched polygon (4 to 8 corners) of goods stranded, items moved or stolen
// or, on level 4 devices, illegal parking. It edits its own copy of the
// 2244-byte rule; after OK it emits getStrPuleOSC() and the analysis page
// copies the three kind flags and the enabled item from ruleRecord(). One
// polygon is edited at a time: the one of the kind whose button is on, and
// OK stores it into that kind.
class CRegulationGoods : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kRuleSize = 2244;
    static constexpr int kIllegalParkingLevel = 4;
    static constexpr int kFewestSides = 4;

    explicit CRegulationGoods(QWidget *parent);

    // Copies kRuleSize bytes; level 4 and above offers illegal parking. A
    // null rule changes nothing.
    void setRuleData(const char *rule, int level);
    const char *ruleRecord() const { return reinterpret_cast<const char *>(&m_rule); }
    const GoodsCareRule &rule() const { return m_rule; }
    // The item whose polygon presets, restores and Clear edit.
    const GoodsCareItem &polygonWork() const { return m_polygonWork; }
    // The preset polygon of sides corners, or the loaded one when the
    // counts match.
    void drawPolygonShape(int sides);

    CRuleGoodsMyLabel *LabelVideoGoods = nullptr;
    QRadioButton *radioButtonGoodsStrabded = nullptr;
    QRadioButton *radioButtonMoveStolen = nullptr;
    QRadioButton *radioButtonIllegalPark = nullptr;
    QList<QToolButton *> toolButtons; // toolButton4 .. toolButton8
    QPushButton *pushButton_OK = nullptr;
    QPushButton *pushButton_Clear = nullptr;
    QPushButton *pushButton_Cancel = nullptr;

signals:
    void getStrPuleOSC();
    // Cancel announces it; the page does not listen.
    void returnToMainPanel();
    // The page relays the captured picture of the goods-care rule here.
    void updateCapturePic(const QString &path);
    // Kept for the pages that hosted the dialog once; nothing emits it.
    void catchRulePicture(int channel);

public slots:
    void onButtonOK();
    void onButtonClear();
    void onButtonCancel();
    void onUpdateGoodsCapturePic(const QString &path);
    void onChangedGoodsStrabdedStatus();
    void onChangedMoveStolenStatus();
    void onChangedIllegalParkStatus();
    void onDrawPolygonShape4();
    void onDrawPolygonShape5();
    void onDrawPolygonShape6();
    void onDrawPolygonShape7();
    void onDrawPolygonShape8();

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    QRadioButton *kindButton(int kind) const;
    void checkKind(int kind);
    int checkedKind() const;
    int shownKind() const;
    void takeKindsFromButtons();
    void onKindClicked(int kind);
    void reloadLabel(const GoodsCareItem *item);

    GoodsCareRule m_rule{};
    GoodsCareItem m_polygonWork{};
    QButtonGroup *m_kindGroup = nullptr;
    QString m_picturePath;
    int m_loadedCount = 0;
    RulePoint m_loadedPoints[ANALYSE_RULE_MAX_POINTS]{};
    // The label has loaded a polygon with a picture since the last
    // setRuleData, so its polygon (with the operator's moves) is current.
    bool m_labelCurrent = false;
};
