#include "CTourConfigWidget.h"

#include "CGlobalLogic.h"
#include "CTourNodeWidget.h"
#include "CTourProjectConfig.h"
#include "FancyMessageBox.h"
#include "FlowLayout.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

CTourConfigWidget::CTourConfigWidget(QWidget *parent) : QWidget(parent)
{
    buildForm();
    setObjectName(QStringLiteral("MainWidget_CTourConfigWidget"));
    createDialog();
    auto *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::projectAdded, this, &CTourConfigWidget::onProjectAdded);
    connect(gateway, &CGlobalLogic::projectRemoved, this, &CTourConfigWidget::onProjectRemoved);
    connect(m_addButton, &QToolButton::clicked, this, &CTourConfigWidget::onAddProject);
}

void CTourConfigWidget::buildForm()
{
    setObjectName(QStringLiteral("CTourConfigWidget"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    auto *vertical = new QVBoxLayout(this);
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 398, 298);
    auto *horizontal = new QHBoxLayout(contents);
    horizontal->setSpacing(0);
    horizontal->setContentsMargins(0, 0, 0, 0);
    auto *mainLayout = new QVBoxLayout;
    mainLayout->setSpacing(0);
    horizontal->addLayout(mainLayout);
    scroll->setWidget(contents);
    vertical->addWidget(scroll);

    m_frame = new QFrame(contents);
    m_frame->setObjectName(QStringLiteral("CTourConfigWidget"));
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(18, 18, 18, 18);
    m_groupBox = new QGroupBox(tr("Config Tour List"), m_frame);
    m_groupBox->setObjectName(QStringLiteral("ButtonPanelGroup"));
    frameLayout->addWidget(m_groupBox);
    mainLayout->addWidget(m_frame);

    m_addButton = new QToolButton(m_groupBox);
    m_addButton->setObjectName(QStringLiteral("AddTourNodeButton"));
    m_addButton->setFixedSize(150, 115);
    m_addButton->setToolTip(tr("Add"));
    rebuildFlow(false);
}

void CTourConfigWidget::createDialog()
{
    m_dialog = new CTourProjectConfig(this, 0);
    m_dialog->hide();
    connect(m_dialog, &CTourProjectConfig::projectEdited, this, &CTourConfigWidget::onProjectEdited);
}

// Qt keeps one layout per widget: a fresh flow replaces the old one, and the
// add button always comes last.
void CTourConfigWidget::rebuildFlow(bool withTiles)
{
    QMutexLocker lock(&m_mutex);
    delete m_groupBox->layout();
    m_flow = new FlowLayout(m_groupBox, -1, -1, -1);
    m_flow->setContentsMargins(30, 35, 10, 20);
    if (withTiles) {
        for (CTourNodeWidget *tile : std::as_const(m_tiles))
            m_flow->addWidget(tile);
    }
    m_flow->addWidget(m_addButton);
    m_flow->setAlignment(m_addButton, Qt::AlignCenter);
}

QList<CTourNodeWidget *> CTourConfigWidget::tilesInOrder() const
{
    QMutexLocker lock(&m_mutex);
    QList<CTourNodeWidget *> tiles;
    for (int i = 0; i < m_flow->count(); ++i) {
        if (auto *tile = qobject_cast<CTourNodeWidget *>(m_flow->itemAt(i)->widget()))
            tiles.append(tile);
    }
    return tiles;
}

void CTourConfigWidget::initProjectData(int groupId, QString groupName)
{
    {
        QMutexLocker lock(&m_mutex);
        for (CTourNodeWidget *tile : std::as_const(m_tiles)) {
            tile->close();
            tile->deleteLater();
            tile->setParent(nullptr);
        }
        m_tiles.clear();
        rebuildFlow(false);
    }
    m_groupId = groupId;
    m_groupBox->setTitle(groupName);
    CGlobalLogic::Instance()->loadTourProjects(groupId);
}

void CTourConfigWidget::onAddProject()
{
    if (CGlobalLogic::Instance()->getTourProjectsCountByGroupID(m_groupId) >= MaxProjects) {
        FancyMessageBox::showMessage(tr("the tour project cann't more the 30"));
        return;
    }
    onEditProject(-1);
}

void CTourConfigWidget::onEditProject(int tourIndex)
{
    if (!m_dialog)
        createDialog();
    m_dialog->initProject(tourIndex, m_groupId);
    m_dialog->showNormal();
}

void CTourConfigWidget::onRemoveProject(int tourIndex)
{
    if (CGlobalLogic::Instance()->isTouring()) {
        FancyMessageBox::showMessage(tr("please stop tour first"));
        return;
    }
    CGlobalLogic::Instance()->removeTourProject(tourIndex);
}

void CTourConfigWidget::onProjectAdded(Tavrin_ProjectInfo project)
{
    auto *tile = new CTourNodeWidget(m_frame);
    tile->setFixedSize(150, 135);
    tile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    tile->setProject(project.TourIndex, project);
    QMutexLocker lock(&m_mutex);
    if (CTourNodeWidget *old = m_tiles.value(project.TourIndex))
        old->deleteLater();
    m_tiles.insert(project.TourIndex, tile);
    connect(tile, &CTourNodeWidget::edit, this, &CTourConfigWidget::onEditProject);
    connect(tile, &CTourNodeWidget::remove, this, &CTourConfigWidget::onRemoveProject);
    m_flow->addWidget(tile);
    m_flow->removeWidget(m_addButton);
    m_flow->addWidget(m_addButton);
    m_flow->setAlignment(m_addButton, Qt::AlignCenter);
    tile->show();
}

void CTourConfigWidget::onProjectRemoved(int tourIndex)
{
    QMutexLocker lock(&m_mutex);
    if (CTourNodeWidget *tile = m_tiles.take(tourIndex)) {
        tile->close();
        tile->setParent(nullptr);
        tile->deleteLater();
    }
    rebuildFlow(true);
}

void CTourConfigWidget::onProjectEdited(Tavrin_ProjectInfo project)
{
    QMutexLocker lock(&m_mutex);
    if (CTourNodeWidget *tile = m_tiles.value(project.TourIndex)) {
        tile->setProject(project.TourIndex, project);
        tile->update();
    }
}

void CTourConfigWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuildFlow(true);
}
