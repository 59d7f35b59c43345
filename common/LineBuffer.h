#pragma once

#include <QByteArray>

class QIODevice;

// Collects the bytes of a one-line answer that may arrive in pieces. An
// answer is judged only once a line is complete (or when the caller's wait
// ends), never on a piece of a line.
class LineBuffer
{
public:
    // maxBytes bounds what is kept: a longer line counts as complete there.
    explicit LineBuffer(int maxBytes) : m_maxBytes(maxBytes) {}

    void append(const QByteArray &bytes);
    // Reads what the device holds; then as takeLastLine.
    bool readFrom(QIODevice &device, QByteArray *line);
    // The last complete line with its line end, and forgets everything up to
    // it; false while no line is complete.
    bool takeLastLine(QByteArray *line);
    // What came without a line end (for a wait that has ended); forgets it.
    QByteArray takeRest();
    bool isEmpty() const { return m_pending.isEmpty(); }
    void clear() { m_pending.clear(); }

private:
    int m_maxBytes;
    QByteArray m_pending;
};
