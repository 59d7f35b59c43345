#include "CMonitorWidget.h"

#include "CToolButtonPainter.h"
#include "QSubWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

const char *const ComboStyle = "QComboBox{background-color:transparent;color:rgb(0,255,0);}";
constexpr int WallMode = 4;

QString image(const char *name)
{
    return QStringLiteral(":/resources/images/") + QLatin1String(name) + QStringLiteral(".png");
}

} // namespace

CMonitorWidget::CMonitorWidget(QWidget *parent, int windowIndex, int titleStyle)
    : CVideoWidget(parent, windowIndex, titleStyle, 0)
{
    createWidgets();
    connectSignals();
}

QComboBox *CMonitorWidget::makeCombo(const QString &toolTip)
{
    auto *combo = new QComboBox(titleBar());
    combo->setMinimumWidth(20);
    combo->setMaximumWidth(80);
    combo->view()->setFixedWidth(80);
    combo->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    combo->setStyleSheet(QString::fromLatin1(ComboStyle));
    combo->setFocusPolicy(Qt::NoFocus);
    combo->setToolTip(toolTip);
    return combo;
}

QToolButton *CMonitorWidget::makeButton(const QString &toolTip, const QString &first, const QString &second,
                                        QIcon::Mode mode, QIcon::State state, bool checkable)
{
    auto *button = new QToolButton(titleBar());
    button->setMaximumSize(18, 18);
    button->setFocusPolicy(Qt::TabFocus);
    button->setToolTip(toolTip);
    button->setCheckable(checkable);
    QIcon icon;
    icon.addFile(first, QSize(), QIcon::Normal, QIcon::Off);
    if (!second.isEmpty())
        icon.addFile(second, QSize(20, 20), mode, state);
    button->setIcon(icon);
    return button;
}

void CMonitorWidget::createWidgets()
{
    m_textLabel = new QLabel(titleBar());
    m_textLabel->setMinimumWidth(20);
    m_textLabel->setMaximumWidth(150);
    m_textLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_textLabel->setFocusPolicy(Qt::NoFocus);
    m_textLabel->setStyleSheet(QString::fromLatin1(ComboStyle));

    m_fishMode = makeCombo(tr("Fish Mode"));
    m_proportion = makeCombo(tr("Video Proportion"));
    m_proportion->addItems({tr("Auto"), tr("Original"), tr("4:3"), tr("16:9")});
    m_proportion->setCurrentIndex(0);

    m_record = makeButton(tr("Record"), image("unrecord"), image("record"), QIcon::Normal, QIcon::On, true);
    m_snapshot = makeButton(tr("Snapshot"), image("snapshot"), image("snapshot2"), QIcon::Selected, QIcon::Off, false);
    m_audio = makeButton(tr("Audio"), image("unaudio"), image("audio"), QIcon::Normal, QIcon::On, true);
    m_ptz = makeButton(tr("PTZ"), image("ptz"), image("ptz2"), QIcon::Selected, QIcon::Off, false);
    m_color = makeButton(tr("Video Color"), image("color"), image("color2"), QIcon::Selected, QIcon::Off, false);
    m_close = makeButton(tr("Close"), image("close"), QString(), QIcon::Normal, QIcon::Off, false);
    for (QToolButton *button : {m_record, m_snapshot, m_audio, m_ptz, m_color})
        button->installEventFilter(CToolButtonPainter::Instance());

    for (QWidget *widget : std::initializer_list<QWidget *>{m_textLabel, m_fishMode, m_proportion, m_record,
                                                           m_snapshot, m_audio, m_ptz, m_color, m_close})
        m_titleLayout->addWidget(widget);
    m_fishMode->hide();

    titleBar()->setFixedHeight(QSubWidget::TitleBarHeight);
    titleBar()->raise();
    titleBar()->hide();
    surface()->setSizePolicy(QSizePolicy::Expanding, surface()->sizePolicy().verticalPolicy());
}

