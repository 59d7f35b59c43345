#pragma once

#include <QWidget>

// The main window. So far it opens function pages by their FuncWidget_Type id.
class CBastrelMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CBastrelMainWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // The page opened last, or null.
    QWidget *currentPage() const { return m_currentPage; }

public slots:
    // Opens the page of the id (created on first use) and makes it current.
    void onSelectedFuction(int id);

signals:
    void functionSelected(int id);

private:
    QWidget *m_currentPage = nullptr;
};
