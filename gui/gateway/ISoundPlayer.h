#pragma once

#include <QString>

// Plays a sound file once. Every part of the program that sounds something
// plays through the installed player, so tests install one that records
// what it is given; by default a QSoundEffect plays the file (silently when
// the machine has no sound output), and a file asked for again while it
// still plays goes on to its end instead of starting over.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;
    virtual void play(const QString &path) = 0;

    // The installed player, else the default one.
    static ISoundPlayer *instance();
    // Null puts the default back.
    static void install(ISoundPlayer *player);
};
