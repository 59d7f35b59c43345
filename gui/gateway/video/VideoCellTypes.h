#pragma once

#include <QMetaType>

// Buttons of the video cells and tool bars, as the cells report them.
enum Btn_Type_EX {
    BtnEx_Stop = 0,
    BtnEx_Record = 1, // save in playback cells
    BtnEx_Capture = 2,
    BtnEx_Audio = 3,
    BtnEx_Open = 4,
    BtnEx_Play = 5, // play or pause
    BtnEx_Fast = 6,
    BtnEx_Slow = 7,
    BtnEx_Config = 8
};

// Messages a grid hands to one of its cells.
enum WndMessage_type {
    WndMes_Progress = 0,
    WndMes_Speed = 1,
    WndMes_Title = 3,
    WndMes_Message = 4 // text shown over the surface
};

Q_DECLARE_METATYPE(Btn_Type_EX)
Q_DECLARE_METATYPE(WndMessage_type)
