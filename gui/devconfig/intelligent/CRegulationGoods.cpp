#include "CRegulationGoods.h"

#include "CRuleDialogDragger.h"
#include "CRuleGoodsMyLabel.h"
#include "RuleDialogParts.h"
#include "RuleGeometry.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kDialogWidth = 825;
constexpr int kDialogHeight = 633;
constexpr int kNoKind = -1;

} // namespace

CRegulationGoods::CRegulationGoods(QWidget *parent) : CBoxDialog(QStringLiteral("RegulationGoods"), parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("CRegulationGoods"));
    setBandText(tr("Regulation Goods"));
    resize(kDialogWidth, kDialogHeight);
    createWidgets();
    createLayout();
    connectSignals();
    setDragEnabled(false);
    new CRuleDialogDragger(this, LabelVideoGoods);
    RuleDialogParts::centreOnDesktop(this);
}

void CRegulationGoods::createWidgets()
{
    LabelVideoGoods = new CRuleGoodsMyLabel(this);
    LabelVideoGoods->setObjectName(QStringLiteral("LabelVideoGoods"));
    RuleDialogParts::setUpDrawingLabel(LabelVideoGoods);
    const auto radio = [this](const QString &text, const char *name, int width) {
        auto *made = new QRadioButton(text, this);
        made->setObjectName(QLatin1String(name));
        made->setMinimumSize(width, 20);
        return made;
    };
    radioButtonGoodsStrabded = radio(tr("Goods stranded"), "radioButtonGoodsStrabded", 140);
    radioButtonMoveStolen = radio(tr("Move items stolen"), "radioButtonMoveStolen", 140);
    radioButtonIllegalPark = radio(tr("Illegal parking"), "radioButtonIllegalPark", 141);
    radioButtonIllegalPark->hide();
    m_kindGroup = new QButtonGroup(this);
    for (int kind = 0; kind < GOODS_KINDS; ++kind)
        m_kindGroup->addButton(kindButton(kind), kind);
    for (int sides = kFewestSides; sides <= RuleGeometry::kMaxSides; ++sides)
        toolButtons << RuleDialogParts::makeToolButton(this, QStringLiteral("toolButton%1").arg(sides),
                                                       QStringLiteral("/icons/selectSide%1.bmp").arg(sides));
    const QString buttonName = QStringLiteral("NormalControlButton");
    pushButton_OK = RuleDialogParts::makeButton(this, tr("OK"), buttonName);
    pushButton_Clear = RuleDialogParts::makeButton(this, tr("Clear"), buttonName);
    pushButton_Cancel = RuleDialogParts::makeButton(this, tr("Cancel"), buttonName);
    pushButton_Clear->hide();
}

void CRegulationGoods::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(10, 45, 10, 10);
    grid->addWidget(LabelVideoGoods, 0, 0, 1, 3);
    auto *kinds = new QVBoxLayout;
    for (int kind = 0; kind < GOODS_KINDS; ++kind)
        kinds->addWidget(kindButton(kind));
    grid->addLayout(kinds, 1, 0);
    auto *tools = new QHBoxLayout;
    for (QToolButton *tool : std::as_const(toolButtons))
        tools->addWidget(tool);
    tools->addStretch(1);
    grid->addLayout(tools, 1, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(pushButton_OK);
    buttons->addWidget(pushButton_Clear);
    buttons->addWidget(pushButton_Cancel);
    grid->addLayout(buttons, 2, 1, 1, 2);
}

void CRegulationGoods::connectSignals()
{
    connect(pushButton_OK, &QPushButton::clicked, this, &CRegulationGoods::onButtonOK);
    connect(pushButton_Clear, &QPushButton::clicked, this, &CRegulationGoods::onButtonClear);
    connect(pushButton_Cancel, &QPushButton::clicked, this, &CRegulationGoods::onButtonCancel);
    connect(radioButtonGoodsStrabded, &QRadioButton::clicked, this, &CRegulationGoods::onChangedGoodsStrabdedStatus);
    connect(radioButtonMoveStolen, &QRadioButton::clicked, this, &CRegulationGoods::onChangedMoveStolenStatus);
    connect(radioButtonIllegalPark, &QRadioButton::clicked, this, &CRegulationGoods::onChangedIllegalParkStatus);
    connect(toolButtons.at(0), &QToolButton::clicked, this, &CRegulationGoods::onDrawPolygonShape4);
    connect(toolButtons.at(1), &QToolButton::clicked, this, &CRegulationGoods::onDrawPolygonShape5);
    connect(toolButtons.at(2), &QToolButton::clicked, this, &CRegulationGoods::onDrawPolygonShape6);
    connect(toolButtons.at(3), &QToolButton::clicked, this, &CRegulationGoods::onDrawPolygonShape7);
    connect(toolButtons.at(4), &QToolButton::clicked, this, &CRegulationGoods::onDrawPolygonShape8);
    connect(this, &CRegulationGoods::updateCapturePic, this, &CRegulationGoods::onUpdateGoodsCapturePic);
}

QRadioButton *CRegulationGoods::kindButton(int kind) const
{
    switch (kind) {
    case GOODS_STRANDED: return radioButtonGoodsStrabded;
    case GOODS_MOVED_STOLEN: return radioButtonMoveStolen;
    default: return radioButtonIllegalPark;
    }
}

// Exclusive buttons cannot all be switched off by hand; a rule with no kind
// on must not open with the kind of the previous opening on.
void CRegulationGoods::checkKind(int kind)
{
    m_kindGroup->setExclusive(false);
    for (int i = 0; i < GOODS_KINDS; ++i)
        kindButton(i)->setChecked(i == kind);
    m_kindGroup->setExclusive(true);
}

