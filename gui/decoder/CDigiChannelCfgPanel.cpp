#include "CDigiChannelCfgPanel.h"

#include "AppPaths.h"
#include "CDialogTitle.h"
#include "CTreeGridDelegate.h"
#include "SkinColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QToolButton *rowButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setMinimumSize(60, 21);
    return button;
}

QLabel *namedLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

CDigiChannelCfgPanel::CDigiChannelCfgPanel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDigiChannelCfgPanel"));
    setWindowTitle(tr("CDigiChannelCfgPanel"));
    resize(361, 401);
    createWidgets();
    createLayout();
    onLinkModeChanged(0);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("CDigiChannelCfgPanel{border:1px solid black;}"));
    m_ckbTimeSyn->hide();
    connectSignals();
}

void CDigiChannelCfgPanel::createWidgets()
{
    m_titlebar = new CDialogTitle(this);
    m_titlebar->setObjectName(QStringLiteral("m_titlebar"));
    m_titlebar->setSkinPath(AppPaths::appDir() + QStringLiteral("/skin"));
    m_titlebar->setTitleColor(getTitleTextColor());
    m_titlebar->hideMaxButton();
    m_titlebar->setTitle(QString());

    m_lbChannel = namedLabel(this, QStringLiteral("m_lbChannel"), tr("Channel"));
    m_lbChannel->setMinimumWidth(85);
    m_cmbChannel = new QComboBox(this);
    m_cmbChannel->setObjectName(QStringLiteral("m_cmbChannel"));
    m_cmbChannel->setMinimumWidth(100);
    m_ckbEnable = new QCheckBox(tr("Enable"), this);
    m_ckbEnable->setObjectName(QStringLiteral("m_ckbEnable"));
    m_ckbTimeSyn = new QCheckBox(tr("TimeSyn"), this);
    m_ckbTimeSyn->setObjectName(QStringLiteral("m_ckbTimeSyn"));
    m_lbLinkMode = namedLabel(this, QStringLiteral("m_lbLinkMode"), tr("LinkMode"));
    m_cmbLinkMode = new QComboBox(this);
    m_cmbLinkMode->setObjectName(QStringLiteral("m_cmbLinkMode"));
    m_cmbLinkMode->setFixedWidth(140);
    m_cmbLinkMode->addItems({tr("Single"), tr("Multiple")});
    m_lbStayTime = namedLabel(this, QStringLiteral("m_lbStayTime"), tr("StayTime"));
    m_sbTourTime = new QSpinBox(this);
    m_sbTourTime->setObjectName(QStringLiteral("m_sbTourTime"));
    m_sbTourTime->setFixedWidth(80);
    m_sbTourTime->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_sbTourTime->setRange(10, 600);
    m_lbSecond = namedLabel(this, QStringLiteral("m_lbSecond"), tr("Second"));
    m_lbCfgList = namedLabel(this, QStringLiteral("m_lbCfgList"), tr("ConfigureList"));

    m_channelList = new QTreeWidget(this);
    m_channelList->setObjectName(QStringLiteral("m_channelList"));
    m_channelList->setColumnCount(3);
    m_channelList->setHeaderLabels({tr("No"), tr("ConfigureName"), tr("RemoteChannel")});
    m_channelList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_channelList->setDragDropMode(QAbstractItemView::DropOnly);
    m_channelList->setIndentation(0);
    m_channelList->header()->setDefaultSectionSize(40);
    m_channelList->header()->setDefaultAlignment(Qt::AlignCenter);
    m_channelList->setColumnWidth(0, 40);
    m_channelList->setColumnWidth(1, 140);
    m_channelList->setItemDelegate(new CTreeGridDelegate(m_channelList));
    m_channelList->viewport()->installEventFilter(this);

    m_btnDelete = rowButton(this, QStringLiteral("m_btnDelete"), tr("Delete"));
    m_btnInsert = rowButton(this, QStringLiteral("m_btnInsert"), tr("Insert"));
    m_btnUpdate = rowButton(this, QStringLiteral("m_btnUpdate"), tr("Update"));
    m_btnSave = rowButton(this, QStringLiteral("m_btnSave"), tr("save"));
    m_btnClose = rowButton(this, QStringLiteral("m_btnClose"), tr("Close"));
}

