#include "ISoundPlayer.h"

#include <QSoundEffect>
#include <QUrl>
#include <atomic>
#include <memory>

namespace {
class EffectPlayer : public ISoundPlayer
{
public:
    void play(const QString &path) override
    {
        // One effect per player: a new file replaces the one still playing.
        if (!m_effect)
            m_effect = std::make_unique<QSoundEffect>();
        m_effect->stop();
        m_effect->setSource(QUrl::fromLocalFile(path));
        m_effect->setLoopCount(1);
        m_effect->play();
    }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

std::atomic<ISoundPlayer *> installedPlayer{nullptr};
} // namespace

ISoundPlayer *ISoundPlayer::instance()
{
    if (ISoundPlayer *player = installedPlayer.load())
        return player;
    static EffectPlayer effectPlayer;
    return &effectPlayer;
}

void ISoundPlayer::install(ISoundPlayer *player)
{
    installedPlayer = player;
}
