#include "CPlaybackRecordBase.h"

CPlaybackRecordBase::CPlaybackRecordBase(int firstWindow, QWidget *parent)
    : QWidget(parent), m_firstWindow(firstWindow)
{
}
