#include "CEditMapSources.h"

#include "CFileChooser.h"
#include "FancyMessageBox.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CEditMapSources::CEditMapSources(QWidget *parent) : CBoxDialog(QStringLiteral("CEditMapSources"), parent)
{
    setWindowFlags((windowFlags() | Qt::Dialog | Qt::FramelessWindowHint) & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Add Map"));
    resize(545, 182);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    grid->setContentsMargins(40, 60, 40, 20);
    grid->addWidget(new QLabel(tr("Picture"), this), 0, 0);
    m_filePath = new QLineEdit(this);
    m_filePath->setObjectName(QStringLiteral("filepath"));
    m_filePath->setReadOnly(true);
    m_filePath->setMinimumHeight(25);
    grid->addWidget(m_filePath, 0, 1, 1, 3);
    grid->addWidget(addButton(QStringLiteral("browse"), tr("Browse"), QSize(100, 25)), 0, 4);
    grid->addWidget(new QLabel(tr("Name"), this), 1, 0);
    m_mapName = new QLineEdit(this);
    m_mapName->setObjectName(QStringLiteral("mapName"));
    m_mapName->setMinimumHeight(25);
    m_mapName->setMaximumWidth(150);
    m_mapName->setMaxLength(MaxNameLength);
    grid->addWidget(m_mapName, 1, 1, 1, 3);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(15);
    row->addStretch();
    QPushButton *ok = addButton(QStringLiteral("ok"), tr("OK"), QSize(80, 25));
    ok->setDefault(true);
    row->addWidget(ok);
    row->addWidget(addButton(QStringLiteral("cancel"), tr("Cancel"), QSize(80, 25)));
    row->addStretch();
    grid->addLayout(row, 2, 0, 1, 5);
    QMetaObject::connectSlotsByName(this);
    // The style sheet selects the buttons by this shared name.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setObjectName(QStringLiteral("NormalControlButton"));
}

QPushButton *CEditMapSources::addButton(const QString &name, const QString &text, const QSize &minimum)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setMinimumSize(minimum);
    return button;
}

void CEditMapSources::setPicturePath(const QString &path)
{
    m_filePath->setText(path);
}

void CEditMapSources::on_ok_clicked()
{
    m_picturePath = m_filePath->text();
    m_mapNameText = m_mapName->text();
    if (m_picturePath.isEmpty()) {
        FancyMessageBox::showMessage(tr("The path of picture is empty!"));
        return;
    }
    if (m_mapNameText.isEmpty()) {
        FancyMessageBox::showMessage(tr("The name of picture is empty!"));
        return;
    }
    emit addMap(m_picturePath, m_mapNameText);
    accept();
}

void CEditMapSources::on_cancel_clicked()
{
    reject();
}

void CEditMapSources::on_browse_clicked()
{
    m_filePath->setText(CFileChooser::openFile(this, tr("Browse"), QDir::currentPath(),
                                               QStringLiteral("*.png *.xpm *.jpg *.bmp")));
}
