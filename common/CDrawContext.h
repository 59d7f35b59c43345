#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <optional>

// The device context a per-picture draw callback gets: the picture about to
// be shown, with a painter on it that is begun only when the callback first
// asks for it, and ended when the context goes. Most pictures get no drawing
// at all (the live view draws only on an outlined cell or with the rate text
// on), and a painter begun and ended for each of them was the largest cost
// of the player's own per picture beside decoding and scaling.
//
// Header only: whatever draws links Qt Gui, the common library does not.
class CDrawContext
{
public:
    explicit CDrawContext(QPaintDevice *device)
        : m_device(device)
    {
    }
    CDrawContext(const CDrawContext &) = delete;
    CDrawContext &operator=(const CDrawContext &) = delete;

    // The picture, for its size, without beginning a painter.
    const QPaintDevice *device() const { return m_device; }
    // The painter on the picture, begun on the first call; null when the
    // picture cannot be painted on.
    QPainter *painter()
    {
        if (!m_painter && m_device) {
            m_painter.emplace();
            if (!m_painter->begin(m_device))
                m_device = nullptr;
        }
        return m_device ? &*m_painter : nullptr;
    }
    // Whether a painter was begun: a callback drew, or meant to.
    bool painted() const { return m_painter.has_value(); }

private:
    QPaintDevice *m_device;
    std::optional<QPainter> m_painter; // ends itself when the context goes
};
