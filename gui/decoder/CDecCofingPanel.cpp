#include "CDecCofingPanel.h"

#include "CDecoderDisplayBox.h"
#include "CDigiChannelCfgPanel.h"
#include "CDrawerBox.h"
#include "CGlobalLogic.h"
#include "CInputDialog.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "CMyFilterTreeView.h"
#include "CXmlDecoderPreProgramManager.h"
#include "FancyMessageBox.h"
#include "QTVWallScene.h"

#include <QComboBox>
#include <QCursor>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QToolButton>

namespace {

const int DrawerWidth = 190;
const QRectF WallRect(0, 0, 2000, 1000);
const int ProposedNameLimit = 256;
// Context-menu entries, by the action's data.
enum MenuEntry { PreviewEntry = 0, ConfigEntry = 1, DeleteEntry = 2 };

CMyFilterTreeView *dragOnlyTree(QWidget *parent, int model)
{
    auto *tree = new CMyFilterTreeView(parent);
    tree->setModel(CModelManager::Instance()->getModel(model));
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::DragOnly);
    tree->expand();
    return tree;
}

QToolButton *schemeButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFixedSize(100, 24);
    return button;
}

} // namespace

CDecCofingPanel::CDecCofingPanel(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CDecCofingPanel"));
    createWidgets();
    createLayout();
    m_manager = new CXmlDecoderPreProgramManager;
    // A missing or unreadable file shows as the no-scheme state; the manager
    // keeps an unreadable one aside before its first save.
    m_manager->loadFile(schemesFilePath());
    fillSchemeSelector();
    connectSignals();
}

CDecCofingPanel::~CDecCofingPanel()
{
    m_scene->clear();
    delete m_scene;
    delete m_manager;
}

QString CDecCofingPanel::schemesFilePath()
{
    return CMainIni::userFolderPath() + QStringLiteral("/DecoderXml.xml");
}

void CDecCofingPanel::createWidgets()
{
    m_drawer = new CDrawerBox(this);
    m_drawer->setObjectName(QStringLiteral("m_drawer"));
    m_drawer->setMinimumWidth(175);
    m_drawer->setFrameShape(QFrame::StyledPanel);
    m_drawer->setFrameShadow(QFrame::Raised);
    m_drawer->setFixedWidth(DrawerWidth);

    m_decoderTree = dragOnlyTree(this, Model_DecoderTree);
    m_decoderTree->viewport()->installEventFilter(this);
    m_camerasTree = dragOnlyTree(this, Model_VideoSourceTree);
    m_drawer->addItem(tr("Decoder"), m_decoderTree);
    m_drawer->addItem(tr("Cameras"), m_camerasTree);
    m_drawer->setCurrentItem(0);

    m_lbScheme = new QLabel(tr("Scheme"), this);
    m_lbScheme->setObjectName(QStringLiteral("m_lbScheme"));
    m_comboBox = new QComboBox(this);
    m_comboBox->setObjectName(QStringLiteral("m_comboBox"));
    m_comboBox->setMinimumWidth(200);

    m_scene = new QTVWallScene(nullptr);
    m_scene->setSceneRect(WallRect);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    // The wall shows from its origin, where new rectangles are usually
    // placed, and a resized view keeps what it showed at its top left.
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setResizeAnchor(QGraphicsView::NoAnchor);

    m_btnNew = schemeButton(this, QStringLiteral("m_btnNew"));
    m_btnModify = schemeButton(this, QStringLiteral("m_btnModify"));
    m_btnDelete = schemeButton(this, QStringLiteral("m_btnDelete"));
    m_btnSave = schemeButton(this, QStringLiteral("m_btnSave"));
    m_btnSave->setText(tr("save"));
    m_btnNew->setText(tr("New"));
    m_btnModify->setText(tr("Modify"));
    m_btnDelete->setText(tr("Delete"));
    // The style sheet selects the scheme buttons by this name.
    for (QToolButton *button : {m_btnNew, m_btnModify, m_btnDelete, m_btnSave})
        button->setObjectName(QStringLiteral("NormalFunctionToolButton"));
}

void CDecCofingPanel::createLayout()
{
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("TVWallTop"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(15, 3, 15, 3);
    topLayout->addWidget(m_lbScheme);
    topLayout->addWidget(m_comboBox);
    topLayout->addStretch();

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Bottom"));
    bottom->setMinimumHeight(36);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setSpacing(6);
    bottomLayout->setContentsMargins(9, 0, 9, 0);
    bottomLayout->addStretch();
    for (QToolButton *button : {m_btnNew, m_btnModify, m_btnDelete, m_btnSave})
        bottomLayout->addWidget(button);

    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setContentsMargins(grid->contentsMargins().left(), grid->contentsMargins().top(),
                             grid->contentsMargins().right(), 0);
    grid->addWidget(top, 0, 0, 1, 2);
    grid->addWidget(m_view, 1, 0, 1, 2);
    grid->addWidget(bottom, 2, 0, 1, 2);

    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_drawer);
    outer->addLayout(grid);
}

