#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

// INI settings file shared by several processes (Bastrel, Chronotab and the
// core library in each). Setting names match without regard to letter case,
// and so do file names ("Config.ini" opens an existing "config.ini").
//
// Writes are atomic and merge: sync() takes a lock file, re-reads what other
// processes wrote, applies only the keys changed here, and replaces the file
// in one rename. Every line it did not change (other entries, comments, blank
// lines) stays as it was, byte for byte. Keys are "Group/Name"; the group ends
// at the first '/', so a name may hold '/' itself; a key without group lives
// in [General]. The file is written owner-only (0600): settings files hold
// the remembered passwords.
class CIniFile
{
public:
    explicit CIniFile(const QString &path);

    QString path() const { return m_path; }

    QString value(const QString &key, const QString &defaultValue = QString()) const;
    int intValue(const QString &key, int defaultValue) const;
    bool boolValue(const QString &key, bool defaultValue) const;
    QStringList listValue(const QString &key) const;
    bool contains(const QString &key) const;
    QStringList keys() const;

    void setValue(const QString &key, const QString &value);
    void setValue(const QString &key, int value) { setValue(key, QString::number(value)); }
    void setValue(const QString &key, const char *value) { setValue(key, QString::fromUtf8(value)); }
    void setBool(const QString &key, bool value) { setValue(key, value ? "true" : "false"); }
    void setList(const QString &key, const QStringList &values);
    void remove(const QString &key);

    // Merges the changes made here into the file; false when it can't be
    // written, and errorString() then says why.
    bool sync();
    QString errorString() const;
    // Convenience for shared state: set and write at once.
    bool writeValue(const QString &key, const QString &value);
    // Drops what is cached and reads the file again (pending changes are kept).
    void reload();

    // The existing file whose name matches path without regard to case, or path.
    static QString resolveCaseInsensitive(const QString &path);

private:
    struct Entry {
        QString key;   // as first written, "Group/Name"
        QString value;
        QString group; // the section it lies in
        QString name;  // its name there (may hold '/')
    };
    using EntryMap = QHash<QString, Entry>; // lower-case key -> entry

    static EntryMap parse(const QByteArray &text, QStringList *order);
    // The file's text with the changes applied line by line.
    QByteArray applyChanges(const QByteArray &text) const;
    static Entry newEntry(const QString &key, const QString &value);
    static QString normalizedKey(const QString &key);
    void readFile();

    QString m_path;
    mutable QMutex m_mutex;
    EntryMap m_entries;
    QStringList m_order;               // lower-case keys in file order
    QHash<QString, Entry> m_changed;   // set since the last sync
    QStringList m_removed;             // lower-case keys removed since the last sync
    QString m_error;                   // why the last sync failed; empty after one that wrote
};
