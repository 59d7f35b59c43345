#include "CChnDAModeWnd.h"

#include "SkinColor.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QStyleOption>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

CChnDAModeWnd::CChnDAModeWnd(QWidget *parent, int channelNumber) : QWidget(parent), m_channelNumber(channelNumber)
{
    setObjectName(QStringLiteral("CChnDAModeWnd"));
    setWindowTitle(QStringLiteral("CChnDAModeWnd"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#CChnDAModeWnd{border:2px solid rgb(120,120,120);border-radius:0px;}"
                                 "#backFrame{border:2px solid rgb(120,120,120);border-radius:0px;}"));
    resize(141, 135);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *back = new QFrame(this);
    back->setObjectName(QStringLiteral("backFrame"));
    back->setFrameShape(QFrame::StyledPanel);
    back->setFrameShadow(QFrame::Raised);
    outer->addWidget(back);
    auto *inner = new QVBoxLayout(back);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(0);
    inner->setContentsMargins(2, 2, 2, 2);
    m_label = new QLabel(back);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    inner->addWidget(m_label);
    m_frame = new QFrame(back);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setMinimumHeight(16);
    m_frame->setMaximumHeight(20);
    inner->addWidget(m_frame);
    auto *row = new QHBoxLayout(m_frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 5, 0);
    row->addStretch();
    btnDAChange = new QToolButton(m_frame);
    btnDAChange->setObjectName(QStringLiteral("btnDAChange"));
    btnDAChange->setMinimumSize(40, 16);
    btnDAChange->setStyleSheet(QStringLiteral("QToolButton{background:rgba(0,0,0,0);}"));
    btnDAChange->setIconSize(QSize(40, 16));
    row->addWidget(btnDAChange);
    m_frame->hide();
    connect(btnDAChange, &QToolButton::clicked, this, &CChnDAModeWnd::on_btnDAChange_clicked);
}

void CChnDAModeWnd::setSwitchVisible(bool visible)
{
    m_frame->setVisible(visible);
}

bool CChnDAModeWnd::switchVisible() const
{
    return !m_frame->isHidden();
}

void CChnDAModeWnd::setCaption(const QString &caption)
{
    m_label->setText(caption);
}

QString CChnDAModeWnd::caption() const
{
    return m_label->text();
}

QString CChnDAModeWnd::switchPicture() const
{
    return m_shownPicture;
}

void CChnDAModeWnd::on_btnDAChange_clicked()
{
    m_daStatus = m_daStatus == 0 ? 1 : 0;
    update();
    emit updateChannelMode(m_channelNumber);
}

void CChnDAModeWnd::setDAStatus(bool toDigital)
{
    m_daStatus = toDigital ? 1 : 0;
    update();
}

void CChnDAModeWnd::paintEvent(QPaintEvent *)
{
    // Only a shown switch loads its picture.
    if (!m_frame->isHidden()) {
        const QString picture = QStringLiteral("%1/icons/%2.png")
                                    .arg(getSkinPath(), m_daStatus == 1 ? QStringLiteral("toD") : QStringLiteral("toA"));
        if (picture != m_shownPicture) {
            btnDAChange->setIcon(QIcon(picture));
            m_shownPicture = picture;
        }
    }
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
