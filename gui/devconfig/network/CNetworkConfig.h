#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class CConfigPageBase;
class CConfigTabs;
class QHideEvent;
class QShowEvent;
class QTabWidget;
class QToolButton;

// The "Network" function: a tab container of the device's network pages. It
// owns no record: it decides at every show which pages the bound device
// offers (by its ability bytes; TCP/IP always), creates each page the first
// time it is offered and keeps it, and gives them one row of Apply, OK and
// Cancel (Apply and OK only for a tab that holds its read). The pages read
// and write their records themselves.
class CNetworkConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CNetworkConfig(QWidget *parent);

    QTabWidget *tabWidget() const { return m_tabs; }
    // The page of a tab label ("TCP/IP", "IPV6", ...); null until first offered.
    CConfigPageBase *page(const QString &label) const;

    QToolButton *toolButtonApply = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

signals:
    void returnToMainPanel();
    void emitSearchWifiDevices(char *buffer);
    void getSeviceWifiDevices(const QByteArray &list);
    void emitclearPhoneInfoNum(int cmd, char *buffer, int length);
    void updateNetPMSClearPhoneInfoNum(int result);
    void updateNetEmailTestResult(long device, int channel, int result);
    void updateDDNSStatus(long device, int channel, int cmd, const QByteArray &data, int result);

public slots:
    void onOk();
    void onApply();
    void onCancel();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // A row of the page table: the tab's label, the ability byte that offers
    // it (-1: always), how its page is made, and the links it needs beyond the
    // page base's own, made once right after the page is made.
    struct PageKind
    {
        const char *label;
        int ability;
        CConfigPageBase *(*create)(CNetworkConfig *container);
        void (*link)(CNetworkConfig *container, CConfigPageBase *page);
    };
    static const PageKind kPageKinds[];

    void createLayout();
    void rebuildTabs();
    CConfigPageBase *pageOf(const PageKind &kind);

    QTabWidget *m_tabs = nullptr;
    CConfigTabs *m_tabSet = nullptr;
    QList<CConfigPageBase *> m_pages; // one per row of the page table, null until made
};
