#include "CPtzCtrlPanel.h"

#include "CCommandButton.h"
#include "CDialogTitle.h"
#include "PanelFrame.h"
#include "CPTZButtons.h"
#include "CPointTourDialog.h"
#include "SkinColor.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *const LeftCorners =
    "CCommandButton{border-radius:0px;border-top-left-radius:3px;border-bottom-left-radius:3px;}";
const char *const RightCorners =
    "CCommandButton{border-radius:0px;border-top-right-radius:3px;border-bottom-right-radius:3px;}";
constexpr int PresetCount = 255;
constexpr int CruiseCount = 32;
constexpr int DefaultSpeed = 5;

} // namespace

CPtzCtrlPanel::CPtzCtrlPanel(QWidget *parent)
    : QDialog(parent)
{
    createWidgets();
    createLayout();
    m_cruiseDialog = new CPointTourDialog(this);
    connect(m_cruiseDialog, &CPointTourDialog::cruiseControl, this, &CPtzCtrlPanel::cruiseControl);
    m_extendToggle->hide();
    connectSignals();
    setObjectName(QStringLiteral("PtzCtrlPanel"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    resize(220, 100);
}

CCommandButton *CPtzCtrlPanel::makeLensButton(int code, const QString &toolTip, const QString &icon, bool left)
{
    auto *button = new CCommandButton(this);
    button->setCommand(code);
    button->setToolTip(toolTip);
    button->setIcon(QIcon(getSkinPath() + icon));
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QString::fromLatin1(left ? LeftCorners : RightCorners));
    return button;
}

QToolButton *CPtzCtrlPanel::makeRowButton(const QString &text, const QString &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setToolTip(text);
    button->setIcon(QIcon(getSkinPath() + icon));
    return button;
}

QComboBox *CPtzCtrlPanel::makeNumberCombo(int last)
{
    auto *combo = new QComboBox(this);
    combo->setFixedHeight(20);
    for (int number = 1; number <= last; ++number)
        combo->addItem(QStringLiteral("%1").arg(number));
    return combo;
}

void CPtzCtrlPanel::createWidgets()
{
    m_title = makePanelTitle(this, tr("PTZ"));

    m_pad = new CPTZButtons(this);
    m_zoomReduce = makeLensButton(PtzZoomReduce, tr("ZoomReduce"), QStringLiteral("/icons/image_narrow.png"), true);
    m_zoomAdd = makeLensButton(PtzZoomAdd, tr("ZoomAdd"), QStringLiteral("/icons/image_enlarg.png"), false);
    m_irisReduce = makeLensButton(PtzIrisReduce, tr("IrisReduce"), QStringLiteral("/icons/iris_narrow.png"), true);
    m_irisAdd = makeLensButton(PtzIrisAdd, tr("IrisAdd"), QStringLiteral("/icons/iris_enlarg.png"), false);
    m_focusReduce = makeLensButton(PtzFocusReduce, tr("FocusReduce"), QStringLiteral("/icons/focus_narrow.png"), true);
    m_focusAdd = makeLensButton(PtzFocusAdd, tr("FocusAdd"), QStringLiteral("/icons/focus_enlarg.png"), false);
    m_zoomReduce->setFixedSize(24, 24);
    for (CCommandButton *button : {m_zoomAdd, m_irisReduce, m_irisAdd, m_focusAdd})
        button->setFixedSize(26, 24);
    m_focusReduce->setMaximumSize(26, 24);

    m_stepLabel = new QLabel(tr("Step"), this);
    m_speed = new QSlider(Qt::Horizontal, this);
    m_speed->setRange(1, 8);
    m_speed->setPageStep(1);
    m_speed->setValue(DefaultSpeed);
    m_speedValue = new QLabel(QStringLiteral("5"), this);
    m_extendToggle = new QToolButton(this);
    m_extendToggle->setCheckable(true);
    m_extendToggle->setFixedSize(26, 24);
    m_extendToggle->setIcon(QIcon(getSkinPath() + QStringLiteral("/icons/extend.png")));

    m_preset = makeNumberCombo(PresetCount);
    m_gotoPreset = makeRowButton(tr("Jump Preset"), QStringLiteral("/buttons/preset_jump.png"));
    m_addPreset = makeRowButton(tr("Add Preset"), QStringLiteral("/buttons/plus.png"));
    m_deletePreset = makeRowButton(tr("Reduce Preset"), QStringLiteral("/buttons/reduce.png"));
    m_cruise = makeNumberCombo(CruiseCount);
    m_startCruise = makeRowButton(tr("Start Tour"), QStringLiteral("/buttons/ptz_start.png"));
    m_stopCruise = makeRowButton(tr("Stop Tour"), QStringLiteral("/buttons/ptz_stop.png"));
    m_editCruise = makeRowButton(tr("Set Tour"), QStringLiteral("/buttons/config.png"));
}

void CPtzCtrlPanel::createLayout()
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->setSizeConstraint(QLayout::SetMinAndMaxSize);
    main->setAlignment(Qt::AlignTop);
    main->addWidget(m_title);

    auto *padRow = new QHBoxLayout;
    padRow->setContentsMargins(0, 3, 0, 3);
    padRow->setSpacing(2);
    padRow->addWidget(m_pad);
    auto *lens = new QGridLayout;
    lens->setContentsMargins(0, 0, 0, 0);
    lens->setHorizontalSpacing(2);
    lens->setVerticalSpacing(5);
    const QString names[] = {tr("Zoom"), tr("Iris"), tr("Focus")};
    CCommandButton *const reduce[] = {m_zoomReduce, m_irisReduce, m_focusReduce};
    CCommandButton *const add[] = {m_zoomAdd, m_irisAdd, m_focusAdd};
    for (int row = 0; row < 3; ++row) {
        auto *label = new QLabel(names[row], this);
        label->setFixedSize(60, 24);
        label->setAlignment(Qt::AlignCenter);
        lens->addWidget(reduce[row], row, 0);
        lens->addWidget(label, row, 1);
        lens->addWidget(add[row], row, 2);
    }
    padRow->addLayout(lens);
    main->addLayout(padRow);

    auto *speedRow = new QHBoxLayout;
    speedRow->setContentsMargins(6, 0, 6, 4);
    speedRow->setSpacing(3);
    speedRow->addWidget(m_stepLabel);
    speedRow->addWidget(m_speed);
    speedRow->addWidget(m_speedValue);
    speedRow->addWidget(m_extendToggle);
    main->addLayout(speedRow);

    auto *gap = new QFrame(this);
    gap->setFixedHeight(20);
    main->addWidget(gap);

    auto addRow = [this, main](const QString &label, QComboBox *combo, std::initializer_list<QToolButton *> buttons) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(label, this));
        row->addWidget(combo);
        for (QToolButton *button : buttons)
            row->addWidget(button);
        main->addLayout(row);
    };
    addRow(tr("Preset:"), m_preset, {m_gotoPreset, m_addPreset, m_deletePreset});
    addRow(tr("Cruise:"), m_cruise, {m_startCruise, m_stopCruise, m_editCruise});
}