void CDecCofingPanel::connectSignals()
{
    connect(m_btnSave, &QToolButton::clicked, this, qOverload<>(&CDecCofingPanel::onSavePreProgram));
    connect(m_btnModify, &QToolButton::clicked, this, qOverload<>(&CDecCofingPanel::onModify));
    connect(m_btnNew, &QToolButton::clicked, this, &CDecCofingPanel::onNewScheme);
    connect(m_btnDelete, &QToolButton::clicked, this, &CDecCofingPanel::onRemoveScheme);
    connect(m_scene, &QTVWallScene::doubleClicked, this, &CDecCofingPanel::onShowDecoderDisplay);
    connect(m_scene, &QTVWallScene::rightClicked, this, qOverload<long>(&CDecCofingPanel::onShowDecRightMenu));
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::deviceDisconected, m_scene, &QTVWallScene::onDeviceDisconnect);
    connect(gateway, &CGlobalLogic::deviceConnected, m_scene, &QTVWallScene::onDeviceConnect);
    // Last, so that filling the selector ran no slot by itself.
    connect(m_comboBox, &QComboBox::currentIndexChanged, this, &CDecCofingPanel::onComboScheme);
}

void CDecCofingPanel::fillSchemeSelector()
{
    if (m_manager->programs().isEmpty()) {
        m_btnNew->show();
        m_btnModify->hide();
        m_btnSave->hide();
        m_btnDelete->hide();
        return;
    }
    for (DecoderProgram *program : m_manager->programs()) {
        m_comboBox->addItem(program->name, QVariant::fromValue(static_cast<void *>(program)));
        if (program->used) {
            loadOnWall(program);
            m_comboBox->setCurrentIndex(m_comboBox->count() - 1);
            onComboScheme(m_comboBox->count() - 1);
            m_currentScheme = program;
        }
    }
    onModify(false);
}

// Each decoder is drawn as it is now: one that went offline before the
// page opened sends no disconnect signal any more.
void CDecCofingPanel::loadOnWall(DecoderProgram *program)
{
    m_scene->loadProgram(program);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    const QList<long> decoders = m_scene->decoderItems().keys();
    for (long id : decoders) {
        Tavrin_DeviceInfo info;
        if (gateway->getDeviceInfo(int(id), &info) == 1 && info.LoginHandle > 0)
            m_scene->onDeviceConnect(id);
        else
            m_scene->onDeviceDisconnect(id);
    }
}

bool CDecCofingPanel::schemeNameExists(const QString &name) const
{
    for (const DecoderProgram *program : m_manager->programs())
        if (program->name == name)
            return true;
    return false;
}

void CDecCofingPanel::onComboScheme(int index)
{
    if (m_unsaved) {
        const int answer = CMessageBox::warning(this, tr("Prompt"),
                                                tr("Current Scheme has not been saved, do you want to save it or not?"),
                                                tr("OK"), tr("Cancel"));
        if (answer == 0)
            onSavePreProgram();
    }
    m_unsaved = false;
    const bool editNext = m_editOnSelect;
    m_editOnSelect = false;
    auto *program = static_cast<DecoderProgram *>(m_comboBox->itemData(index).value<void *>());
    if (!program) {
        m_scene->clear();
        m_currentScheme = nullptr;
        onModify(false);
        return;
    }
    program->used = true;
    loadOnWall(program);
    if (m_currentScheme && m_currentScheme != program)
        m_currentScheme->used = false;
    m_currentScheme = program;
    onModify(editNext);
}

void CDecCofingPanel::onModify()
{
    onModify(true);
}

void CDecCofingPanel::onModify(bool on)
{
    m_btnNew->setVisible(!on);
    m_btnDelete->setVisible(!on);
    m_btnModify->setVisible(!on);
    m_btnSave->setVisible(on);
    m_scene->setEditStatus(on);
    m_editMode = on;
}

void CDecCofingPanel::onSavePreProgram()
{
    onSavePreProgram(true);
}

void CDecCofingPanel::onSavePreProgram(bool)
{
    // Nothing reached the disk: the page stays as it is, in edit mode after
    // New or Modify, so the operator can save again.
    if (m_manager->saveFile() != CXmlDecoderPreProgramManager::Ok) {
        FancyMessageBox::showMessage(tr("Saving the schemes failed"));
        return;
    }
    m_btnNew->show();
    m_btnModify->show();
    m_btnDelete->show();
    m_btnSave->hide();
    m_editOnSelect = false;
    m_editMode = false;
    m_unsaved = false;
    m_scene->setEditStatus(false);
}

