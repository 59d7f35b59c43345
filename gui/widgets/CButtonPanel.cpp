#include "CButtonPanel.h"

#include "CFunToolButton.h"
#include "SkinColor.h"
#include "TitleWrap.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
int g_nextAutomaticId = 1;
} // namespace

CButtonPanel::CButtonPanel(QWidget *parent)
    : QWidget(parent),
      m_box(new QGroupBox(this)),
      m_buttonRow(new QHBoxLayout),
      m_tip(new QLabel(this)),
      m_filler(new QFrame(this)),
      m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("ButtonPannel"));
    setAcceptDrops(false);
    m_box->setObjectName(QStringLiteral("ButtonPanelGroup"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addSpacing(10);
    outer->addWidget(m_box);

    auto *boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setSpacing(20);
    m_filler->setObjectName(QStringLiteral("ButtonPannelFiller"));
    m_filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_buttonRow->addWidget(m_filler);
    boxLayout->addLayout(m_buttonRow);

    m_tip->setObjectName(QStringLiteral("ButtonPannelTip"));
    m_tip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tip->setFixedHeight(20);
    auto *tipRow = new QHBoxLayout;
    tipRow->setContentsMargins(30, 0, 0, 0);
    tipRow->addWidget(m_tip);
    boxLayout->addLayout(tipRow);

    connect(m_group, &QButtonGroup::idClicked, this, &CButtonPanel::btnClicked);
}

int CButtonPanel::addButton(const QString &caption, const QString &tip, const QIcon &, int id, QSize size,
                            const QString &pictureName)
{
    auto *button = new CFunToolButton(this, size);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QString folder = getSkinPath() + QStringLiteral("/buttons/");
    if (!pictureName.isEmpty()) {
        button->setImages(folder + pictureName + "_normal.png", folder + pictureName + "_press.png",
                          folder + pictureName + "_press.png", folder + pictureName + "_dis.png", true);
    } else {
        const QString blank = folder + QStringLiteral(".png");
        button->setImages(blank, blank, blank, blank, false);
    }
    button->setIconSize(size);
    button->setFixedSize(size);
    button->installEventFilter(this);
    button->setWhatsThis(tip);
    button->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setContentsMargins(0, 20, 0, 0);
    m_buttonRow->removeWidget(m_filler);
    m_buttonRow->addWidget(button);
    m_buttonRow->addWidget(m_filler);

    if (id == -1)
        id = g_nextAutomaticId++;
    button->setCaptionAndId(wrapFunctionTitle(caption), id);
    connect(button, &CFunToolButton::btnClicked, this, &CButtonPanel::btnClicked);
    m_group->addButton(button, id);
    return id;
}

void CButtonPanel::setButtonHidden(int id, bool hidden)
{
    if (QAbstractButton *button = m_group->button(id))
        button->setHidden(hidden);
}

void CButtonPanel::setTitle(const QString &title)
{
    m_box->setTitle(title);
}

bool CButtonPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (button && m_group->buttons().contains(button)) {
        if (event->type() == QEvent::Enter)
            m_tip->setText(button->whatsThis());
        else if (event->type() == QEvent::Leave)
            m_tip->clear();
    }
    return QWidget::eventFilter(watched, event);
}
