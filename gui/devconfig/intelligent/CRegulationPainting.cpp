#include "CRegulationPainting.h"

#include "CRegulationPaintMyLabel.h"
#include "CRuleDialogDragger.h"
#include "RuleDialogParts.h"
#include "RuleGeometry.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kDialogWidth = 828;
constexpr int kDialogHeight = 687;
constexpr int kLineBothWays = 1;
constexpr int kAreaBothWays = 0;
constexpr int kAreaRightOfEdge = 1;
constexpr int kAreaLeftOfEdge = 2;
constexpr int kPresetOnAreaSwitch = 4;
// The default cordon: a vertical line through the middle of the picture.
constexpr int kDefaultLineX = 4000;
constexpr int kDefaultLineEnd = 8000;
const char *const kWhiteBackground = "background-color:rgb(255, 255, 255)";


void swapEnds(PerimeterCordonBlock &cordon)
{
    std::swap(cordon.x0, cordon.x1);
    std::swap(cordon.y0, cordon.y1);
}

} // namespace

CRegulationPainting::CRegulationPainting(QWidget *parent) : CBoxDialog(QStringLiteral("RregulationPainting"), parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("CRegulationPainting"));
    setBandText(tr("Regulation Painting"));
    resize(kDialogWidth, kDialogHeight);
    createWidgets();
    createLayout();
    connectSignals();
    setDragEnabled(false);
    new CRuleDialogDragger(this, labelVideo);
    RuleDialogParts::centreOnDesktop(this);
}

void CRegulationPainting::createWidgets()
{
    labelVideo = new CRegulationPaintMyLabel(this);
    labelVideo->setObjectName(QStringLiteral("labelVideo"));
    RuleDialogParts::setUpDrawingLabel(labelVideo);
    radioButtonCordon = new QRadioButton(tr("Cordon"), this);
    radioButtonCordon->setObjectName(QStringLiteral("radioButtonCordon"));
    radioButtonalertArea = new QRadioButton(tr("alertArea"), this);
    radioButtonalertArea->setObjectName(QStringLiteral("radioButtonalertArea"));
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(radioButtonCordon);
    kinds->addButton(radioButtonalertArea);
    toolButtons = RuleDialogParts::makeCordonAreaTools(this);
    pushButtonOK = RuleDialogParts::makeButton(this, tr("OK"), QStringLiteral("NormalControlButton"));
    pushButtonClear = RuleDialogParts::makeButton(this, tr("Clear"), QStringLiteral("pushButtonClear"));
    pushButtonCancel = RuleDialogParts::makeButton(this, tr("Cancel"), QStringLiteral("NormalControlButton"));
    pushButtonClear->hide();
}

void CRegulationPainting::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(10, 40, 10, 10);
    grid->addWidget(labelVideo, 0, 0, 1, 2);
    auto *kinds = new QVBoxLayout;
    kinds->addWidget(radioButtonCordon);
    kinds->addWidget(radioButtonalertArea);
    auto *upper = new QHBoxLayout;
    for (int i = 1; i <= 9; ++i)
        upper->addWidget(toolButton(i));
    upper->addStretch(1);
    auto *lower = new QHBoxLayout;
    for (int i = 10; i <= kToolButtons; ++i)
        lower->addWidget(toolButton(i));
    lower->addStretch(1);
    auto *tools = new QVBoxLayout;
    tools->addLayout(upper);
    tools->addLayout(lower);
    auto *middle = new QHBoxLayout;
    middle->addLayout(kinds);
    middle->addLayout(tools, 1);
    grid->addLayout(middle, 1, 0, 1, 2);
    grid->addItem(new QSpacerItem(367, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(pushButtonOK);
    buttons->addWidget(pushButtonClear);
    buttons->addWidget(pushButtonCancel);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 1);
}