QString CDecCofingPanel::proposedSchemeName() const
{
    const QString base = tr("New Scheme") + QStringLiteral(" %1");
    for (int k = 1; k < ProposedNameLimit; ++k) {
        const QString name = base.arg(k);
        if (!schemeNameExists(name))
            return name;
    }
    return base.arg(ProposedNameLimit);
}

void CDecCofingPanel::onNewScheme()
{
    bool ok = false;
    const QString text = CInputDialog::getText(this, tr("New Scheme"), tr("Scheme Name:"), QLineEdit::Normal,
                                               proposedSchemeName(), &ok);
    if (!ok || text.isEmpty())
        return;
    DecoderProgram *program = m_manager->createProgram(text);
    if (!program)
        return;
    const int index = m_comboBox->count();
    m_editOnSelect = true;
    m_comboBox->addItem(program->name, QVariant::fromValue(static_cast<void *>(program)));
    m_comboBox->setCurrentIndex(index);
    m_unsaved = true;
}

void CDecCofingPanel::onRemoveScheme()
{
    if (!m_currentScheme)
        return;
    const int id = m_currentScheme->id;
    // The wall and the selector still point at the scheme: let go first.
    m_scene->clear();
    m_currentScheme = nullptr;
    const int index = m_comboBox->currentIndex();
    m_comboBox->setItemData(index, QVariant());
    m_manager->removeProgram(id);
    m_comboBox->removeItem(index);
    onSavePreProgram();
    if (m_comboBox->count() == 0) {
        m_btnModify->hide();
        m_btnDelete->hide();
    }
}

void CDecCofingPanel::onShowDecRightMenu(long id)
{
    onShowDecRightMenu(id, 1);
}

void CDecCofingPanel::onShowDecRightMenu(long id, int fromWall)
{
    m_menuDeviceId = id;
    QMenu menu(this);
    menu.addAction(tr("Preview"))->setData(int(PreviewEntry));
    if (fromWall && m_editMode)
        menu.addAction(tr("Delete"))->setData(int(DeleteEntry));
    connect(&menu, &QMenu::triggered, this, &CDecCofingPanel::onMenuTriggered);
    menu.exec(QCursor::pos());
    m_menuDeviceId = -1;
}

void CDecCofingPanel::onMenuTriggered(QAction *action)
{
    switch (action->data().toInt()) {
    case PreviewEntry: onTreeDecoderShow(); break;
    case ConfigEntry: onTreeDecoderConfig(); break;
    case DeleteEntry: onRemoveWnd(); break;
    default: break;
    }
}

void CDecCofingPanel::onTreeDecoderShow()
{
    onShowDecoderDisplay(m_menuDeviceId);
}

void CDecCofingPanel::onTreeDecoderConfig()
{
    onShowDigiChlCfg(m_menuDeviceId);
}

void CDecCofingPanel::onRemoveWnd()
{
    m_scene->removeWindow(m_menuDeviceId);
}

void CDecCofingPanel::onShowDecoderDisplay(long id)
{
    if (!m_displayBox) {
        m_displayBox = new CDecoderDisplayBox(this);
        m_displayBox->resize(800, 600);
        m_displayBox->move(m_view->mapToGlobal(QPoint(0, 0)));
    }
    m_displayBox->setVisible(m_displayBox->setDecoder(id));
}

void CDecCofingPanel::onShowDigiChlCfg(long id)
{
    if (!m_channelDialog)
        m_channelDialog = new CDigiChannelCfgPanel(this);
    m_channelDialog->setDevice(id);
    m_channelDialog->show();
}

void CDecCofingPanel::setVisible(bool visible)
{
    if (!visible) {
        if (m_displayBox)
            m_displayBox->hide();
        if (m_channelDialog) {
            m_channelDialogWasVisible = m_channelDialog->isVisible();
            m_channelDialog->hide();
        }
    } else if (m_channelDialog && m_channelDialogWasVisible) {
        m_channelDialog->show();
    }
    CDropWidget::setVisible(visible);
    if (visible && !m_wallShown) {
        // The view centres the wall when it first gets its size; show its origin instead.
        m_wallShown = true;
        m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->minimum());
        m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->minimum());
    }
}

bool CDecCofingPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_decoderTree->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_decoderTree->indexAt(press->position().toPoint());
        if (press->button() == Qt::RightButton && index.isValid()
            && index.data(Role_DeviceType).toInt() == DEVICE_KIND_DECODER)
            onShowDecRightMenu(long(index.data(Role_Id).toLongLong()), 0);
    }
    return CDropWidget::eventFilter(watched, event);
}

CDecoderDisplayBox *CDecCofingPanel::displayBox() const
{
    return m_displayBox;
}
