#include "LineBuffer.h"

#include <QIODevice>

void LineBuffer::append(const QByteArray &bytes)
{
    m_pending += bytes;
}

bool LineBuffer::readFrom(QIODevice &device, QByteArray *line)
{
    append(device.readAll());
    return takeLastLine(line);
}

bool LineBuffer::takeLastLine(QByteArray *line)
{
    qsizetype end = m_pending.lastIndexOf('\n');
    if (end < 0) {
        if (m_pending.size() < m_maxBytes)
            return false;
        end = m_maxBytes - 1; // an overlong line is cut where the bound lies
    }
    const qsizetype start = end > 0 ? m_pending.lastIndexOf('\n', end - 1) + 1 : 0;
    *line = m_pending.mid(start, end - start + 1).left(m_maxBytes);
    m_pending.remove(0, end + 1);
    return true;
}

QByteArray LineBuffer::takeRest()
{
    QByteArray rest = m_pending.left(m_maxBytes);
    m_pending.clear();
    return rest;
}