void CDigiChannelCfgPanel::createLayout()
{
    m_titlebar->setGeometry(1, 1, 362, 20);
    m_titlebar->setMinimumHeight(20);
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("layoutWidget"));
    area->setGeometry(10, 30, 341, 361);
    auto *grid = new QGridLayout(area);
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_lbChannel, 0, 0, 1, 2);
    grid->addWidget(m_cmbChannel, 0, 2, 1, 2);
    QSizePolicy enablePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    enablePolicy.setHorizontalStretch(2);
    m_ckbEnable->setSizePolicy(enablePolicy);
    grid->addWidget(m_ckbEnable, 0, 4);
    grid->addWidget(m_ckbTimeSyn, 1, 2);
    grid->addWidget(m_lbLinkMode, 2, 0);
    grid->addWidget(m_cmbLinkMode, 2, 2, 1, 2);
    grid->addWidget(m_lbStayTime, 3, 0);
    grid->addWidget(m_sbTourTime, 3, 2);
    grid->addWidget(m_lbSecond, 3, 3);
    grid->addWidget(m_lbCfgList, 4, 0);
    auto *line = new QFrame(area);
    line->setObjectName(QStringLiteral("line_2"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *lineRow = new QHBoxLayout;
    lineRow->addWidget(line);
    grid->addLayout(lineRow, 4, 1, 1, 4);
    grid->addWidget(m_channelList, 5, 0, 1, 5);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QToolButton *button : {m_btnDelete, m_btnInsert, m_btnUpdate, m_btnSave, m_btnClose})
        buttons->addWidget(button);
    grid->addLayout(buttons, 6, 0, 1, 5);
}

void CDigiChannelCfgPanel::connectSignals()
{
    connect(m_cmbChannel, &QComboBox::currentIndexChanged, this, &CDigiChannelCfgPanel::onCurrentChannelChanged);
    connect(m_cmbLinkMode, &QComboBox::currentIndexChanged, this, &CDigiChannelCfgPanel::onLinkModeChanged);
    connect(m_channelList, &QTreeWidget::itemClicked, this, &CDigiChannelCfgPanel::onTreeItemClicked);
    connect(m_channelList, &QTreeWidget::itemDoubleClicked, this, &CDigiChannelCfgPanel::onTreeItemDoubleClicked);
    connect(m_ckbEnable, &QCheckBox::clicked, this, &CDigiChannelCfgPanel::onEnableChanged);
    connect(m_ckbTimeSyn, &QCheckBox::clicked, this, &CDigiChannelCfgPanel::onTimeCheckChanged);
    connect(m_sbTourTime, &QSpinBox::textChanged, this, qOverload<const QString &>(&CDigiChannelCfgPanel::onStayTimeChanged));
    connect(m_btnUpdate, &QToolButton::clicked, this, &CDigiChannelCfgPanel::onBtnUpdate);
    connect(m_btnSave, &QToolButton::clicked, this, &CDigiChannelCfgPanel::onBtnSave);
    connect(m_btnClose, &QToolButton::clicked, this, &CDigiChannelCfgPanel::onBtnCancel);
    connect(m_btnDelete, &QToolButton::clicked, this, &CDigiChannelCfgPanel::onBtnDelete);
    connect(m_btnInsert, &QToolButton::clicked, this, &CDigiChannelCfgPanel::onBtnInsert);
}

void CDigiChannelCfgPanel::setConfigEnabled(bool enabled)
{
    m_ckbTimeSyn->setEnabled(enabled);
    m_cmbLinkMode->setEnabled(enabled);
    m_sbTourTime->setEnabled(enabled);
    m_channelList->setEnabled(enabled);
}

void CDigiChannelCfgPanel::onDropEvent(QDropEvent *event)
{
    event->accept();
}

bool CDigiChannelCfgPanel::eventFilter(QObject *watched, QEvent *event)
{
    // An entry dragged onto the list is taken, and nothing is added.
    if (watched == m_channelList->viewport() && event->type() == QEvent::Drop) {
        onDropEvent(static_cast<QDropEvent *>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
