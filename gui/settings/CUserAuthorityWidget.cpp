#include "CUserAuthorityWidget.h"

#include "FormPlacement.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace {
const int kNumberColumn = 0;
const int kTextColumn = 1;
const QSize kButtonSize(60, 22);
} // namespace

CUserAuthorityWidget::CUserAuthorityWidget(QWidget *parent)
    : CBoxDialog(QStringLiteral("CUserAuthorityDlg"), parent), m_model(new QStandardItemModel(0, 2, this))
{
    resize(450, 434);
    setWindowTitle(tr("User Rights"));
    createWidgets();
    connectSignals();
    centreOnScreen();
}

QStringList CUserAuthorityWidget::rightTexts()
{
    return {tr("Monitor"),   tr("Playback"),  tr("PTZ"),  tr("DeviceConfig"), tr("DeviceManger"),
            tr("ClientLog"), tr("AlarmConfig"), tr("Emap"), tr("ClientConfig"), tr("Record")};
}

void CUserAuthorityWidget::createWidgets()
{
    m_model->setHorizontalHeaderLabels({tr("No."), tr("Authority")});
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tableViewRight"));
    m_table->setGeometry(40, 90, 361, 301);
    m_table->setModel(m_model);
    m_table->setColumnWidth(kNumberColumn, 70);
    m_table->setColumnWidth(kTextColumn, 200);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(26); // all ten rows in view
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));

    m_selectAll = new QCheckBox(tr("Select All"), this);
    m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    m_selectAll->setGeometry(40, 70, 91, 16);

    m_ok = new QToolButton(this);
    m_ok->setText(tr("OK"));
    m_cancel = new QToolButton(this);
    m_cancel->setText(tr("Cancel"));
    for (QToolButton *button : {m_ok, m_cancel}) {
        button->setMinimumSize(kButtonSize);
        button->setObjectName(QStringLiteral("EnableToolButton"));
    }
    placeAtLeast(m_ok, QRect(QPoint(120, 400), kButtonSize));
    placeAtLeast(m_cancel, QRect(QPoint(230, 400), kButtonSize));
}

void CUserAuthorityWidget::connectSignals()
{
    connect(m_ok, &QToolButton::clicked, this, &CUserAuthorityWidget::onBtnOk);
    connect(m_cancel, &QToolButton::clicked, this, &CUserAuthorityWidget::onBtnCancel);
    connect(m_selectAll, &QCheckBox::stateChanged, this, &CUserAuthorityWidget::onStateChangded);
}

void CUserAuthorityWidget::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.x() + (desktop.width() - width()) / 2, desktop.y() + (desktop.height() - height()) / 2);
    }
}

bool CUserAuthorityWidget::isRowTicked(int row) const
{
    const QStandardItem *item = m_model->item(row, kNumberColumn);
    return item && item->checkState() == Qt::Checked;
}

void CUserAuthorityWidget::setRowTicked(int row, bool ticked)
{
    if (QStandardItem *item = m_model->item(row, kNumberColumn))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void CUserAuthorityWidget::onShowUserAuthority(Tavrin_UserInfo user)
{
    m_user = user;
    m_model->removeRows(0, m_model->rowCount());
    const QStringList texts = rightTexts();
    for (int row = 0; row < kRightRows; ++row) {
        auto *number = new QStandardItem(QString::number(row + 1));
        number->setTextAlignment(Qt::AlignCenter);
        number->setCheckable(true);
        auto *text = new QStandardItem(texts.at(row));
        text->setTextAlignment(Qt::AlignCenter);
        m_model->insertRow(row, {number, text});
        setRowTicked(row, (user.Right >> row) & 1);
    }
    // The administrator's rights are shown, never changed.
    const bool editable = user.Type != 0;
    m_table->setEnabled(editable);
    m_selectAll->setEnabled(editable);
    m_ok->setEnabled(editable);
}

void CUserAuthorityWidget::onStateChangded(int state)
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        setRowTicked(row, state == Qt::Checked);
}

void CUserAuthorityWidget::onBtnOk()
{
    // Only the ten rights the rows show survive: bits 10-15 are cleared.
    int rights = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (isRowTicked(row))
            rights += 1 << row;
    m_user.Right = rights;
    emit setUserInfo(m_user);
    accept();
}

void CUserAuthorityWidget::onBtnCancel()
{
    reject();
}
