#pragma once

#include "TavrinClient.h"

#include <QObject>
#include <QString>
#include <cstdint>

// Chronotab's gateway to the core library: one instance, created at start-up,
// which initialises the library as the scheduled-recording client; releasing
// it ends the library.
class CGlobalLogic : public QObject
{
    Q_OBJECT

public:
    static CGlobalLogic *Instance();
    static void UnInstance();

    int createPlayWindow(int window, uintptr_t windowHandle, int kind);
    int userLogin(const QString &user, const QString &password, int loginType, const QString &server);
    int getLoginedUser(Tavrin_UserInfo *user);
    int getUserPower(int right);
    int stopAllRecord();

private:
    CGlobalLogic();
    ~CGlobalLogic() override;

    static CGlobalLogic *s_instance;
};
