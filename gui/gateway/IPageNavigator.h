#pragma once

class QWidget;

// What a page may ask of the page factory, which lives above the pages in the
// shell: find or open another page, and whether the logged-in user may open a
// page. The shell's factory installs itself; while none is installed (a page
// built alone, as in its tests) there is no other page to find.
class IPageNavigator
{
public:
    virtual ~IPageNavigator() = default;

    // The page of the id (a FuncWidget_Type), made on first request; null
    // for an id without a page.
    virtual QWidget *getFuncWidget(int id) = 0;
    virtual bool hasPower(int id) const = 0;
    // Whether live-view slot 0-3 has its page open.
    virtual bool isMonitorOpened(int slot) const
    {
        (void)slot;
        return false;
    }

    // The installed navigator, or null.
    static IPageNavigator *instance();
    // Null takes the current one away.
    static void install(IPageNavigator *navigator);
};
