#include "SkinColor.h"

#include "AppPaths.h"
#include "CMainIni.h"
#include "CurrentProgram.h"
#include "SafeFileName.h"

#include <QDir>
#include <algorithm>
#include <QStringList>

#include <tinyxml2.h>

namespace {

struct SkinState {
    QString path;
    QMap<QString, QString> names;
    QMap<int, QColor> colours;
};

SkinState &skin()
{
    static SkinState state;
    return state;
}

const char *const kNames[SkinColor_Count] = {
    "#StaticText", nullptr, "#ButtonText", "#Border", "#DarkBorder", "#TitleTextColor",
    nullptr, nullptr, nullptr, "#TitleBackBegin", "#TitleBackEnd", "#MainTitleBackBegin",
    "#MainTitleBackEnd", "#PlayBackTimeBack", "#RecordPanWeekDaytTimeBack", "#RecordMannal",
    "#RecordRegular", "#RecordMotion", "#RecordIOAlarm", "#RecordKey", "#RecordCustom",
    "#LoginTitleBackBegin", "#LoginTitleBackEnd", "#LoginTitlePartBack", "#LoginBack",
    "#VideoWidgetSelected", "#VideoWidgetUnSelected", "#WizardBack", "#MainBack",
    "#BoxDialogTitleBackBegin", "#BoxDialogTitleBackEnd", "#BoxDialogTitlePartBack",
    "#BoxDialogBack", "#BoxDialogTitleText", "#MessageBoxBack", "#TVWallSceneBack",
    "#MotionDetectAreaBack", "#FancyMessageBoxTitleTextColor",
    "#FancyMessageBoxTitleBackBegin", "#FancyMessageBoxTitleBackEnd"};

// A missing or unusable entry inherits the colour filled just before it, so
// the order is part of the skin format.
const int kFillOrder[] = {0,  2,  9,  10, 11, 12, 24, 25, 26, 3,  4,  5,
                          15, 19, 20, 16, 17, 18, 21, 22, 23, 14, 27, 28,
                          29, 30, 31, 32, 33, 34, 35, 13, 36, 37, 38, 39};
// Chronotab fills the same names but the two record colours #RecordKey and
// #RecordCustom, which keep the fallback colour there.
const int kChronotabFillOrder[] = {0,  2,  9,  10, 11, 12, 24, 25, 26, 3,  4,  5,  15, 16, 17, 18, 21,
                                   22, 23, 14, 27, 28, 29, 30, 31, 32, 33, 34, 35, 13, 36, 37, 38, 39};

const tinyxml2::XMLElement *colourList(const tinyxml2::XMLDocument &doc)
{
    const tinyxml2::XMLElement *root = doc.RootElement();
    if (!root)
        return nullptr;
    if (const tinyxml2::XMLElement *list = root->FirstChildElement("Color"))
        return list;
    return root->NextSiblingElement("Color");
}

int hexPair(const QString &text, int from)
{
    bool ok = false;
    const int value = text.mid(from, 2).toInt(&ok, 16);
    return ok ? value : 0;
}

// The theme names a folder under skin/: anything but a plain folder name
// (separators, "..") falls back to the shipped skin.
QString skinTheme()
{
    const QString theme = CMainIni::getTheme();
    return SafeFileName::isSafe(theme) ? theme : QStringLiteral("default");
}

} // namespace

QString skinColorName(SkinColor_Type index)
{
    if (index < 0 || index >= SkinColor_Count || !kNames[index])
        return QString();
    return QString::fromLatin1(kNames[index]);
}

void loadSkin()
{
    SkinState &state = skin();
    state.path = QDir::fromNativeSeparators(AppPaths::appDir());
    while (state.path.endsWith('/') && state.path.size() > 1)
        state.path.chop(1);
    state.path += "/skin/" + skinTheme();

    tinyxml2::XMLDocument doc;
    const QByteArray file = (state.path + "/skin.xml").toLocal8Bit();
    if (doc.LoadFile(file.constData()) != tinyxml2::XML_SUCCESS)
        return;
    const tinyxml2::XMLElement *list = colourList(doc);
    if (!list)
        return;
    for (const tinyxml2::XMLElement *entry = list->FirstChildElement(); entry;
         entry = entry->NextSiblingElement()) {
        const char *name = entry->Attribute("name");
        const char *value = entry->Attribute("value");
        if (name && value)
            state.names.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    QColor working;
    const auto fill = [&](int index) {
        parseSkinColor(state.names.value(skinColorName(SkinColor_Type(index))), working);
        state.colours.insert(index, working);
    };
    if (CurrentProgram::isChronotab())
        std::for_each(std::begin(kChronotabFillOrder), std::end(kChronotabFillOrder), fill);
    else
        std::for_each(std::begin(kFillOrder), std::end(kFillOrder), fill);
}

QColor getSkinColor(SkinColor_Type index)
{
    const QColor colour = skin().colours.value(index);
    return colour.isValid() ? colour : QColor(0, 0, 128);
}

QColor getTitleTextColor()
{
    return getSkinColor(SkinColor_TitleTextColor);
}

void resetSkin()
{
    skin() = SkinState();
}

QString getSkinPath()
{
    return skin().path;
}

QString getSkinFolder()
{
    return getSkinPath();
}

QMap<QString, QString> skinNameTable()
{
    return skin().names;
}

void applySkinStyleSheet(QString &text)
{
    const SkinState &state = skin();
    for (auto it = state.names.cbegin(); it != state.names.cend(); ++it) {
        // An empty name would be "found" between every two characters.
        if (!it.key().isEmpty())
            text.replace(it.key(), it.value(), Qt::CaseSensitive);
    }
    text.replace(QStringLiteral("@skinpath"), state.path, Qt::CaseSensitive);
}

void parseSkinColor(QString value, QColor &colour)
{
    if (value.isEmpty())
        return;
    value = value.trimmed();
    if (value.startsWith('#') && value.size() == 7) {
        colour = QColor(hexPair(value, 1), hexPair(value, 3), hexPair(value, 5), 255);
        return;
    }
    if (value.left(3).toLower() != QLatin1String("rgb"))
        return;
    value.remove('(').remove(')');
    const QStringList parts = value.mid(3).split(',', Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts[i].trimmed().toInt(&ok, 10);
        if (!ok)
            rgb[i] = 0;
        if (rgb[i] < 0 || rgb[i] > 255) {
            colour = QColor();
            return;
        }
    }
    colour = QColor(rgb[0], rgb[1], rgb[2], 255);
}
