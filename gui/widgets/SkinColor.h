#pragma once

#include <QColor>
#include <QMap>
#include <QString>

// Colour slots of the skin. Each named slot is filled from the skin.xml entry
// of the same name (see skinColorName); 1, 6, 7 and 8 have no name.
enum SkinColor_Type {
    SkinColor_StaticText = 0,
    SkinColor_Unused1 = 1,
    SkinColor_ButtonText = 2,
    SkinColor_Border = 3,
    SkinColor_DarkBorder = 4,
    SkinColor_TitleTextColor = 5,
    SkinColor_Unused6 = 6,
    SkinColor_Unused7 = 7,
    SkinColor_Unused8 = 8,
    SkinColor_TitleBackBegin = 9,
    SkinColor_TitleBackEnd = 10,
    SkinColor_MainTitleBackBegin = 11,
    SkinColor_MainTitleBackEnd = 12,
    SkinColor_PlayBackTimeBack = 13,
    SkinColor_RecordPanWeekDaytTimeBack = 14,
    SkinColor_RecordMannal = 15,
    SkinColor_RecordRegular = 16,
    SkinColor_RecordMotion = 17,
    SkinColor_RecordIOAlarm = 18,
    SkinColor_RecordKey = 19,
    SkinColor_RecordCustom = 20,
    SkinColor_LoginTitleBackBegin = 21,
    SkinColor_LoginTitleBackEnd = 22,
    SkinColor_LoginTitlePartBack = 23,
    SkinColor_LoginBack = 24,
    SkinColor_VideoWidgetSelected = 25,
    SkinColor_VideoWidgetUnSelected = 26,
    SkinColor_WizardBack = 27,
    SkinColor_MainBack = 28,
    SkinColor_BoxDialogTitleBackBegin = 29,
    SkinColor_BoxDialogTitleBackEnd = 30,
    SkinColor_BoxDialogTitlePartBack = 31,
    SkinColor_BoxDialogBack = 32,
    SkinColor_BoxDialogTitleText = 33,
    SkinColor_MessageBoxBack = 34,
    SkinColor_TVWallSceneBack = 35,
    SkinColor_MotionDetectAreaBack = 36,
    SkinColor_FancyMessageBoxTitleTextColor = 37,
    SkinColor_FancyMessageBoxTitleBackBegin = 38,
    SkinColor_FancyMessageBoxTitleBackEnd = 39,
    SkinColor_Count = 40
};

// Reads the theme setting (CMainIni::getTheme, so a theme set during the run
// is seen by the next load), sets the skin folder and reads its skin.xml into
// the name and colour tables. A missing or broken file leaves the tables as
// they were (the folder is set all the same).
void loadSkin();
// The colour of a slot, or dark blue rgb(0, 0, 128) when it has none.
QColor getSkinColor(SkinColor_Type index);
QColor getTitleTextColor();
// The skin folder: application folder + "/skin/" + theme; empty before loadSkin.
QString getSkinPath();
// The same folder under the name the settings and schedule pages use.
QString getSkinFolder();
// Replaces every skin.xml colour name in text by its value, then "@skinpath"
// by the skin folder.
void applySkinStyleSheet(QString &text);
// "#rrggbb" or "rgb(r, g, b)" (any case); writes colour only for those forms.
void parseSkinColor(QString value, QColor &colour);

// The skin.xml name of a slot ("#Border"), empty for the unnamed ones.
QString skinColorName(SkinColor_Type index);
// The whole name table as read (name -> value text as written).
QMap<QString, QString> skinNameTable();
// Forgets the loaded skin, as at program start (tests load several skins in
// one process).
void resetSkin();