void CPtzCtrlPanel::connectSignals()
{
    connect(m_speed, &QSlider::valueChanged, m_speedValue, qOverload<int>(&QLabel::setNum));
    connect(m_pad, &CPTZButtons::clicked, this, &CPtzCtrlPanel::ptzContral);
    for (CCommandButton *button : {m_zoomReduce, m_zoomAdd, m_irisReduce, m_irisAdd, m_focusReduce, m_focusAdd})
        connect(button, &CCommandButton::clicked, this, &CPtzCtrlPanel::ptzContral);
    connect(m_speed, &QSlider::valueChanged, this, &CPtzCtrlPanel::onSpeedValueChange);
    connect(m_extendToggle, &QToolButton::clicked, this, &CPtzCtrlPanel::onShowExtend);
    connect(m_gotoPreset, &QToolButton::clicked, this, &CPtzCtrlPanel::onGotoBtnClicked);
    connect(m_addPreset, &QToolButton::clicked, this, &CPtzCtrlPanel::onAddBtnClicked);
    connect(m_deletePreset, &QToolButton::clicked, this, &CPtzCtrlPanel::onDelBtnClicked);
    connect(m_startCruise, &QToolButton::clicked, this, &CPtzCtrlPanel::onStartBtnClicked);
    connect(m_stopCruise, &QToolButton::clicked, this, &CPtzCtrlPanel::onStopBtnClicked);
    connect(m_editCruise, &QToolButton::clicked, this, &CPtzCtrlPanel::onEditBtnClicked);
}

