#pragma once

#include <QWidget>

class HintLineEdit;
class IconButton;

// Search box: a line edit with a "Filter" place-holder and a clear button
// that fades in while there is text. User edits, reset() and every show
// announce the filter text.
class FilterWidget : public QWidget
{
    Q_OBJECT
public:
    FilterWidget(QWidget *parent, int layoutMode);

    void setFilterHeight(int height);
    QString filterText() const;
    void setFilterText(const QString &text);
    bool focusRefusal() const;
    void setFocusRefusal(bool refuse);

    HintLineEdit *lineEdit() const { return m_editor; }
    IconButton *clearButton() const { return m_button; }

signals:
    void filterChanged(const QString &text);

public slots:
    void reset();
    void checkButton(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    HintLineEdit *m_editor;
    IconButton *m_button;
    QString m_oldText;
};
