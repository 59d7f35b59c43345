#include "CPeaInHumanPed.h"

#include "CPeaInHumanPedLabel.h"
#include "CRuleDialogDragger.h"
#include "RuleDialogParts.h"
#include "RuleGeometry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kDialogWidth = 850;
constexpr int kDialogHeight = 746;
constexpr int kBothWays = 2;
// The default cordon: a vertical line through the middle of the picture.
constexpr int kDefaultLineX = 4000;
constexpr int kDefaultLineEnd = 8000;
const char *const kWhiteBackground = "background-color:rgb(255, 255, 255)";


bool bitSet(int32_t mask, int bit)
{
    return (quint32(mask) >> bit) & 1U;
}

} // namespace

CPeaInHumanPed::CPeaInHumanPed(QWidget *parent) : CBoxDialog(QStringLiteral("RregulationPainting"), parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QStringLiteral("CPeaInHumanPed"));
    setBandText(tr("Regulation Painting"));
    resize(kDialogWidth, kDialogHeight);
    setMinimumWidth(kDialogWidth);
    createWidgets();
    createLayout();
    connectSignals();
    // Dragged by a press outside the picture only, never by the window
    // system, so that drawing on the picture never moves the dialog.
    setDragEnabled(false);
    new CRuleDialogDragger(this, labelVideo);
    RuleDialogParts::centreOnDesktop(this);
}

void CPeaInHumanPed::createWidgets()
{
    labelVideo = new CPeaInHumanPedLabel(this);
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
    checkBoxTraces = new QCheckBox(tr("Show traces"), this);
    checkBoxTraces->setObjectName(QStringLiteral("checkBoxTraces"));
    checkBoxRegulation = new QCheckBox(tr("DisplayRegulation"), this);
    checkBoxRegulation->setObjectName(QStringLiteral("checkBoxRegulation"));
    pushButtonOK = RuleDialogParts::makeButton(this, tr("OK"), QStringLiteral("NormalControlButton"));
    pushButtonClear = RuleDialogParts::makeButton(this, tr("Clear"), QStringLiteral("pushButtonClear"));
    pushButtonCancel = RuleDialogParts::makeButton(this, tr("Cancel"), QStringLiteral("NormalControlButton"));
    for (QWidget *hidden : QList<QWidget *>{toolButton(1), toolButton(2), toolButton(10), toolButton(11),
                                           checkBoxTraces, checkBoxRegulation})
        hidden->hide();
}

void CPeaInHumanPed::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(10, 40, 10, 10);
    grid->addWidget(labelVideo, 0, 0, 1, 2);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(radioButtonCordon);
    kinds->addWidget(radioButtonalertArea);
    kinds->addStretch(1);
    grid->addLayout(kinds, 1, 0, 1, 2);
    auto *upper = new QHBoxLayout;
    for (int i = 1; i <= 9; ++i)
        upper->addWidget(toolButton(i));
    upper->addStretch(1);
    auto *lower = new QHBoxLayout;
    for (int i = 10; i <= 12; ++i)
        lower->addWidget(toolButton(i));
    lower->addStretch(1);
    auto *tools = new QVBoxLayout;
    tools->addLayout(upper);
    tools->addLayout(lower);
    grid->addLayout(tools, 2, 0, 1, 2);
    auto *checks = new QHBoxLayout;
    checks->addWidget(checkBoxTraces);
    checks->addWidget(checkBoxRegulation);
    checks->addStretch(1);
    grid->addLayout(checks, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(pushButtonOK);
    buttons->addWidget(pushButtonClear);
    buttons->addWidget(pushButtonCancel);
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 0, 1, 2);
}

void CPeaInHumanPed::connectSignals()
{
    connect(pushButtonOK, &QPushButton::clicked, this, &CPeaInHumanPed::onButtonOK);
    connect(pushButtonCancel, &QPushButton::clicked, this, &CPeaInHumanPed::onButtonCancel);
    connect(pushButtonClear, &QPushButton::clicked, this, &CPeaInHumanPed::onButtonClear);
    connect(radioButtonCordon, &QRadioButton::clicked, this, &CPeaInHumanPed::onChangedCordonStatus);
    connect(radioButtonalertArea, &QRadioButton::clicked, this, &CPeaInHumanPed::onChangedAlertAreaStatus);
    connect(toolButton(1), &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateLineForbidDirectionL);
    connect(toolButton(2), &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateLineForbidDirectionR);
    connect(toolButton(3), &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateLineForbidDirectionD);
    connect(toolButton(4), &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape3);
    connect(toolButton(5), &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape4);
    connect(toolButton(6), &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape5);
    connect(toolButton(7), &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape6);
    connect(toolButton(8), &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape7);
    connect(toolButton(9), &QToolButton::clicked, this, &CPeaInHumanPed::onDrawPolygonShape8);
    connect(toolButton(10), &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateRectForbidDirectionR);
    connect(toolButton(11), &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateRectForbidDirectionL);
    connect(toolButton(12), &QToolButton::clicked, this, &CPeaInHumanPed::onUpdateRectForbidDirectionD);
}

