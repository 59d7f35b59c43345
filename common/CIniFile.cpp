#include "CIniFile.h"

#include "OwnerOnlyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>

#include <algorithm>

namespace {

QString quoteIfNeeded(const QString &value)
{
    const bool needs = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char(';'))
                       || value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\n'))
                       || value != value.trimmed();
    if (!needs)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"))
        .replace(QLatin1String("\""), QLatin1String("\\\""))
        .replace(QLatin1String("\n"), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Splits at commas outside quotes and unquotes each part.
QStringList splitValue(const QString &raw)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    bool wasQuoted = false;
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (quoted && c == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar next = raw[++i];
            current += next == QLatin1Char('n') ? QLatin1Char('\n') : next;
        } else if (c == QLatin1Char('"')) {
            if (!quoted && current.trimmed().isEmpty())
                current.clear(); // the blank after a separating comma
            quoted = !quoted;
            wasQuoted = true;
        } else if (c == QLatin1Char(',') && !quoted) {
            parts << (wasQuoted ? current : current.trimmed());
            current.clear();
            wasQuoted = false;
        } else {
            current += c;
        }
    }
    parts << (wasQuoted ? current : current.trimmed());
    return parts;
}

QString unquote(const QString &raw)
{
    const QString trimmed = raw.trimmed();
    if (!trimmed.startsWith(QLatin1Char('"')))
        return trimmed;
    // A quoted value may itself hold commas; join what splitValue cut.
    return splitValue(trimmed).join(QLatin1Char(','));
}

} // namespace

CIniFile::CIniFile(const QString &path) : m_path(resolveCaseInsensitive(path))
{
    readFile();
}

QString CIniFile::resolveCaseInsensitive(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.absoluteFilePath();
    const QDir dir = info.absoluteDir();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(name);
    return info.absoluteFilePath();
}

QString CIniFile::normalizedKey(const QString &key)
{
    QString k = key.trimmed();
    if (!k.contains(QLatin1Char('/')))
        k.prepend(QStringLiteral("General/"));
    return k;
}

CIniFile::EntryMap CIniFile::parse(const QByteArray &text, QStringList *order)
{
    EntryMap entries;
    QString group = QStringLiteral("General");
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray &rawLine : lines) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = group + QLatin1Char('/') + line.left(eq).trimmed();
        const QString lower = key.toLower();
        if (!entries.contains(lower) && order)
            order->append(lower);
        entries.insert(lower, Entry{key, line.mid(eq + 1).trimmed(), group, line.left(eq).trimmed()});
    }
    return entries;
}

namespace {
// One line of the file as the writer sees it.
struct LineInfo
{
    bool header = false;
    QString group; // of a header
    QString key;   // lower-case "group/name" of an entry; empty otherwise
};

LineInfo inspect(const QByteArray &rawLine, const QString &group)
{
    LineInfo info;
    const QString line = QString::fromUtf8(rawLine).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
        return info;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
        info.header = true;
        info.group = line.mid(1, line.size() - 2).trimmed();
        return info;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq > 0)
        info.key = (group + QLatin1Char('/') + line.left(eq).trimmed()).toLower();
    return info;
}

// The entry's line with a new value; the name as the file spells it and the
// line's own end are kept.
QByteArray replacedLine(const QByteArray &rawLine, const QString &value)
{
    const int eq = rawLine.indexOf('=');
    const bool crlf = rawLine.endsWith('\r');
    return rawLine.left(eq + 1) + value.toUtf8() + (crlf ? "\r" : "");
}
} // namespace

CIniFile::Entry CIniFile::newEntry(const QString &key, const QString &value)
{
    const int slash = key.indexOf(QLatin1Char('/'));
    return Entry{key, value, key.left(slash), key.mid(slash + 1)};
}

QByteArray CIniFile::applyChanges(const QByteArray &text) const
{
    QList<QByteArray> lines = text.isEmpty() ? QList<QByteArray>() : text.split('\n');
    const bool endedWithNewline = text.endsWith('\n');
    if (endedWithNewline)
        lines.removeLast();
    QList<QByteArray> out;
    QHash<QString, int> groupEnd; // lower-case group -> index in out after its last line
    QSet<QString> written;
    QString group = QStringLiteral("General");
    for (const QByteArray &rawLine : lines) {
        const LineInfo info = inspect(rawLine, group);
        if (info.header)
            group = info.group;
        if (!info.key.isEmpty() && m_removed.contains(info.key))
            continue;
        const auto changed = info.key.isEmpty() ? m_changed.constEnd() : m_changed.constFind(info.key);
        if (changed != m_changed.constEnd()) {
            out << replacedLine(rawLine, changed->value);
            written.insert(info.key);
        } else {
            out << rawLine;
        }
        if (info.header || !info.key.isEmpty())
            groupEnd.insert(group.toLower(), out.size());
    }
    // New keys: after the last entry of their section, or in a new section.
    QList<QPair<QString, QList<QByteArray>>> newSections;
    QHash<QString, QList<QByteArray>> additions;
    for (const QString &lower : m_order) {
        const auto it = m_changed.constFind(lower);
        if (it == m_changed.constEnd() || written.contains(lower))
            continue;
        const QByteArray line = (it->name + QLatin1Char('=') + it->value).toUtf8();
        const QString groupLower = it->group.toLower();
        if (groupEnd.contains(groupLower)) {
            additions[groupLower] << line;
            continue;
        }
        auto section = std::find_if(newSections.begin(), newSections.end(),
                                    [&](const auto &s) { return s.first.toLower() == groupLower; });
        if (section == newSections.end())
            newSections.append({it->group, {line}});
        else
            section->second << line;
    }
    QList<QPair<int, QString>> places;
    for (auto it = additions.cbegin(); it != additions.cend(); ++it)
        places.append({groupEnd.value(it.key()), it.key()});
    std::sort(places.begin(), places.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &place : places) {
        const QList<QByteArray> &added = additions.value(place.second);
        for (int i = added.size() - 1; i >= 0; --i)
            out.insert(place.first, added.at(i));
    }
    for (const auto &section : newSections) {
        if (!out.isEmpty() && !out.last().trimmed().isEmpty())
            out << QByteArray();
        out << '[' + section.first.toUtf8() + ']';
        out << section.second;
    }
    QByteArray result = out.join('\n');
    if (!out.isEmpty() && (endedWithNewline || !newSections.isEmpty() || !additions.isEmpty() || text.isEmpty()))
        result += '\n';
    return result;
}

