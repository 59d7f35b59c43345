#include "CPlayViewWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

namespace {

constexpr int SliderMaximum = 1000; // thousandths of the file or span

const char *const OpenStyle =
    "QToolButton{border-right:1px solid white;border-bottom-left-radius:4px;min-height:20px;min-width:40px;"
    "background-image:url(:/resources/images/play_open.png)}QToolButton:pressed {border-style: inset;"
    "background-image:url(:/resources/images/play_open_press.png);}";
const char *const TopCaptureStyle =
    "QToolButton{border:0px;border-right:1px solid white;border-left:1px solid rgb(213,213,213);min-height:20px;"
    "min-width:39px;background-image:url(:/resources/images/play_screenshot.png)}QToolButton:pressed "
    "{border-style: inset;background-image:url(:/resources/images/play_screenshot_press.png);}";
const char *const SaveStyle =
    "QToolButton{border-bottom-right-radius:6px;border-left:1px solid rgb(213,213,213);min-height:20px;"
    "min-width:40px;background-image:url(:/resources/images/play_save.png)}QToolButton:checked "
    "{border-style: inset;background-image:url(:/resources/images/play_save_press.png);}";
const char *const PlayBarStyle =
    "QWidget{background:qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1,stop:0 rgba(252, 252, 252, 255), "
    "stop:1 rgba(220, 220, 220, 255));}QSlider::groove{border: 1px solid #999999;border-radius:3px;height: 3px;"
    "background:rgb(180, 180, 180);margin: 2px;}QSlider::handle{border-image: url(:/resources/images/slideBlock.png);"
    "width: 23px;margin: -4px -1;}QSlider::sub-page{border: 1px solid #999999;height: 3px;"
    "background:rgb(35, 166, 224);margin: 2px 3;}QToolButton{border:0px;border-right:1px solid #b2b2b2;}";
const char *const PlayStyle = "QToolButton{background-image:url(:resources/images/pause.png)}"
                              "QToolButton:checked{background-image:url(:resources/images/play.png)}";
const char *const StopStyle = "QToolButton{background-image:url(:/resources/images/close.png)}"
                              "QToolButton:pressed{background-image:url(:/resources/images/stop_press.png)}";
const char *const PlayCaptureStyle = "QToolButton{background-image:url(:/resources/images/snapshot.png)}"
                                     "QToolButton:pressed{background-image:url(:/resources/images/snapshot2.png)}";
const char *const FastStyle = "QToolButton{background-image:url(:resources/images/fast_normal.png)}"
                              "QToolButton:pressed{background-image:url(:resources/images/fast_press.png)}";
const char *const SlowStyle =
    "QToolButton{border-left:1px solid #b2b2b2;background-image:url(:resources/images/slow_normal.png)}"
    "QToolButton:pressed{background-image:url(:resources/images/slow_press.png)}";

} // namespace

CPlayViewWidget::CPlayViewWidget(QWidget *parent, int windowIndex, int titleStyle, int cellMode)
    : CVideoWidget(parent, windowIndex, titleStyle, cellMode)
{
    titleBar()->raise();
    titleBar()->setFixedHeight(0);
}

QString CPlayViewWidget::speedText(int speed)
{
    switch (speed) {
    case 128: return tr("1/8X");
    case 256: return tr("1/4X");
    case 512: return tr("1/2X");
    case 1024: return tr("1X");
    case 2048: return tr("2X");
    case 4096: return tr("4X");
    case 8192: return tr("8X");
    default: return QString();
    }
}

void CPlayViewWidget::createControls()
{
    QWidget *bar = titleBar();
    m_config = new QToolButton(bar);
    m_topBar = new QWidget(bar);
    m_open = new QToolButton(m_topBar);
    m_capture = new QToolButton(bar);
    m_save = new QToolButton(m_topBar);
    m_playBar = new QWidget(bar);
    m_play = new QToolButton(m_playBar);
    m_stop = new QToolButton(bar);
    m_spareLabel = new QLabel(m_playBar);
    m_fast = new QToolButton(m_playBar);
    m_slow = new QToolButton(m_playBar);
    m_slider = new QSlider(m_playBar);
    m_speedLabel = new QLabel(m_playBar);
    m_slider->setRange(0, SliderMaximum);
    m_titleLayout->addWidget(m_capture);
    m_titleLayout->addWidget(m_stop);
    connect(m_slider, &QSlider::sliderReleased, this, &CPlayViewWidget::slot_sliderReleased);
    connect(m_slider, &QSlider::sliderPressed, this, &CPlayViewWidget::slot_sliderPresed);
    connect(m_play, &QToolButton::clicked, this, &CPlayViewWidget::slot_playClicked);
    connect(m_stop, &QToolButton::clicked, this, &CPlayViewWidget::slot_stopClicked);
    connect(m_fast, &QToolButton::clicked, this, &CPlayViewWidget::slot_quickClicked);
    connect(m_slow, &QToolButton::clicked, this, &CPlayViewWidget::slot_slowClicked);
    connect(m_save, &QToolButton::clicked, this, &CPlayViewWidget::slot_saveClicked);
    connect(m_capture, &QToolButton::clicked, this, &CPlayViewWidget::slot_captureClicked);
    connect(m_open, &QToolButton::clicked, this, &CPlayViewWidget::slot_openClicked);
    connect(m_config, &QToolButton::clicked, this, &CPlayViewWidget::slot_configClicked);
}