// --- loading ------------------------------------------------------------------

void CPeaInHumanPed::setRuleConfig(const char *rule, const char *ability)
{
    labelVideo->setStyleSheet(QLatin1String(kWhiteBackground));
    if (!rule)
        return;
    m_cordonEdited = false;
    std::memcpy(&m_rule, rule, sizeof m_rule);
    if (ability)
        std::memcpy(&m_ability, ability, sizeof m_ability);
    else
        m_ability = HumanDetectAbility{};
    radioButtonCordon->setVisible(m_ability.cordon != 0);
    radioButtonalertArea->setVisible(m_ability.alertArea != 0);
    if (m_rule.kind == kAlertArea) {
        m_savedCount = std::clamp(m_rule.area.count, 0, int(HUMAN_RULE_MAX_POINTS));
        radioButtonalertArea->setChecked(true);
        showAlertAreaTools();
        toolButton(12)->show();
        pushButtonClear->hide();
        std::copy(m_rule.area.points, m_rule.area.points + m_savedCount, m_savedPoints);
        drawPolygonShape(m_savedCount);
    } else {
        radioButtonCordon->setChecked(true);
        showCordonTools();
        runCordonDirectionSlot();
    }
    checkBoxTraces->setVisible(m_ability.showTraces != 0);
    checkBoxRegulation->setVisible(m_ability.showRule != 0);
    checkBoxTraces->setChecked(m_rule.showTraces != 0);
    checkBoxRegulation->setChecked(m_rule.displayRule != 0);
}

void CPeaInHumanPed::showCordonTools()
{
    for (int value = 0; value < 3; ++value)
        toolButton(value + 1)->setVisible(m_ability.cordon != 0 && bitSet(m_ability.cordonDirections, value));
    for (int i = 4; i <= kToolButtons; ++i)
        toolButton(i)->hide();
}

void CPeaInHumanPed::showAlertAreaTools()
{
    for (int i = 1; i <= 3; ++i)
        toolButton(i)->hide();
    for (int sides = RuleGeometry::kMinSides; sides <= RuleGeometry::kMaxSides; ++sides)
        toolButton(sides + 1)->setVisible(m_ability.alertArea != 0 && bitSet(m_ability.sideCounts, sides - 1));
    for (int value = 0; value < 3; ++value)
        toolButton(value + 10)->setVisible(m_ability.alertArea != 0 && bitSet(m_ability.areaDirections, value));
}

// --- directions and shapes --------------------------------------------------

void CPeaInHumanPed::runCordonDirectionSlot()
{
    switch (m_rule.cordon.direction) {
    case kBothWays: onUpdateLineForbidDirectionD(); break;
    case 0: onUpdateLineForbidDirectionL(); break;
    default: onUpdateLineForbidDirectionR(); break;
    }
}

void CPeaInHumanPed::reloadLabel()
{
    labelVideo->loadRule(m_picturePath, labelVideo->geometry(), &m_rule);
}

void CPeaInHumanPed::setCordonDirection(int value)
{
    if (m_cordonEdited)
        std::memcpy(&m_rule.cordon, labelVideo->cordonData(), sizeof m_rule.cordon);
    m_rule.cordon.direction = value;
    if (m_rule.cordon.x1 == 0 && m_rule.cordon.x2 == 0) {
        const bool upward = value == 1;
        m_rule.cordon.x1 = kDefaultLineX;
        m_rule.cordon.y1 = upward ? kDefaultLineEnd : 0;
        m_rule.cordon.x2 = kDefaultLineX;
        m_rule.cordon.y2 = upward ? 0 : kDefaultLineEnd;
    }
    reloadLabel();
    m_cordonEdited = true;
}

