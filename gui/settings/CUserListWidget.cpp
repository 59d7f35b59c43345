#include "CUserListWidget.h"

#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CUserInfoWidget.h"
#include "FancyMessageBox.h"
#include "TextField.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>

namespace {
const int kAllRights = 0xffff;
const int kLastOperatorNumber = 254;
} // namespace

CUserListWidget::CUserListWidget(QWidget *parent) : QWidget(parent)
{
    createForm();
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(m_addButton, &QToolButton::clicked, this, &CUserListWidget::onAddUser);
    connect(gateway, &CGlobalLogic::userAdded, this, &CUserListWidget::onUserAdded);
    gateway->loadUserList();
}

void CUserListWidget::createForm()
{
    resize(730, 470);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(38, 18, 38, 18);
    auto *group = new QGroupBox(tr("User List"), this);
    group->setObjectName(QStringLiteral("ButtonPanelGroup"));
    grid->addWidget(group, 0, 0);
    m_row = new QHBoxLayout(group);

    m_addButton = new QToolButton(group);
    m_addButton->setObjectName(QStringLiteral("AddUserButton"));
    m_addButton->setFixedSize(150, 115);
    m_addButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_addButton->setToolTip(tr("Add"));
    m_filler = new QFrame(group);
    m_filler->setFrameShape(QFrame::NoFrame);
    m_filler->setObjectName(QStringLiteral("UserListFiller"));
    m_filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_row->addWidget(m_addButton, 0, Qt::AlignTop);
    m_row->addWidget(m_filler);
}

QList<CUserInfoWidget *> CUserListWidget::tiles() const
{
    QList<CUserInfoWidget *> found;
    for (int i = 0; i < m_row->count(); ++i)
        if (auto *tile = qobject_cast<CUserInfoWidget *>(m_row->itemAt(i)->widget()))
            found.append(tile);
    return found;
}

void CUserListWidget::onUserAdded(Tavrin_UserInfo user)
{
    auto *tile = new CUserInfoWidget(this);
    tile->loadUserInfo(user);
    // Tiles stand in the order they came, the Add button and filler behind.
    m_row->removeWidget(m_addButton);
    m_row->removeWidget(m_filler);
    m_row->addWidget(tile, 0, Qt::AlignTop);
    m_row->addWidget(m_addButton, 0, Qt::AlignTop);
    m_row->addWidget(m_filler);
    ++m_tileCount;
    connect(tile, &CUserInfoWidget::removeUser, this, &CUserListWidget::onUserRemoved);
    if (m_tileCount >= kMaxTilesForAdd)
        m_addButton->hide();
}

void CUserListWidget::onAddUser()
{
    // The first free name of operator, operator2 ... operator254; the
    // gateway's userAdded makes the tile.
    const QString password = CMainIni::getInitialUserPassword();
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (gateway->addUser(QStringLiteral("operator"), password, kAllRights) > 0)
        return;
    for (int number = 2; number <= kLastOperatorNumber; ++number)
        if (gateway->addUser(QStringLiteral("operator%1").arg(number), password, kAllRights) > 0)
            return;
}

CUserInfoWidget *CUserListWidget::tileOf(long id) const
{
    for (CUserInfoWidget *tile : tiles())
        if (tile->userInfo().ID == id)
            return tile;
    return nullptr;
}

void CUserListWidget::onUserRemoved(long id)
{
    CUserInfoWidget *tile = tileOf(id);
    if (!tile)
        return;
    // Only an account the store has let go leaves the page; a refusal (no
    // right, no such account, the store failed) keeps the tile and says why.
    const int result = CGlobalLogic::Instance()->removeUser(fieldText(tile->userInfo().Name));
    if (result <= 0) {
        FancyMessageBox::showMessage(tr("User delete error!") + QString::number(result));
        return;
    }
    --m_tileCount;
    m_row->removeWidget(tile);
    tile->hide();
    tile->deleteLater();
    if (m_tileCount < kMaxTilesForAdd)
        m_addButton->show();
}
