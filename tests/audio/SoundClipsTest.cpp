/*
 * Checks the shipped sound data against the code that indexes it: effect and loop identifiers are
 * used as positions in the clip lists, so a clip's file name must match the name of the identifier
 * at its index. It also checks that clips are loaded, that music starts with the main theme, and
 * that the sound folder's names can be registered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/resources/SoundNames.h"
#include "tests/audio/support/AudioFixture.h"

namespace {

using audiotest::AudioTest;
using SOUND = TheAudioManager::SoundManager::SOUND;
using SOUND_BG = TheAudioManager::SoundManager::SOUND_BG;

// Gives the file name without folder or extension, the form the identifiers are compared in. An
// empty clip yields "(none)", so a gap in a list shows as a readable mismatch.
std::string Name(const TheAudioManager::Clip& clip) {
  return clip ? std::filesystem::path(clip->path()).stem().string() : std::string("(none)");
}

// The shipped clips, as the build synthesises them.
TEST_F(AudioTest, EveryIdentifierHasAClipInItsPlace) {
  TheAudioManager* audio = StartAudio();
  auto& sound = audio->SOUND;
  // Equal sizes are required before the loop, which indexes the list by identifier. A clip
  // inserted in the middle would shift the later ones and fail the name checks below.
  ASSERT_EQ(sound.iTotalItem(), eng::EnumCount<SOUND>());
  for (int i = 0; i < eng::EnumCount<SOUND>(); ++i) {
    const TheAudioManager::Clip& clip = *sound.Get(i);
    EXPECT_EQ(Name(clip), eng::EnumName(SOUND(i)));
    EXPECT_TRUE(clip->loaded()) << Name(clip);
  }
  for (int i = 0; i < eng::EnumCount<SOUND_BG>(); ++i) {
    const auto* loop = sound.GetSoundBG(SOUND_BG(i));
    ASSERT_NE(loop, nullptr) << i;
    EXPECT_EQ(Name(loop->_auSource->clip()), eng::EnumName(SOUND_BG(i)));
    EXPECT_TRUE(loop->_auSource->clip()->loaded()) << Name(loop->_auSource->clip());
    EXPECT_TRUE(loop->_auSource->loop());
  }
  EXPECT_GE(sound.ARRAY_DIE_VOICE.size(), 3u);
  for (const auto& cry : sound.ARRAY_DIE_VOICE) EXPECT_TRUE(cry->loaded()) << Name(cry);

  auto& music = audio->MUSIC;
  ASSERT_GE(music.iTotalItem(), 3);  // the main theme and two battle tracks
  EXPECT_EQ(Name(*music.Get(0)), "music_main");
  for (int i = 0; i < music.iTotalItem(); ++i)
    EXPECT_TRUE((*music.Get(i))->loaded()) << Name(*music.Get(i));
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioTest, SoundNamesListTheClipsOfTheSoundFolder) {
  // The names are kept in static state shared by the process, so they are cleared before the test
  // and again after it.
  eng::SoundNames::Clear();
  TheAudioManager::RegisterSoundNames();
  EXPECT_TRUE(eng::SoundNames::Known("sfx_coin"));
  EXPECT_TRUE(eng::SoundNames::Known("music_battle_2"));
  EXPECT_FALSE(eng::SoundNames::Known("sounds"));  // the index, not a clip
  eng::SoundNames::Clear();
}

}  // namespace
