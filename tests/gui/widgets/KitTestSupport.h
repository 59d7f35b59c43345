#pragma once

#include "CMainIni.h"
#include "GalleryFolder.h"
#include "SkinColor.h"
#include "TestAppDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>

// Helpers shared by the widget-kit tests.
namespace KitTest {

inline QString sourceDir()
{
    return qEnvironmentVariable("TAVRIN_SOURCE_DIR", QStringLiteral(TAVRIN_TEST_SOURCE_DIR));
}

inline QString shippedSkinDir()
{
    return sourceDir() + "/resources/app/skin/default";
}

inline bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// Puts the shipped default skin into the application folder and loads it.
inline bool loadShippedSkin(const TestAppDir &app)
{
    if (!copyTree(shippedSkinDir(), app.file("skin/default")))
        return false;
    CMainIni::loadData();
    loadSkin();
    return true;
}

inline void writeConfig(const TestAppDir &app, const QByteArray &text)
{
    QFile file(app.file("config.ini"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    file.close();
    CMainIni::loadData();
}

// Sets the shipped skin's style sheet on the application, as the program
// does at start-up (after loadShippedSkin).
inline bool applyShippedStyleSheet()
{
    QFile file(getSkinPath() + "/style.ss");
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString sheet = QString::fromLatin1(file.readAll());
    applySkinStyleSheet(sheet);
    qApp->setStyleSheet(sheet);
    return true;
}

// The shown captioned tool buttons under widget that no rule of the
// application's style sheet draws by object name and that bring no look of
// their own (a tab bar's scroll buttons aside): they show as bare dark
// boxes beside the skinned ones.
inline QStringList unskinnedButtons(const QWidget *widget)
{
    QSet<QString> skinned;
    static const QRegularExpression selector(QStringLiteral("QToolButton#(\\w+)"));
    for (const QRegularExpressionMatch &match : selector.globalMatch(qApp->styleSheet()))
        skinned.insert(match.captured(1));
    QStringList bare;
    for (const QToolButton *button : widget->findChildren<QToolButton *>())
        if (button->isVisible() && !button->text().isEmpty() && button->styleSheet().isEmpty()
            && !qobject_cast<const QTabBar *>(button->parentWidget()) && !skinned.contains(button->objectName()))
            bare << QStringLiteral("%1 \"%2\"").arg(button->objectName(), button->text());
    return bare;
}

// The texts of the visible captions, buttons and lists below root that get
// less room than they need, so that they show cut off or elided; empty when
// every one reads whole.
inline QStringList clippedTexts(const QWidget *root)
{
    QStringList clipped;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root))
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            if (field.width() < combo->fontMetrics().horizontalAdvance(combo->currentText()))
                clipped << combo->currentText();
            continue;
        }
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        if (!text.isEmpty() && widget->width() < widget->sizeHint().width())
            clipped << text;
    }
    return clipped;
}

// The gallery's folder (see GalleryFolder.h).
using ::galleryFolder;

// Shows a widget, renders it to folder/name.png and returns an empty text,
// or what went wrong (also a picture with hardly any colours: a blank page).
// The folder is made here: tests run in any order and side by side, so no
// test may count on another one having made it.
inline QString saveGalleryPicture(QWidget *widget, const QString &folder, const QString &name)
{
    if (!QDir().mkpath(folder))
        return "cannot make " + folder;
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget->window()))
        return name + " was never shown";
    QCoreApplication::processEvents();
    const QImage image = widget->grab().toImage();
    const QString path = folder + "/" + name + ".png";
    if (!image.save(path))
        return "cannot write " + path;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() > 2 ? QString() : name + " looks blank";
}

} // namespace KitTest