int CRegulationGoods::checkedKind() const
{
    return m_kindGroup->checkedId();
}

// The kind whose polygon the dialog edits: the one whose button is on, or
// else the first enabled one (a kind the level does not offer is shown but
// not enabled by OK).
int CRegulationGoods::shownKind() const
{
    if (checkedKind() != kNoKind)
        return checkedKind();
    for (int kind = 0; kind < GOODS_KINDS; ++kind)
        if (m_rule.kinds[kind].enabled != 0)
            return kind;
    return kNoKind;
}

// --- loading ------------------------------------------------------------------

void CRegulationGoods::setRuleData(const char *rule, int level)
{
    if (!rule)
        return;
    std::memcpy(&m_rule, rule, sizeof m_rule);
    m_labelCurrent = false;
    int kind = kNoKind;
    if (m_rule.kinds[GOODS_STRANDED].enabled != 0)
        kind = GOODS_STRANDED;
    else if (m_rule.kinds[GOODS_MOVED_STOLEN].enabled != 0)
        kind = GOODS_MOVED_STOLEN;
    if (level >= kIllegalParkingLevel) {
        radioButtonIllegalPark->show();
        if (m_rule.kinds[GOODS_ILLEGAL_PARKING].enabled != 0)
            kind = GOODS_ILLEGAL_PARKING;
    }
    checkKind(kind);
    const int shown = shownKind();
    if (shown == kNoKind)
        return;
    m_polygonWork = m_rule.kinds[shown].item;
    const GoodsPolygon &polygon = m_polygonWork.polygon;
    m_loadedCount = std::clamp(polygon.count, 0, int(ANALYSE_RULE_MAX_POINTS));
    std::copy(std::begin(polygon.points), std::end(polygon.points), m_loadedPoints);
    drawPolygonShape(m_loadedCount);
}

void CRegulationGoods::reloadLabel(const GoodsCareItem *item)
{
    LabelVideoGoods->loadRule(m_picturePath, LabelVideoGoods->geometry(), item);
    if (!m_picturePath.isEmpty())
        m_labelCurrent = true;
}

// --- shapes, kinds and buttons ----------------------------------------------

void CRegulationGoods::drawPolygonShape(int sides)
{
    GoodsPolygon &polygon = m_polygonWork.polygon;
    if (sides == m_loadedCount) {
        polygon.count = m_loadedCount;
        std::copy(std::begin(m_loadedPoints), std::end(m_loadedPoints), polygon.points);
    } else {
        polygon.count = RuleDialogParts::writePreset(polygon.points, sides, LabelVideoGoods->geometry(),
                                                     RuleGeometry::kPresetLeftEdge);
    }
    reloadLabel(&m_polygonWork);
}

void CRegulationGoods::onDrawPolygonShape4() { drawPolygonShape(4); }
void CRegulationGoods::onDrawPolygonShape5() { drawPolygonShape(5); }
void CRegulationGoods::onDrawPolygonShape6() { drawPolygonShape(6); }
void CRegulationGoods::onDrawPolygonShape7() { drawPolygonShape(7); }
void CRegulationGoods::onDrawPolygonShape8() { drawPolygonShape(8); }

void CRegulationGoods::takeKindsFromButtons()
{
    for (int kind = 0; kind < GOODS_KINDS; ++kind)
        m_rule.kinds[kind].enabled = kindButton(kind)->isChecked() ? 1 : 0;
}

// A kind with no stored polygon starts from an empty outline; otherwise the
// polygon the dialog loaded comes back, whichever kind it came from.
void CRegulationGoods::onKindClicked(int kind)
{
    takeKindsFromButtons();
    if (m_rule.kinds[kind].item.polygon.count == 0)
        onButtonClear();
    else
        drawPolygonShape(m_loadedCount);
}

void CRegulationGoods::onChangedGoodsStrabdedStatus() { onKindClicked(GOODS_STRANDED); }
void CRegulationGoods::onChangedMoveStolenStatus() { onKindClicked(GOODS_MOVED_STOLEN); }
void CRegulationGoods::onChangedIllegalParkStatus() { onKindClicked(GOODS_ILLEGAL_PARKING); }

// Without a picture the label holds no polygon of this rule; the kind then
// takes the polygon the buttons made.
void CRegulationGoods::onButtonOK()
{
    takeKindsFromButtons();
    const int kind = checkedKind();
    if (kind != kNoKind)
        m_rule.kinds[kind].item.polygon = m_labelCurrent ? LabelVideoGoods->polygonRule() : m_polygonWork.polygon;
    accept();
    emit getStrPuleOSC();
}

void CRegulationGoods::onButtonCancel()
{
    emit returnToMainPanel();
    close();
}

void CRegulationGoods::onButtonClear()
{
    GoodsPolygon &polygon = m_polygonWork.polygon;
    std::fill(std::begin(polygon.points), std::end(polygon.points), RulePoint{0, 0});
    reloadLabel(&m_polygonWork);
}

// The picture shows the polygon of the kind being edited as the rule holds
// it; a preset chosen before the picture came is replaced.
void CRegulationGoods::onUpdateGoodsCapturePic(const QString &path)
{
    m_picturePath = path;
    if (!RuleDialogParts::fitLabelToPicture(LabelVideoGoods, path))
        return;
    const int shown = shownKind();
    if (shown != kNoKind)
        reloadLabel(&m_rule.kinds[shown].item);
}
