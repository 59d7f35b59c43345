#include "CFaceDetectSelectAreaConfig.h"

#include "CAreaPictureLabel.h"

#include <QGridLayout>
#include <QSpacerItem>
#include <QToolButton>
#include <cstring>

CFaceDetectSelectAreaConfig::CFaceDetectSelectAreaConfig(QWidget *parent)
    : CPictureAreaDialog(QStringLiteral("CFaceDetectSelectAreaConfig"), parent)
{
    setWindowTitle(tr("CFaceDetectSelectAreaConfig"));
    resize(711, 476);
    labelArea = new CAreaPictureLabel(this);
    labelArea->setObjectName(QStringLiteral("labelArea"));
    labelArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    setPictureLabel(labelArea);
    const auto button = [this](const QString &text) {
        auto *made = new QToolButton(this);
        made->setText(text);
        made->setMinimumSize(80, 30);
        made->setObjectName(QStringLiteral("NormalControlButton"));
        return made;
    };
    toolButtonOK = button(tr("OK"));
    toolButtonCancel = button(tr("Cancel"));
    auto *grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(0, 40, 0, 10);
    grid->addWidget(labelArea, 0, 0, 1, 4);
    grid->addItem(new QSpacerItem(238, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addWidget(toolButtonOK, 1, 1);
    grid->addWidget(toolButtonCancel, 1, 2);
    grid->addItem(new QSpacerItem(237, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    connect(toolButtonOK, &QToolButton::clicked, this, &CFaceDetectSelectAreaConfig::onOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CFaceDetectSelectAreaConfig::onCancel);
}

void CFaceDetectSelectAreaConfig::setDetectArea(const void *area, const QString &path)
{
    if (area) {
        FaceDetectArea copy;
        std::memcpy(&copy, area, sizeof copy);
        setArea(copy);
    }
    setPicturePath(path);
    if (!path.isEmpty())
        showPicture(path);
}

void CFaceDetectSelectAreaConfig::getDetectArea(void *out) const
{
    const FaceDetectArea copy = area();
    std::memcpy(out, &copy, sizeof copy);
}

// Cancel keeps the dragged area too: the page's next save sends it.
void CFaceDetectSelectAreaConfig::onOK()
{
    done(QDialog::Accepted);
}

void CFaceDetectSelectAreaConfig::onCancel()
{
    done(QDialog::Accepted);
}