// Point moves since the polygon was last written to the record are dropped,
// as on the devices' own tool.
void CPeaInHumanPed::setAreaDirection(int value)
{
    m_rule.area.direction = value;
    reloadLabel();
}

void CPeaInHumanPed::onUpdateLineForbidDirectionL() { setCordonDirection(0); }
void CPeaInHumanPed::onUpdateLineForbidDirectionR() { setCordonDirection(1); }
void CPeaInHumanPed::onUpdateLineForbidDirectionD() { setCordonDirection(kBothWays); }
void CPeaInHumanPed::onUpdateRectForbidDirectionR() { setAreaDirection(0); }
void CPeaInHumanPed::onUpdateRectForbidDirectionL() { setAreaDirection(1); }
void CPeaInHumanPed::onUpdateRectForbidDirectionD() { setAreaDirection(kBothWays); }

void CPeaInHumanPed::drawPolygonShape(int sides)
{
    AlertAreaRule &area = m_rule.area;
    if (sides == m_savedCount) {
        area.count = m_savedCount;
        std::copy(std::begin(m_savedPoints), std::end(m_savedPoints), area.points);
    } else {
        RuleDialogParts::writePreset(area.points, sides, labelVideo->geometry(), RuleGeometry::kPresetTopEdge);
        area.count = sides;
    }
    reloadLabel();
}

void CPeaInHumanPed::onDrawPolygonShape3() { drawPolygonShape(3); }
void CPeaInHumanPed::onDrawPolygonShape4() { drawPolygonShape(4); }
void CPeaInHumanPed::onDrawPolygonShape5() { drawPolygonShape(5); }
void CPeaInHumanPed::onDrawPolygonShape6() { drawPolygonShape(6); }
void CPeaInHumanPed::onDrawPolygonShape7() { drawPolygonShape(7); }
void CPeaInHumanPed::onDrawPolygonShape8() { drawPolygonShape(8); }

// --- kind switches and buttons ----------------------------------------------

void CPeaInHumanPed::chooseKindFromButtons()
{
    if (radioButtonCordon->isChecked())
        m_rule.kind = kCordon;
    else if (radioButtonalertArea->isChecked())
        m_rule.kind = kAlertArea;
}

void CPeaInHumanPed::onChangedCordonStatus()
{
    showCordonTools();
    pushButtonClear->hide();
    chooseKindFromButtons();
    runCordonDirectionSlot();
}

void CPeaInHumanPed::onChangedAlertAreaStatus()
{
    showAlertAreaTools();
    pushButtonClear->hide();
    chooseKindFromButtons();
    drawPolygonShape(m_savedCount);
}

void CPeaInHumanPed::onButtonOK()
{
    if (radioButtonCordon->isChecked() || radioButtonalertArea->isChecked()) {
        m_rule.ruleEnabled = 1;
        chooseKindFromButtons();
    }
    if (m_rule.kind == kCordon)
        std::memcpy(&m_rule.cordon, labelVideo->cordonData(), sizeof m_rule.cordon);
    else if (m_rule.kind == kAlertArea)
        std::memcpy(&m_rule.area, labelVideo->alertAreaData(), sizeof m_rule.area);
    m_rule.showTraces = checkBoxTraces->isChecked() ? 1 : 0;
    m_rule.displayRule = checkBoxRegulation->isChecked() ? 1 : 0;
    accept();
    emit getStrRulePea();
}

void CPeaInHumanPed::onButtonClear()
{
    if (m_rule.kind == kCordon) {
        m_rule.cordon.x1 = m_rule.cordon.y1 = m_rule.cordon.x2 = m_rule.cordon.y2 = 0;
    } else if (m_rule.kind == kAlertArea) {
        std::fill(std::begin(m_rule.area.points), std::end(m_rule.area.points), RulePoint{0, 0});
    }
    reloadLabel();
}

// What the slots already wrote into the rule stays there: the page saves it.
void CPeaInHumanPed::onButtonCancel()
{
    m_picturePath.clear();
    labelVideo->loadRule(QString(), labelVideo->geometry(), &m_rule);
    labelVideo->setStyleSheet(QString());
    labelVideo->clear();
    close();
}

void CPeaInHumanPed::onUpdateCapturePic(const QString &path)
{
    m_picturePath = path;
    if (RuleDialogParts::fitLabelToPicture(labelVideo, path))
        reloadLabel();
}