void CIniFile::readFile()
{
    QFile file(m_path);
    QByteArray text;
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll();
    QStringList order;
    EntryMap entries = parse(text, &order);
    // What was changed here and not yet written stays visible.
    for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it) {
        if (!entries.contains(it.key()))
            order << it.key();
        entries.insert(it.key(), it.value());
    }
    for (const QString &lower : m_removed)
        entries.remove(lower);
    m_entries = entries;
    m_order = order;
}

void CIniFile::reload()
{
    QMutexLocker lock(&m_mutex);
    readFile();
}

QString CIniFile::value(const QString &key, const QString &defaultValue) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.constFind(normalizedKey(key).toLower());
    return it == m_entries.constEnd() ? defaultValue : unquote(it->value);
}

int CIniFile::intValue(const QString &key, int defaultValue) const
{
    bool ok = false;
    const int v = value(key).toInt(&ok);
    return ok ? v : defaultValue;
}

bool CIniFile::boolValue(const QString &key, bool defaultValue) const
{
    const QString v = value(key).toLower();
    if (v == QLatin1String("true") || v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("0"))
        return false;
    return defaultValue;
}

QStringList CIniFile::listValue(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.constFind(normalizedKey(key).toLower());
    if (it == m_entries.constEnd() || it->value.isEmpty())
        return {};
    return splitValue(it->value);
}

bool CIniFile::contains(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.contains(normalizedKey(key).toLower());
}

QStringList CIniFile::keys() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const QString &lower : m_order)
        if (m_entries.contains(lower))
            out << m_entries.value(lower).key;
    return out;
}

void CIniFile::setValue(const QString &key, const QString &value)
{
    QMutexLocker lock(&m_mutex);
    const QString k = normalizedKey(key);
    const QString lower = k.toLower();
    auto existing = m_entries.constFind(lower);
    Entry entry = existing == m_entries.constEnd() ? newEntry(k, QString()) : *existing;
    entry.value = quoteIfNeeded(value);
    if (existing == m_entries.constEnd())
        m_order << lower;
    m_entries.insert(lower, entry);
    m_changed.insert(lower, entry);
    m_removed.removeAll(lower);
}

void CIniFile::setList(const QString &key, const QStringList &values)
{
    QStringList quoted;
    for (const QString &v : values)
        quoted << quoteIfNeeded(v);
    QMutexLocker lock(&m_mutex);
    const QString k = normalizedKey(key);
    const QString lower = k.toLower();
    if (!m_entries.contains(lower))
        m_order << lower;
    Entry entry = m_entries.contains(lower) ? m_entries.value(lower) : newEntry(k, QString());
    entry.value = quoted.join(QStringLiteral(", "));
    m_entries.insert(lower, entry);
    m_changed.insert(lower, entry);
    m_removed.removeAll(lower);
}

void CIniFile::remove(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    const QString lower = normalizedKey(key).toLower();
    m_entries.remove(lower);
    m_changed.remove(lower);
    if (!m_removed.contains(lower))
        m_removed << lower;
}

namespace {
QString lockFailure(QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::LockFailedError:
        return QStringLiteral("another program holds its lock");
    case QLockFile::PermissionError:
        return QStringLiteral("its lock file cannot be made");
    default:
        return QStringLiteral("its lock cannot be taken");
    }
}
} // namespace

bool CIniFile::sync()
{
    QMutexLocker lock(&m_mutex);
    m_error.clear();
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return false;
    }
    QLockFile fileLock(m_path + QStringLiteral(".lock"));
    fileLock.setStaleLockTime(5000);
    if (!fileLock.tryLock(5000)) {
        m_error = lockFailure(fileLock.error());
        return false;
    }
    readFile(); // merges what other processes wrote with our pending changes
    QByteArray current;
    {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            current = file.readAll();
    }
    if (!OwnerOnlyFile::write(m_path, applyChanges(current), &m_error))
        return false;
    m_changed.clear();
    m_removed.clear();
    readFile();
    return true;
}

QString CIniFile::errorString() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

bool CIniFile::writeValue(const QString &key, const QString &value)
{
    setValue(key, value);
    return sync();
}