void CMonitorWidget::connectSignals()
{
    connect(m_fishMode, &QComboBox::currentIndexChanged, this, &CVideoWidget::slot_OnChangeFishMode);
    connect(m_proportion, &QComboBox::currentIndexChanged, this, &CVideoWidget::slot_OnChangeProtortion);
    connect(m_record, &QToolButton::clicked, this, &CMonitorWidget::slot_onRecordClick);
    connect(m_close, &QToolButton::clicked, this, &CMonitorWidget::slot_onStopClick);
    connect(this, &CVideoWidget::hideFunction, this, &CMonitorWidget::hideWndTitle);
    connect(m_audio, &QToolButton::clicked, this, &CMonitorWidget::slot_onAudioClick);
    connect(m_snapshot, &QToolButton::clicked, this, &CMonitorWidget::slot_onCaptureClick);
    connect(m_ptz, &QToolButton::clicked, this, &CMonitorWidget::onPtzClick);
    connect(m_color, &QToolButton::clicked, this, &CMonitorWidget::onColorClick);
    connect(surface(), &QSubWidget::sig_setText, m_textLabel, &QLabel::setText);
}

void CMonitorWidget::OnActive(bool active, bool)
{
    CVideoWidget::OnActive(active, false);
}

void CMonitorWidget::fillFishModes(int mode)
{
    m_fishMode->clear();
    if (mode >= 0 && mode <= 3) {
        const QString ceil = tr("Ceil");
        for (const char *suffix : {"1O+3R", "4R", "2P", "1O"})
            m_fishMode->addItem(ceil + QLatin1Char('_') + QLatin1String(suffix));
        m_fishMode->setCurrentIndex(mode);
    } else if (mode == WallMode) {
        m_fishMode->addItem(tr("Wall") + QStringLiteral("_P180"));
        m_fishMode->setCurrentIndex(0);
    } else if (mode == -1) {
        m_fishMode->hide();
    }
}

void CMonitorWidget::setFishEyeInfo(bool visible, int mode)
{
    m_fishMode->setVisible(visible);
    // Refilling is not the operator's choice: it must not reach the grid.
    disconnect(m_fishMode, &QComboBox::currentIndexChanged, this, &CVideoWidget::slot_OnChangeFishMode);
    fillFishModes(mode);
    connect(m_fishMode, &QComboBox::currentIndexChanged, this, &CVideoWidget::slot_OnChangeFishMode);
}

void CMonitorWidget::setProportionIndex(int index)
{
    m_skipActivation = true;
    m_proportion->setCurrentIndex(index);
}

void CMonitorWidget::hideWndTitle(bool hide)
{
    m_titleHidden = hide;
    titleBar()->setVisible(!hide);
}

void CMonitorWidget::slot_onAudioClick()
{
    emit sig_activWnd(handle());
    emit sig_OnBtnClick(handle(), BtnEx_Audio);
}

void CMonitorWidget::slot_onRecordClick()
{
    emit sig_activWnd(handle());
    emit sig_OnBtnClick(handle(), BtnEx_Record);
}

void CMonitorWidget::slot_onStopClick()
{
    emit sig_activWnd(handle());
    emit sig_OnBtnClick(handle(), BtnEx_Stop);
}

void CMonitorWidget::slot_onCaptureClick()
{
    emit sig_activWnd(handle());
    emit sig_OnBtnClick(handle(), BtnEx_Capture);
}

void CMonitorWidget::onPtzClick()
{
    emit sig_activWnd(handle());
    emit sig_onPtzClicked();
}

void CMonitorWidget::onColorClick()
{
    emit sig_activWnd(handle());
    emit sig_colorBtnClicked();
}

void CMonitorWidget::onShowPtzWidget(bool show)
{
    if (show)
        emit sig_ptzBtnClicked();
}

void CMonitorWidget::slot_setBtnCheck(Btn_Type_EX type, bool on)
{
    if (type == BtnEx_Audio)
        m_audio->setChecked(on);
    else if (type == BtnEx_Record)
        m_record->setChecked(on);
}

void CMonitorWidget::slot_resetWnd()
{
    m_audio->setChecked(false);
    CVideoWidget::slot_resetWnd();
}

void CMonitorWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    if (surface()->isPlaying())
        titleBar()->setVisible(!m_titleHidden);
}

void CMonitorWidget::hideEvent(QHideEvent *) {}
void CMonitorWidget::enterEvent(QEnterEvent *) {}
void CMonitorWidget::leaveEvent(QEvent *) {}
