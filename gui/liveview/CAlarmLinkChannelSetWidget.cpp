#include "CAlarmLinkChannelSetWidget.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString formText(const char *text)
{
    return QCoreApplication::translate("alarmlinkchannelset", text);
}
} // namespace

CAlarmLinkChannelSetWidget::CAlarmLinkChannelSetWidget(QWidget *parent) : QWidget(parent)
{
    buildForm();
    setObjectName(QStringLiteral("DeviceTreeWidget"));
    setStyleSheet(QStringLiteral("QGroupBox{border:1px solid gray}"));
    m_videoNumSet->setEnabled(false);
    m_videoNumText->setText(QStringLiteral("1"));
    m_lineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d+$")), m_lineEdit));
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &CAlarmLinkChannelSetWidget::getVideoNum);
}

void CAlarmLinkChannelSetWidget::buildForm()
{
    setObjectName(QStringLiteral("alarmlinkchannelset"));
    resize(164, 295);
    setWindowTitle(formText("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *box = new QGroupBox(this);
    box->setStyleSheet(QStringLiteral("border-color: rgb(111, 111, 111);"));
    outer->addWidget(box);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(0);

    m_videoNumSet = new QToolButton(box);
    m_videoNumSet->setObjectName(QStringLiteral("VideoNumSet"));
    m_videoNumSet->setText(formText("VideoNumSet"));
    m_videoNumSet->setMinimumHeight(25);
    m_videoNumSet->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    column->addWidget(m_videoNumSet);
    column->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *block = new QVBoxLayout;
    block->setSpacing(20);
    block->setContentsMargins(10, 0, 0, 0);
    auto *windowRow = new QHBoxLayout;
    windowRow->setSpacing(0);
    auto *label = new QLabel(formText("VideoNum:"), box);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumWidth(85);
    label->setLayoutDirection(Qt::RightToLeft);
    windowRow->addWidget(label);
    windowRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_videoNumText = new QLabel(box);
    m_videoNumText->setObjectName(QStringLiteral("VideoNumText"));
    m_videoNumText->setMinimumSize(20, 25);
    windowRow->addWidget(m_videoNumText);
    windowRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    block->addLayout(windowRow);

    auto *numberRow = new QHBoxLayout;
    numberRow->setSpacing(0);
    auto *label2 = new QLabel(formText("AlarmVideoNum:"), box);
    label2->setObjectName(QStringLiteral("label_2"));
    label2->setMinimumWidth(85);
    numberRow->addWidget(label2);
    m_lineEdit = new QLineEdit(box);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setMinimumSize(30, 25);
    m_lineEdit->setMaximumSize(50, 25);
    numberRow->addWidget(m_lineEdit);
    numberRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    block->addLayout(numberRow);
    column->addLayout(block);
    column->addSpacerItem(new QSpacerItem(20, 116, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void CAlarmLinkChannelSetWidget::setWndNum(QString videoNumber, int window)
{
    m_window = window;
    m_videoNumText->setText(QString::number(window + 1));
    m_lineEdit->setText(videoNumber);
}

void CAlarmLinkChannelSetWidget::getVideoNum()
{
    emit updateVideoNum(m_lineEdit->text(), m_window);
}