CCommandButton *CPtzCtrlPanel::lensButton(int code) const
{
    for (CCommandButton *button : {m_zoomReduce, m_zoomAdd, m_irisReduce, m_irisAdd, m_focusReduce, m_focusAdd}) {
        if (button->command() == code)
            return button;
    }
    return nullptr;
}

QToolButton *CPtzCtrlPanel::presetButton(int code) const
{
    switch (code) {
    case PtzGotoPreset: return m_gotoPreset;
    case PtzSetPreset: return m_addPreset;
    case PtzClearPreset: return m_deletePreset;
    default: return nullptr;
    }
}

QToolButton *CPtzCtrlPanel::cruiseButton(int code) const
{
    switch (code) {
    case PtzStartCruise: return m_startCruise;
    case PtzStopCruise: return m_stopCruise;
    default: return nullptr;
    }
}

void CPtzCtrlPanel::setPtzEnabled(bool enabled)
{
    m_pad->setEnabled(enabled);
    for (CCommandButton *button : {m_zoomReduce, m_zoomAdd, m_irisReduce, m_irisAdd, m_focusReduce, m_focusAdd})
        button->setEnabled(enabled);
    m_speed->setEnabled(enabled);
}

void CPtzCtrlPanel::setExtendWidget(QWidget *widget)
{
    m_extendWidget = widget;
    if (!widget)
        return;
    widget->setParent(this);
    widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    widget->setVisible(m_extendToggle->isChecked());
    if (widget->width() < width())
        widget->resize(width(), widget->height());
    else if (widget->width() > width())
        resize(widget->width(), height());
}

void CPtzCtrlPanel::onSpeedValueChange(int value) { emit ptzContral(PtzSpeed, value); }

void CPtzCtrlPanel::onShowExtend(bool show)
{
    if (m_extendWidget)
        m_extendWidget->setVisible(show);
}

void CPtzCtrlPanel::onGotoBtnClicked() { emit ptzContral(PtzGotoPreset, m_preset->currentText().toInt()); }
void CPtzCtrlPanel::onAddBtnClicked() { emit ptzContral(PtzSetPreset, m_preset->currentText().toInt()); }
void CPtzCtrlPanel::onDelBtnClicked() { emit ptzContral(PtzClearPreset, m_preset->currentText().toInt()); }
void CPtzCtrlPanel::onStartBtnClicked() { emit ptzContral(PtzStartCruise, m_cruise->currentText().toInt()); }
void CPtzCtrlPanel::onStopBtnClicked() { emit ptzContral(PtzStopCruise, m_cruise->currentText().toInt()); }

void CPtzCtrlPanel::onEditBtnClicked()
{
    m_cruiseDialog->setCruise(m_cruise->currentText().toInt());
    m_cruiseDialog->exec();
}

bool CPtzCtrlPanel::event(QEvent *event)
{
    if (m_extendWidget) {
        switch (event->type()) {
        case QEvent::Move:
            m_extendWidget->move(geometry().bottomLeft());
            break;
        case QEvent::Show:
            m_extendWidget->move(geometry().bottomLeft());
            if (m_extendToggle->isChecked())
                m_extendWidget->show();
            break;
        case QEvent::Hide:
            m_extendWidget->hide();
            break;
        default:
            break;
        }
    }
    return QDialog::event(event);
}

void CPtzCtrlPanel::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    centreOnPrimaryScreen(this);
}
