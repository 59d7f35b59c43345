#pragma once

#include "FreezeTableWidget.h"

class QLabel;
class QMovie;

// A frozen-column table that shows a centred busy animation while disabled.
class CLoadingTableView : public FreezeTableWidget
{
    Q_OBJECT
public:
    explicit CLoadingTableView(QWidget *parent);

    QWidget *overlay() const { return m_overlay; }
    QMovie *busyMovie() const { return m_movie; }

signals:
    void showLoading();
    void hideLoading();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_overlay;
    QLabel *m_busyLabel;
    QMovie *m_movie;
};
