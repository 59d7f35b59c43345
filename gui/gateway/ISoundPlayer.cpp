#include "ISoundPlayer.h"

#include <QSoundEffect>
#include <QUrl>
#include <atomic>
#include <map>
#include <memory>

namespace {
class EffectPlayer : public ISoundPlayer
{
public:
    void play(const QString &path) override
    {
        // One effect per file, kept for the next time: a file still playing
        // is heard to its end rather than cut off and started again, and
        // other files play beside it.
        std::unique_ptr<QSoundEffect> &effect = m_effects[path];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(path));
            effect->setLoopCount(1);
        }
        if (effect->isPlaying())
            return;
        effect->play();
    }

private:
    std::map<QString, std::unique_ptr<QSoundEffect>> m_effects;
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
