#include "CRegulationdiagnosis.h"

#include "RecordField.h"
#include "SetwrightRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cstring>

namespace {

// The sensitivity list runs from high (level 5) down to low (level 3).
constexpr int kHighestLevel = 5;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 27;

} // namespace

CRegulationdiagnosis::CRegulationdiagnosis(QWidget *parent)
    : CBoxDialog(QStringLiteral("RegulationSettingDiagnosis"), parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QStringLiteral("CRegulationdiagnosis"));
    setBandText(tr("Regulation diagnosis"));
    setDragEnabled(false);
    resize(475, 415);
    createWidgets();
    createLayout();
    connect(pushButtonOK, &QPushButton::clicked, this, &CRegulationdiagnosis::onbtnOK);
    connect(pushButtonCancel, &QPushButton::clicked, this, &CRegulationdiagnosis::onbtnCancel);
}

void CRegulationdiagnosis::createWidgets()
{
    const auto newCheck = [this](const char *name, const QString &text) {
        auto *made = new QCheckBox(text, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    label = new QLabel(tr("Sensitivity"), this);
    label->setObjectName(QStringLiteral("label"));
    comboBoxSensitivity = new QComboBox(this);
    comboBoxSensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
    comboBoxSensitivity->addItem(tr("hight"), 0);
    comboBoxSensitivity->addItem(tr("mid"), 1);
    comboBoxSensitivity->addItem(tr("lower"), 2);
    checkBoxScene = newCheck("checkBoxScene", tr("Scene change detection"));
    checkBoxSharpness = newCheck("checkBoxSharpness", tr("Sharpness detection"));
    checkBoxNoise = newCheck("checkBoxNoise", tr("Noise detection"));
    checkBoxPartial = newCheck("checkBoxPartial", tr("Partial color detection"));
    checkBoxScreen = newCheck("checkBoxScreen", tr("Screen freezes detection"));
    checkBoxlack = newCheck("checkBoxlack", tr("lack detection signal"));
    checkBoxIntensity = newCheck("checkBoxIntensity", tr("Intensity anomaly detection"));
    checkBoxDisturbance = newCheck("checkBoxDisturbance", tr("Human disturbance detection"));
    checkBoxPTZ = newCheck("checkBoxPTZ", tr("PTZ control testing"));
    pushButtonOK = new QPushButton(tr("OK"), this);
    pushButtonCancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton *button : {pushButtonOK, pushButtonCancel}) {
        button->setMinimumSize(kButtonWidth, kButtonHeight);
        button->setObjectName(QStringLiteral("NormalControlButton"));
    }
}

void CRegulationdiagnosis::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 40, 40);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(comboBoxSensitivity, 0, 2, 1, 2);
    const QList<QPair<QCheckBox *, QCheckBox *>> rows{{checkBoxScene, checkBoxSharpness},
                                                      {checkBoxNoise, checkBoxPartial},
                                                      {checkBoxScreen, checkBoxlack},
                                                      {checkBoxIntensity, checkBoxDisturbance},
                                                      {checkBoxPTZ, nullptr}};
    int row = 1;
    for (const auto &[left, right] : rows) {
        grid->addWidget(left, row, 0, 1, 2);
        if (right)
            grid->addWidget(right, row, 2, 1, 2);
        ++row;
    }
    grid->addWidget(pushButtonOK, row, 2);
    grid->addWidget(pushButtonCancel, row, 3);
}

// Partial colour has no field of its own in the rule: it shows the scene
// change flag, as the devices' own tool does, and is never written back, so
// that the scene change check alone decides that flag.
QList<CRegulationdiagnosis::Check> CRegulationdiagnosis::checks() const
{
    return {{checkBoxIntensity, DiagnosisRule::kIntensity},       {checkBoxSharpness, DiagnosisRule::kSharpness},
            {checkBoxNoise, DiagnosisRule::kNoise},               {checkBoxScreen, DiagnosisRule::kScreenFreeze},
            {checkBoxlack, DiagnosisRule::kSignalLack},           {checkBoxScene, DiagnosisRule::kSceneChange},
            {checkBoxDisturbance, DiagnosisRule::kHumanDisturbance}, {checkBoxPTZ, DiagnosisRule::kPtzTest}};
}

void CRegulationdiagnosis::setRuleAVD(const void *rule, bool showAll)
{
    if (rule)
        std::memcpy(m_rule.data(), rule, m_rule.size());
    else
        m_rule.fill(0);
    const int size = int(m_rule.size());
    const int level = RecordField::int32At(m_rule.data(), size, DiagnosisRule::kLevel);
    const int index = kHighestLevel - level;
    comboBoxSensitivity->setCurrentIndex(index >= 0 && index < comboBoxSensitivity->count() ? index : -1);
    for (const Check &check : checks())
        check.box->setChecked(RecordField::int32At(m_rule.data(), size, check.offset) != 0);
    checkBoxPartial->setChecked(RecordField::int32At(m_rule.data(), size, DiagnosisRule::kSceneChange) != 0);
    for (QCheckBox *box : {checkBoxSharpness, checkBoxNoise, checkBoxPartial, checkBoxScreen, checkBoxlack,
                           checkBoxIntensity, checkBoxDisturbance, checkBoxPTZ})
        box->setVisible(showAll);
}

// A sensitivity the list does not hold (none selected) keeps the level as
// it was read, rather than writing a level no device knows.
void CRegulationdiagnosis::onbtnOK()
{
    const int size = int(m_rule.size());
    if (comboBoxSensitivity->currentIndex() >= 0)
        RecordField::setInt32At(m_rule.data(), size, DiagnosisRule::kLevel,
                                kHighestLevel - comboBoxSensitivity->currentIndex());
    for (const Check &check : checks())
        RecordField::setInt32At(m_rule.data(), size, check.offset, check.box->isChecked() ? 1 : 0);
    accept();
    emit getStrRuleAVD();
}

void CRegulationdiagnosis::onbtnCancel()
{
    close();
}