void CRegulationPainting::connectSignals()
{
    connect(pushButtonOK, &QPushButton::clicked, this, &CRegulationPainting::onButtonOK);
    connect(pushButtonCancel, &QPushButton::clicked, this, &CRegulationPainting::onButtonCancel);
    connect(pushButtonClear, &QPushButton::clicked, this, &CRegulationPainting::onButtonClear);
    connect(radioButtonCordon, &QRadioButton::clicked, this, &CRegulationPainting::onChangedCordonStatus);
    connect(radioButtonalertArea, &QRadioButton::clicked, this, &CRegulationPainting::onChangedAlertAreaStatus);
    connect(toolButton(1), &QToolButton::clicked, this, &CRegulationPainting::onUpdateLineForbidDirectionL);
    connect(toolButton(2), &QToolButton::clicked, this, &CRegulationPainting::onUpdateLineForbidDirectionR);
    connect(toolButton(3), &QToolButton::clicked, this, &CRegulationPainting::onUpdateLineForbidDirectionD);
    connect(toolButton(4), &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape3);
    connect(toolButton(5), &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape4);
    connect(toolButton(6), &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape5);
    connect(toolButton(7), &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape6);
    connect(toolButton(8), &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape7);
    connect(toolButton(9), &QToolButton::clicked, this, &CRegulationPainting::onDrawPolygonShape8);
    connect(toolButton(10), &QToolButton::clicked, this, &CRegulationPainting::onUpdateRectForbidDirectionR);
    connect(toolButton(11), &QToolButton::clicked, this, &CRegulationPainting::onUpdateRectForbidDirectionL);
    connect(toolButton(12), &QToolButton::clicked, this, &CRegulationPainting::onUpdateRectForbidDirectionD);
    connect(this, &CRegulationPainting::updateCapturePic, this, &CRegulationPainting::onUpdateCapturePic);
}

// --- loading ------------------------------------------------------------------

// A rule with neither kind flag (or a cordon flag beside a non-area value)
// is a cordon; the copy then says so, so the label loads the rule's own line
// and OK writes back the line it showed. A rule with both flags is an area.
void CRegulationPainting::setRuleData(const char *rule)
{
    labelVideo->setStyleSheet(QLatin1String(kWhiteBackground));
    if (!rule)
        return;
    m_labelHasCordon = false;
    std::memcpy(&m_rule, rule, sizeof m_rule);
    if (m_rule.areaEnabled == 1) {
        m_rule.cordonEnabled = 0;
        radioButtonalertArea->setChecked(true);
        showAlertAreaTools();
        m_loadedCount = std::clamp(m_rule.area.count, 0, int(ANALYSE_RULE_MAX_POINTS));
        std::copy(std::begin(m_rule.area.points), std::end(m_rule.area.points), m_loadedPoints);
        drawPolygonShape(m_loadedCount);
    } else {
        m_rule.areaEnabled = 0;
        m_rule.cordonEnabled = 1;
        radioButtonCordon->setChecked(true);
        showCordonTools();
        runStoredLineDirection();
    }
}

void CRegulationPainting::showCordonTools()
{
    for (int i = 1; i <= kToolButtons; ++i)
        toolButton(i)->setVisible(i <= 3);
    pushButtonClear->hide();
}

void CRegulationPainting::showAlertAreaTools()
{
    for (int i = 1; i <= kToolButtons; ++i)
        toolButton(i)->setVisible(i > 3);
    pushButtonClear->hide();
}

void CRegulationPainting::reloadLabel()
{
    labelVideo->loadRule(m_picturePath, labelVideo->geometry(), &m_rule);
    if (labelVideo->holdsShape() && labelVideo->mode() == CRuleDrawingLabel::LineMode)
        m_labelHasCordon = true;
}

// --- directions and shapes --------------------------------------------------

// A stored line opens in the order of the button it is taken for; a rule
// without a line gets the downward default of the L button.
void CRegulationPainting::runStoredLineDirection()
{
    const PerimeterCordonBlock &cordon = m_rule.cordon;
    if (cordon.bothWays == kLineBothWays)
        onUpdateLineForbidDirectionD();
    else if (cordon.x0 < cordon.x1 || (cordon.x0 == 0 && cordon.x1 == 0))
        onUpdateLineForbidDirectionL();
    else
        onUpdateLineForbidDirectionR();
}

void CRegulationPainting::setLineDirection(LineOrder order)
{
    PerimeterCordonBlock &cordon = m_rule.cordon;
    if (m_labelHasCordon)
        cordon = labelVideo->lineRule();
    cordon.bothWays = order == LineOrder::Both ? kLineBothWays : 0;
    if (cordon.x0 == 0 && cordon.x1 == 0) {
        const bool upward = order == LineOrder::Right;
        cordon.x0 = kDefaultLineX;
        cordon.y0 = upward ? kDefaultLineEnd : 0;
        cordon.x1 = kDefaultLineX;
        cordon.y1 = upward ? 0 : kDefaultLineEnd;
    } else if (order == LineOrder::Left && cordon.x0 > cordon.x1 && cordon.y0 != cordon.y1) {
        swapEnds(cordon);
    } else if (order == LineOrder::Right && cordon.y0 <= cordon.y1) {
        swapEnds(cordon);
    }
    reloadLabel();
}