void CPlayViewWidget::createTopBar()
{
    if (!m_topBar)
        createControls();
    resize(300, 400);
    m_config->setMaximumSize(18, 18);
    m_config->setFocusPolicy(Qt::TabFocus);
    m_config->setStyleSheet(QStringLiteral(
        "QToolButton{border:0px;}QToolButton:hover{border:1px solid #cccccc;border-radius:3px;}"));
    m_config->setIcon(QIcon(QStringLiteral(":/resources/images/configIcon.png")));
    m_titleLayout->addWidget(m_config);
    m_topBar->setObjectName(QStringLiteral("topToolBar"));
    m_topBar->raise();
    m_topBar->resize(130, 20);
    auto *layout = new QHBoxLayout(m_topBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_open);
    layout->addWidget(m_capture);
    layout->addWidget(m_save);
    m_save->setCheckable(true);
    m_open->setStyleSheet(QString::fromLatin1(OpenStyle));
    m_capture->setStyleSheet(QString::fromLatin1(TopCaptureStyle));
    m_save->setStyleSheet(QString::fromLatin1(SaveStyle));
    m_topBar->hide();
}

void CPlayViewWidget::createPlayBar()
{
    if (!m_playBar)
        createControls();
    m_sliderHeld = false;
    m_playBar->setObjectName(QStringLiteral("playToolBar"));
    m_playBar->raise();
    m_slider->setOrientation(Qt::Horizontal);
    m_playBar->setStyleSheet(QString::fromLatin1(PlayBarStyle));
    m_play->setCheckable(true);
    m_play->setStyleSheet(QString::fromLatin1(PlayStyle));
    m_stop->setStyleSheet(QString::fromLatin1(StopStyle));
    m_capture->setStyleSheet(QString::fromLatin1(PlayCaptureStyle));
    m_fast->setStyleSheet(QString::fromLatin1(FastStyle));
    m_slow->setStyleSheet(QString::fromLatin1(SlowStyle));
    for (QToolButton *button : {m_play, m_stop, m_fast, m_slow})
        button->setMinimumSize(27, 23);
    auto *layout = new QHBoxLayout(m_playBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_play, m_stop, m_slider, m_spareLabel, m_slow, m_fast,
                                                           m_speedLabel})
        layout->addWidget(widget);
    m_speedLabel->setText(QStringLiteral("1x"));
    QFont font = m_speedLabel->font();
    font.setPointSize(8);
    m_speedLabel->setFont(font);
    m_speedLabel->setMinimumSize(25, 23);
    m_speedLabel->setAlignment(Qt::AlignCenter);
    m_playBar->hide();
    if (QWidget *grid = parentWidget(); grid && grid->metaObject()->indexOfSlot("slot_SliderMoved(int)") >= 0)
        connect(this, SIGNAL(sig_sliderMoved(int)), grid, SLOT(slot_SliderMoved(int)));
}

void CPlayViewWidget::resetControls()
{
    if (!m_slider)
        return;
    m_save->setChecked(false);
    m_play->setChecked(false);
    m_slider->setValue(0);
    m_speedLabel->setText(speedText(0));
}

void CPlayViewWidget::slot_sliderReleased()
{
    const int value = m_slider->value();
    m_sliderHeld = false;
    emit sig_sliderMoved(value);
}

void CPlayViewWidget::slot_sliderPresed() { m_sliderHeld = true; }
void CPlayViewWidget::slot_playClicked() { emit sig_OnBtnClick(handle(), BtnEx_Play); }
void CPlayViewWidget::slot_stopClicked() { emit sig_OnBtnClick(handle(), BtnEx_Stop); }
void CPlayViewWidget::slot_quickClicked() { emit sig_OnBtnClick(handle(), BtnEx_Fast); }
void CPlayViewWidget::slot_slowClicked() { emit sig_OnBtnClick(handle(), BtnEx_Slow); }
void CPlayViewWidget::slot_saveClicked() { emit sig_OnBtnClick(handle(), BtnEx_Record); }
void CPlayViewWidget::slot_captureClicked() { emit sig_OnBtnClick(handle(), BtnEx_Capture); }
void CPlayViewWidget::slot_openClicked() { emit sig_OnBtnClick(handle(), BtnEx_Open); }

void CPlayViewWidget::slot_configClicked()
{
    emit sig_activWnd(handle());
    emit sig_OnBtnClick(handle(), BtnEx_Config);
}

void CPlayViewWidget::slot_setBtnCheck(Btn_Type_EX, bool) {}
void CPlayViewWidget::slot_resetWnd() { CVideoWidget::slot_resetWnd(); }

void CPlayViewWidget::slot_wndMesInfo(WndMessage_type type, int value, QString text)
{
    if (type == WndMes_Progress) {
        if (m_slider && !m_sliderHeld)
            m_slider->setValue(value);
    } else if (type == WndMes_Speed) {
        if (m_slider)
            m_speedLabel->setText(speedText(value));
    } else {
        CVideoWidget::slot_wndMesInfo(type, value, text);
    }
}

void CPlayViewWidget::activate(bool active) { OnActive(active, false); }
void CPlayViewWidget::enterEvent(QEnterEvent *event) { QWidget::enterEvent(event); }
void CPlayViewWidget::leaveEvent(QEvent *event) { QWidget::leaveEvent(event); }
void CPlayViewWidget::resizeEvent(QResizeEvent *event) { QWidget::resizeEvent(event); }
