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
    // Every test gets it in its environment (a path compiled in would make
    // each clone of the sources miss the compiler cache).
    return qEnvironmentVariable("TAVRIN_SOURCE_DIR");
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

// One selector of the application's style sheet that draws tool buttons:
// "QToolButton#name", or a button inside a scope ("Type QToolButton",
// "Type#name QToolButton#button", "#name QToolButton").
struct ToolButtonRule
{
    QString buttonName;  // empty: any tool button in the scope
    QString scopeType;   // empty: any widget
    QString scopeName;   // empty: any name
};

inline QList<ToolButtonRule> toolButtonRules(const QString &sheet)
{
    QList<ToolButtonRule> rules;
    static const QRegularExpression block(QStringLiteral("([^{}]*)\\{[^}]*\\}"));
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString text = sheet;
    text.remove(comment);
    for (const QRegularExpressionMatch &match : block.globalMatch(text))
        for (QString selector : match.captured(1).split(QLatin1Char(','))) {
            const QStringList parts = selector.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.isEmpty())
                continue;
            const QString button = parts.last().section(QLatin1Char(':'), 0, 0);
            if (!button.startsWith(QLatin1String("QToolButton")))
                continue;
            ToolButtonRule rule;
            rule.buttonName = button.section(QLatin1Char('#'), 1);
            if (parts.size() > 1) {
                const QString scope = parts.at(parts.size() - 2).section(QLatin1Char(':'), 0, 0);
                rule.scopeType = scope.section(QLatin1Char('#'), 0, 0);
                rule.scopeName = scope.section(QLatin1Char('#'), 1);
            }
            // The plain "QToolButton" rule is the bare look itself.
            if (!rule.buttonName.isEmpty() || !rule.scopeType.isEmpty() || !rule.scopeName.isEmpty())
                rules << rule;
        }
    return rules;
}

inline bool inScope(const QWidget *button, const ToolButtonRule &rule)
{
    if (rule.scopeType.isEmpty() && rule.scopeName.isEmpty())
        return true;
    for (const QWidget *up = button->parentWidget(); up; up = up->parentWidget())
        if ((rule.scopeType.isEmpty() || up->inherits(rule.scopeType.toLatin1().constData()))
            && (rule.scopeName.isEmpty() || up->objectName() == rule.scopeName))
            return true;
    return false;
}

// A style sheet of the button's own or of a widget it lies in that speaks of
// tool buttons (or names no selector, so it holds for every widget inside)
// gives it a look of its own, and so does a button class of the kit's that
// paints itself.
inline bool hasOwnLook(const QWidget *button)
{
    if (!button->styleSheet().isEmpty() || button->metaObject() != &QToolButton::staticMetaObject)
        return true;
    const QString byName = QLatin1Char('#') + button->objectName();
    for (const QWidget *up = button->parentWidget(); up; up = up->parentWidget())
        if (up->styleSheet().contains(QLatin1String("QToolButton"))
            || (!up->styleSheet().isEmpty() && !up->styleSheet().contains(QLatin1Char('{')))
            || (!button->objectName().isEmpty() && up->styleSheet().contains(byName)))
            return true;
    return false;
}

// An icon-only button with an icon draws no caption, whatever its text.
inline bool showsCaption(const QToolButton *button)
{
    return !button->text().isEmpty() && (button->icon().isNull() || button->toolButtonStyle() != Qt::ToolButtonIconOnly);
}

// A button polished (styled) before it got its name keeps the look of its
// old name: the rule for its name never reaches it, and it shows as a bare
// dark box (the countdown's Cancel, black on black). Styled again, it would
// look otherwise. Leaves it styled by its name.
inline bool styledUnderAnotherName(QToolButton *button)
{
    const QImage before = button->grab().toImage();
    button->style()->unpolish(button);
    button->style()->polish(button);
    return button->grab().toImage() != before;
}

// The shown captioned tool buttons under widget that no rule of the
// application's style sheet draws and that bring no look of their own (a tab
// bar's scroll buttons aside), or that a rule names but that were styled
// before they got that name: they show as bare dark boxes beside the
// skinned ones.
inline QStringList unskinnedButtons(const QWidget *widget)
{
    const QList<ToolButtonRule> rules = toolButtonRules(qApp->styleSheet());
    const auto drawn = [&rules](const QToolButton *button) {
        for (const ToolButtonRule &rule : rules)
            if ((rule.buttonName.isEmpty() || rule.buttonName == button->objectName()) && inScope(button, rule))
                return true;
        return false;
    };
    QStringList bare;
    for (QToolButton *button : widget->findChildren<QToolButton *>()) {
        if (!button->isVisible() || !showsCaption(button) || hasOwnLook(button)
            || qobject_cast<const QTabBar *>(button->parentWidget()))
            continue;
        if (!drawn(button))
            bare << QStringLiteral("%1 \"%2\"").arg(button->objectName(), button->text());
        else if (styledUnderAnotherName(button))
            bare << QStringLiteral("%1 \"%2\" (named after it was styled)").arg(button->objectName(), button->text());
    }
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
    if (colours.size() <= 2)
        return name + " looks blank";
    // Every picture is also a look check: a button the skin does not draw
    // shows as a bare dark box, in a tab, a dialog or a page alike.
    const QStringList bare = unskinnedButtons(widget);
    return bare.isEmpty() ? QString() : name + " has unskinned buttons: " + bare.join(", ");
}

} // namespace KitTest
