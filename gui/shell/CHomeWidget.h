#pragma once

#include "CDropWidget.h"

#include <QIcon>

class CButtonPanel;

// The home page: the program's functions as picture buttons in three panels
// (General Functions, Config Manager, Extensions). A click asks the main
// window to open the function; the Monitor button takes a free live view.
class CHomeWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CHomeWidget(QWidget *parent);

    // panel 0, 1 or 2; any other number adds nothing and answers -1.
    int addFunctionButton(int panel, const QString &caption, const QString &tip, const QIcon &icon, int id,
                          const QString &pictureName);
    CButtonPanel *panel(int index) const;

signals:
    void selectedFuction(int id);

public slots:
    void onFuctionSelected(int id);

private:
    static int livePageToOpen();

    CButtonPanel *m_panels[3];
};