// Point moves since the polygon was last written to the copy are dropped,
// as on the devices' own tool.
void CRegulationPainting::setAreaDirection(int value)
{
    m_rule.area.direction = value;
    reloadLabel();
}

void CRegulationPainting::onUpdateLineForbidDirectionL() { setLineDirection(LineOrder::Left); }
void CRegulationPainting::onUpdateLineForbidDirectionR() { setLineDirection(LineOrder::Right); }
void CRegulationPainting::onUpdateLineForbidDirectionD() { setLineDirection(LineOrder::Both); }
void CRegulationPainting::onUpdateRectForbidDirectionR() { setAreaDirection(kAreaRightOfEdge); }
void CRegulationPainting::onUpdateRectForbidDirectionL() { setAreaDirection(kAreaLeftOfEdge); }
void CRegulationPainting::onUpdateRectForbidDirectionD() { setAreaDirection(kAreaBothWays); }

void CRegulationPainting::drawPolygonShape(int sides)
{
    PerimeterAreaBlock &area = m_rule.area;
    if (sides == m_loadedCount) {
        area.count = m_loadedCount;
        std::copy(std::begin(m_loadedPoints), std::end(m_loadedPoints), area.points);
    } else {
        area.count =
            RuleDialogParts::writePreset(area.points, sides, labelVideo->geometry(), RuleGeometry::kPresetTopEdge);
    }
    reloadLabel();
}

void CRegulationPainting::onDrawPolygonShape3() { drawPolygonShape(3); }
void CRegulationPainting::onDrawPolygonShape4() { drawPolygonShape(4); }
void CRegulationPainting::onDrawPolygonShape5() { drawPolygonShape(5); }
void CRegulationPainting::onDrawPolygonShape6() { drawPolygonShape(6); }
void CRegulationPainting::onDrawPolygonShape7() { drawPolygonShape(7); }
void CRegulationPainting::onDrawPolygonShape8() { drawPolygonShape(8); }

// --- kind switches and buttons ----------------------------------------------

void CRegulationPainting::takeKindFromButtons()
{
    m_rule.areaEnabled = radioButtonalertArea->isChecked() ? 1 : 0;
    m_rule.cordonEnabled = radioButtonCordon->isChecked() ? 1 : 0;
}

void CRegulationPainting::onChangedCordonStatus()
{
    showCordonTools();
    takeKindFromButtons();
    onUpdateLineForbidDirectionL();
}

void CRegulationPainting::onChangedAlertAreaStatus()
{
    showAlertAreaTools();
    takeKindFromButtons();
    drawPolygonShape(kPresetOnAreaSwitch);
}

// Without a picture the label holds no shape of this rule; the copy then
// keeps the shape the buttons gave it.
void CRegulationPainting::onButtonOK()
{
    takeKindFromButtons();
    const bool labelCurrent = labelVideo->holdsShape();
    if (m_rule.cordonEnabled != 0) {
        if (m_labelHasCordon)
            m_rule.cordon = labelVideo->lineRule();
    } else if (m_rule.areaEnabled != 0) {
        if (labelCurrent && labelVideo->mode() == CRuleDrawingLabel::PolygonMode)
            m_rule.area = labelVideo->areaRule();
    }
    accept();
    emit getStrRulePea();
}

// The page's record is not touched: it copies only after OK.
void CRegulationPainting::onButtonCancel()
{
    m_picturePath.clear();
    reloadLabel();
    labelVideo->setStyleSheet(QString());
    labelVideo->clear();
    close();
}

void CRegulationPainting::onButtonClear()
{
    if (m_rule.cordonEnabled != 0) {
        m_rule.cordon.x0 = m_rule.cordon.y0 = m_rule.cordon.x1 = m_rule.cordon.y1 = 0;
    } else if (m_rule.areaEnabled != 0) {
        std::fill(std::begin(m_rule.area.points), std::end(m_rule.area.points), RulePoint{0, 0});
    }
    reloadLabel();
}

void CRegulationPainting::onUpdateCapturePic(const QString &path)
{
    m_picturePath = path;
    if (RuleDialogParts::fitLabelToPicture(labelVideo, path))
        reloadLabel();
}
