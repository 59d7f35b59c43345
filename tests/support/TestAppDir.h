#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// A fresh application folder for one test program (or one test case): every
// file the system keeps "in the application folder" goes there.
class TestAppDir
{
public:
    TestAppDir() : m_previous(qgetenv("TAVRIN_APP_DIR"))
    {
        m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("TAVRIN_KEEP_TEST_DIRS"));
        qputenv("TAVRIN_APP_DIR", m_dir.path().toUtf8());
    }
    ~TestAppDir()
    {
        if (m_previous.isEmpty())
            qunsetenv("TAVRIN_APP_DIR");
        else
            qputenv("TAVRIN_APP_DIR", m_previous);
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }

private:
    QByteArray m_previous;
    QTemporaryDir m_dir;
};
