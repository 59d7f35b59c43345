#include "CGlobalLogic.h"

CGlobalLogic *CGlobalLogic::s_instance = nullptr;

CGlobalLogic *CGlobalLogic::Instance()
{
    if (!s_instance)
        s_instance = new CGlobalLogic();
    return s_instance;
}

void CGlobalLogic::UnInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CGlobalLogic::CGlobalLogic() : QObject(nullptr)
{
    Tavrin_Client_Init(0, nullptr, nullptr, TAVRIN_CLIENT_CHRONOTAB);
}

CGlobalLogic::~CGlobalLogic()
{
    Tavrin_Client_UnInit();
}

int CGlobalLogic::createPlayWindow(int window, uintptr_t windowHandle, int kind)
{
    return Tavrin_Client_CreatePlayWindow(window, windowHandle, kind);
}

int CGlobalLogic::userLogin(const QString &user, const QString &password, int loginType, const QString &server)
{
    return Tavrin_Client_UserLogin(user.toLocal8Bit().constData(), password.toLocal8Bit().constData(),
                                   loginType, server.toLocal8Bit().constData());
}

int CGlobalLogic::getLoginedUser(Tavrin_UserInfo *user) { return Tavrin_Client_GetLoginedUser(user); }
int CGlobalLogic::getUserPower(int right) { return Tavrin_Client_GetUserPower(right); }
int CGlobalLogic::stopAllRecord() { return Tavrin_Client_StopAllRecord(); }
