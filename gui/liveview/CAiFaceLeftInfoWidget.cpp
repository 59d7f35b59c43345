#include "CAiFaceLeftInfoWidget.h"

#include "AppPaths.h"
#include "CGlobalLogic.h"
#include "TavrinTypes.h"

#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstring>

CAiFaceLeftInfoWidget::CAiFaceLeftInfoWidget(QWidget *parent) : QWidget(parent), m_list(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(75, 75));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->clear();
    m_list->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_list->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    layout->addWidget(m_list);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::emitSetAiFaceInfo, this,
            &CAiFaceLeftInfoWidget::SetAllAiFaceInfo);
}

QString CAiFaceLeftInfoWidget::attributeIconPath(int male, int glasses, int smiling, int hat)
{
    const auto digit = [](int value) { return value > 0 ? 1 : 0; };
    return AppPaths::appDir() + QStringLiteral("/face/")
           + QStringLiteral("%1%2%3%4.png").arg(digit(male)).arg(digit(glasses)).arg(digit(smiling)).arg(digit(hat));
}

QList<Tavrin_AIFaceInfo_CV_Face> CAiFaceLeftInfoWidget::faceRecords(int count, const QByteArray &faces)
{
    QList<Tavrin_AIFaceInfo_CV_Face> records;
    // A result claims its count; only as many records as arrived are read.
    if (count < 1 || count >= MaxFaces || faces.size() < qsizetype(count) * qsizetype(sizeof(Tavrin_AIFaceInfo_CV_Face)))
        return records;
    records.resize(count);
    std::memcpy(static_cast<void *>(records.data()), faces.constData(), sizeof(Tavrin_AIFaceInfo_CV_Face) * count);
    return records;
}

void CAiFaceLeftInfoWidget::SetAllAiFaceInfo(int count, QByteArray faces, QByteArray, int, int)
{
    const QList<Tavrin_AIFaceInfo_CV_Face> records = faceRecords(count, faces);
    if (records.isEmpty())
        return;
    for (int i = 0; i < records.size(); ++i) {
        const Tavrin_AIFaceInfo_CV_Face &face = records.at(i);
        QListWidgetItem *item = m_list->item(i);
        if (!item) {
            item = new QListWidgetItem;
            m_list->addItem(item);
        }
        item->setIcon(QIcon(attributeIconPath(face.CV_Attribute_male, face.CV_Attribute_glasses,
                                              face.CV_Attribute_smiling, face.CV_Attribute_hat)));
        item->setText(QString::number(face.CV_Attribute_age));
        item->setHidden(false);
        item->setSizeHint(QSize(90, 90));
    }
    for (int row = int(records.size()); row < MaxFaces && row < m_list->count(); ++row)
        m_list->item(row)->setHidden(true);
    m_shownCount = int(records.size());
}
